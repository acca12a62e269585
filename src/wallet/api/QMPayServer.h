#pragma once
// The older request facade of the deposit and withdrawal-account APIs. The wallet screens send
// the same APIs through QMMyWalletService; this facade keeps the earlier whole-reply form, in
// which the reply is mapped onto a root model (status, message and data) or handed over
// unmapped.
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>

namespace QMWalletEndpoints {
struct AddAccountParams;
struct DepositParams;
struct SendCodeParams;
}  // namespace QMWalletEndpoints

// The Alipay half of a deposit order, as the older deposit reply carries it.
class QMUserPayModel : public QMBaseModel {
public:
    std::string orderId;            // "order_id"
    std::string title;              // "title"
    std::string desc;               // "desc"
    std::string amount;             // "amount", yuan
    std::string returnUrl;          // "return_url"
    std::string alipayPid;          // "alipay_pid"
    std::string alipayAccount;      // "alipay_account"
    std::string alipayPublicKey;    // "alipay_public_key"
    // "alipay_private_key": kept for the order signature only, never logged or stored.
    std::string alipayPrivateKey;
    QM_MODEL(QMUserPayModel)
};

// A whole "funds_deposit" reply: status, message and the order from "data".
class QMUserPayTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMUserPayModel> userPayModel;   // "data"
    QM_MODEL(QMUserPayTopModel)
};

// A whole pay-activity reply: status, message and the activities of "data" as received.
class QMUserPayActivityTopModel : public QMBaseRootModel {
public:
    Json items;   // "data"
    QM_MODEL(QMUserPayActivityTopModel)
};

class QMPayServer : public Object {
public:

    // The whole reply as a QMUserPayTopModel.
    void getUserDepositInfo(const QMWalletEndpoints::DepositParams& params, QMSuccess<QMUserPayTopModel> successBlock, QMFailure failBlock);
    // The whole reply unmapped (QMNetReply::json()).
    void sendAuthCodeWithParams(const QMWalletEndpoints::SendCodeParams& params, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // The whole reply unmapped (QMNetReply::json()).
    void bindingAlipayAccountWithParams(const QMWalletEndpoints::AddAccountParams& params, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
