#include "src/wallet/api/QMPayModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMPayModel, QMBaseModel) {
    QM_EXCLUDED(t, partner);
    QM_EXCLUDED(t, seller);
    QM_EXCLUDED(t, tradeNO);
    QM_EXCLUDED(t, productName);
    QM_EXCLUDED(t, productDescription);
    QM_EXCLUDED(t, amount);
    QM_EXCLUDED(t, notifyURL);
    QM_EXCLUDED(t, service);
    QM_EXCLUDED(t, paymentType);
    QM_EXCLUDED(t, inputCharset);
    QM_EXCLUDED(t, itBPay);
    QM_EXCLUDED(t, showUrl);
    QM_EXCLUDED(t, rsaDate);
    QM_EXCLUDED(t, appID);
}

std::vector<std::pair<const char*, const std::optional<std::string>*>> QMPayModel::fields() const {
    return {{"partner", &partner},         {"seller_id", &seller},          {"out_trade_no", &tradeNO},
            {"subject", &productName},     {"body", &productDescription},   {"total_fee", &amount},
            {"notify_url", &notifyURL},    {"service", &service},           {"payment_type", &paymentType},
            {"_input_charset", &inputCharset}, {"it_b_pay", &itBPay},       {"show_url", &showUrl},
            {"sign_date", &rsaDate},       {"app_id", &appID}};
}

std::string QMPayModel::description() const {
    std::string text;
    for (const auto& [key, value] : fields()) {
        if (!*value) continue;
        // Only the partner goes without "&": an order without a partner begins "&seller_id=".
        if (value != &partner) text += "&";
        text += std::string(key) + "=\"" + **value + "\"";
    }
    for (const auto& [key, value] : extraParams) text += "&" + key + "=\"" + value + "\"";
    return text;
}

bool QMPayModel::valuesAreQuotable() const {
    for (const auto& [key, value] : fields()) {
        if (*value && value->value().find('"') != std::string::npos) return false;
    }
    for (const auto& [key, value] : extraParams) {
        if (value.find('"') != std::string::npos || key.find('"') != std::string::npos) return false;
    }
    return true;
}
