#pragma once
// The pay services' notices of paid orders, sent to the demo server as the phone's pay
// stand-ins send them: WeChat Pay names the order by its prepay id, Alipay by its number and
// amount; each signed with the merchant key of the app's settings unless another key is given.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/sdk/pay/PayNotice.h"
#include "src/net/QMAppSettings.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace demo_pay {

inline std::map<std::string, std::string> weChatNotice(const std::string& prepayId) {
    return {{"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"mch_id", "1900000109"},
            {"prepay_id", prepayId},    {"nonce_str", "n0nce"},     {"transaction_id", "42001"}};
}

inline std::map<std::string, std::string> alipayNotice(const std::string& orderId, const std::string& fee) {
    return {{"notify_type", "trade_status_sync"}, {"trade_status", "TRADE_SUCCESS"}, {"partner", "2088000000000001"},
            {"out_trade_no", orderId},            {"total_fee", fee},                {"trade_no", "20261"}};
}

// The notice that pays an order record as an API answered it ("prepay_id" for WeChat Pay,
// "order_id" and "amount" for Alipay).
inline std::map<std::string, std::string> noticeFor(const Json& order) {
    if (order.contains("prepay_id")) return weChatNotice(stringValue(order["prepay_id"]));
    return alipayNotice(stringValue(order.value("order_id", Json(""))), stringValue(order.value("amount", Json(""))));
}

// Sends the notice to the demo server at `baseURL`: its HTTP status and answer.
inline std::pair<long, std::string> send(const std::string& baseURL, std::map<std::string, std::string> fields,
                                         const std::optional<std::string>& key = std::nullopt) {
    fields["sign"] = PayNotice::sign(fields, key.value_or(QMAppSettings::text("wechatPayMerchantKey")));
    Json form = Json::object();
    for (const auto& [name, value] : fields) form[name] = value;
    const HTTPResult result = HTTPClient::shared().sendSynchronous(HTTPRequest::withParameters("POST", baseURL + "/pay/notify", form));
    return {result.response.statusCode, result.response.text()};
}

}  // namespace demo_pay
