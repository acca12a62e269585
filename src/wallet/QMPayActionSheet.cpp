#include "src/wallet/QMPayActionSheet.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "src/foundation/style/QMLocalization.h"

std::shared_ptr<QMPayActionSheet> QMPayActionSheet::create(unsigned long payChannel, unsigned long payType, double amount,
                                                           const std::optional<std::string>& activity,
                                                           const std::optional<std::string>& order) {
    auto sheet = std::make_shared<QMPayActionSheet>(payChannel, payType, amount, activity, order);
    sheet->delegate = std::static_pointer_cast<UIActionSheetDelegate>(sheet);
    return sheet;
}

QMPayActionSheet::QMPayActionSheet(unsigned long channel, unsigned long type, double value,
                                   const std::optional<std::string>& activity, const std::optional<std::string>& order)
    : UIActionSheet(QMLocalization::stringForKey("continue_pay"), nullptr, QMLocalization::stringForKey("cancel"), std::nullopt),
      payChannel(channel), payType(type), amount(value), activityId(activity), orderId(order),
      service(std::make_shared<QMThirdPartPayService>()) {
    if (payChannel & 1UL) addButtonWithTitle(QMLocalization::stringForKey("pay_with_alipay"));
    if (payChannel & 2UL) addButtonWithTitle(QMLocalization::stringForKey("pay_with_wechat"));
}

void QMPayActionSheet::setupQueryOrderBlock(std::function<void()> queryStart, QMThirdPartPayService::OrderBlock success,
                                            QMFailure failure) {
    queryStartBlock = std::move(queryStart);
    successBlock = std::move(success);
    failureBlock = std::move(failure);
}

void QMPayActionSheet::setupAlipayCallback(QMThirdPartPayService::AlipayBlock callback,
                                           QMThirdPartPayService::NotInstallBlock notInstall) {
    alipayCallback = std::move(callback);
    alipayNotInstall = std::move(notInstall);
}

unsigned long QMPayActionSheet::getChannelWithButtonIndex(NSInteger index) const {
    NSInteger counted = 0;
    for (unsigned bit = 0; bit < sizeof(unsigned long) * 8; ++bit) {
        if (payChannel & (1UL << bit)) {
            if (++counted == index) return 1UL << bit;
        }
    }
    return 0;
}

void QMPayActionSheet::makeBlocksNotNull() {
    if (!queryStartBlock) queryStartBlock = [] {};
    if (!successBlock) successBlock = [](long, const QMNetMessage&, std::shared_ptr<QMRechargeOrderModel>) {};
    if (!failureBlock) failureBlock = [](const QMNetReply&) {};
    if (!alipayCallback) alipayCallback = [](long) {};
    if (!alipayNotInstall) alipayNotInstall = [] {};
}

void QMPayActionSheet::actionSheetClickedButtonAtIndex(UIActionSheet&, NSInteger buttonIndex) {
    if (buttonIndex == cancelButtonIndex) return;
    const unsigned long channel = getChannelWithButtonIndex(buttonIndex);
    makeBlocksNotNull();
    if (channel == 2) {
        Log::info("wechat is not available now");
    } else if (channel == 1 && payType == 0) {
        queryStartBlock();
        service->rechargeWithAmount(amount, activityId, successBlock, failureBlock, alipayCallback, alipayNotInstall);
    } else if (channel == 1 && payType == 1) {
        if (!orderId || orderId->empty()) {
            Log::info("order is nil");
            return;
        }
        queryStartBlock();
        service->rechargeWithOrderId(*orderId, successBlock, failureBlock, alipayCallback, alipayNotInstall);
    } else if (channel == 1) {
        Log::info("no this type");
    } else {
        Log::info("WTF?");
    }
}
