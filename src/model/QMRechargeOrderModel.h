#pragma once
// The order record the server answers every payment through an outside service with: the
// Alipay half (an Alipay order to sign) or the WeChat Pay half (a pay request the server has
// signed). A member the reply leaves out is nothing.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMRechargeOrderModel : public QMBaseModel {
public:
    std::optional<std::string> orderId;            // "order_id"
    std::optional<std::string> title;              // "title"
    std::optional<std::string> desc;               // "desc"
    std::optional<std::string> amount;             // "amount", yuan
    std::optional<std::string> callbackUrl;        // "return_url"
    std::optional<std::string> alipayPid;          // "alipay_pid": marks an Alipay order
    std::optional<std::string> alipayAccount;      // "alipay_account"
    std::optional<std::string> alipayPublicKey;    // "alipay_public_key"
    // "alipay_private_key": the merchant key the Alipay order is signed with. It serves that one
    // signature and is never logged, written or copied elsewhere.
    std::optional<std::string> alipayPrivateKey;
    std::optional<std::string> wx_app_id;          // "wx_app_id": marks a WeChat Pay order
    std::optional<std::string> wx_mch_account;     // "wx_mch_account"
    std::optional<std::string> nonce_str;          // "nonce_str"
    std::optional<std::string> prepay_id;          // "prepay_id"
    std::optional<std::string> sign;               // "sign"
    std::optional<std::string> timestamp;          // "timestamp", seconds since 1970
    QM_MODEL(QMRechargeOrderModel)
};

// One amount of the recharge price list.
class QMRechargePriceModel : public QMBaseModel {
public:
    std::string price;        // "price", shown and entered as received
    bool isDefault = false;   // "isdefault": preselected
    QM_MODEL(QMRechargePriceModel)
};
