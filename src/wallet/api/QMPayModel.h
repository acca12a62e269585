#pragma once
// The Alipay order text: the order's fields as key="value" pairs joined by "&", in Alipay's
// order, each only when set. Filled field by field by the pay service; never mapped from JSON.
// It holds no key: the signature is made beside it.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMPayModel : public QMBaseModel {
public:
    std::optional<std::string> partner;              // "partner"
    std::optional<std::string> seller;               // "seller_id"
    std::optional<std::string> tradeNO;              // "out_trade_no"
    std::optional<std::string> productName;          // "subject"
    std::optional<std::string> productDescription;   // "body"
    std::optional<std::string> amount;               // "total_fee"
    std::optional<std::string> notifyURL;            // "notify_url"
    std::optional<std::string> service;              // "service"
    std::optional<std::string> paymentType;          // "payment_type"
    std::optional<std::string> inputCharset;         // "_input_charset"
    std::optional<std::string> itBPay;               // "it_b_pay"
    std::optional<std::string> showUrl;              // "show_url"
    std::optional<std::string> rsaDate;              // "sign_date"
    std::optional<std::string> appID;                // "app_id"
    std::vector<std::pair<std::string, std::string>> extraParams;

    // The order text.
    std::string description() const;
    // Whether every value can stand between double quotes: a value holding one would end its
    // field early and let the rest be read as further fields of the order.
    bool valuesAreQuotable() const;
    QM_MODEL(QMPayModel)

private:
    std::vector<std::pair<const char*, const std::optional<std::string>*>> fields() const;
};
