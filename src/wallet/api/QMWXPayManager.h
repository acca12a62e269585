#pragma once
// The one place that talks to WeChat about money: makes a recharge order on the server and pays
// it, pays an order the server has already made and signed, and takes WeChat's answer when the
// user comes back (the manager is the delegate the application gives the WeChat client with
// the URL WeChat returns through). Every outcome goes to a callback with a code:
//   0 the server made the order, the pay request goes to WeChat; 1 paid; 2 the payment did not
//   start; 3 cancelled or failed.
//
// One payment at a time. The answer to an order request goes to the callback given with that
// request; a request overtaken by a newer one reports nothing more and sends no pay request.
// WeChat's answer goes to the payment whose pay request went out last, never to one started
// later. clear() forgets every callback.
#include "platform/core/Object.h"
#include "platform/sdk/social/WXApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QMRechargeOrderModel;

class QMWXPayManager : public Object, public WXApiDelegate {
public:
    using ResponseBlock = std::function<void(long code, const std::string& message)>;

    static std::shared_ptr<QMWXPayManager> sharedManager();

    // Recharge by WeChat Pay: "funds_deposit" {"amount", "type" 3, "act_id" when given}, then the
    // pay request of the order.
    void wxDepositRequestWithResponseBlock(ResponseBlock block, double amount, const std::optional<std::string>& actId);
    // Pays an order made and signed by the server.
    void wxPayRequestWithResponseBlock(ResponseBlock block, const std::shared_ptr<QMRechargeOrderModel>& model);

    void onResp(const std::shared_ptr<BaseResp>& resp) override;
    void onReq(const std::shared_ptr<BaseReq>&) override {}

    void clear();
    void resetForTests() { clear(); }

    // The pay request's time stamp: the decimal digits the order's text begins with, as an
    // unsigned 32-bit number (a fraction keeps its whole part; no number gives 0).
    static std::uint32_t timeStampOf(const std::optional<std::string>& text);

private:
    void sendPayRequest(ResponseBlock block, const std::shared_ptr<QMRechargeOrderModel>& model);

    // The request under way: the newest order or pay request; older ones are overtaken.
    std::uint64_t current_ = 0;
    // The payment whose pay request went to WeChat last; WeChat's answer is its.
    ResponseBlock paying_;
};

// The WeChat Pay MD5 signature made on the device (the payment flow uses the server's): the
// non-empty parameters but "sign" and "key", ordered by name (digit runs by their value), as
// "name=value&", then "key=" and the merchant key; MD5 as 32 upper-case hex digits.
class DataMD5 : public Object {
public:
    DataMD5(std::string appid, std::string mch_id, std::string nonce_str, std::string partner_id, std::string body,
            std::string out_trade_no, std::string total_fee, std::string spbill_create_ip, std::string notify_url,
            std::string trade_type);

    std::string getSignForMD5() const;
    std::string createMd5Sign(const std::map<std::string, std::string>& dict) const;
    // The pay request's signature under the merchant key of the application's settings.
    static std::string createMD5SingForPay(const std::string& appid_key, const std::string& partnerid_key,
                                           const std::string& prepayid_key, const std::string& package_key,
                                           const std::string& noncestr_key, std::uint32_t timestamp_key);
    static std::string md5(const std::string& text);
    // The text that is hashed.
    static std::string signingText(const std::map<std::string, std::string>& dict, const std::string& key);

    std::string appid, mch_id, nonce_str, partnerkey, body, out_trade_no, total_fee, spbill_create_ip, notify_url,
        trade_type;
};
