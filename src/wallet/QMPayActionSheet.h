#pragma once
// A ready-made sheet for paying money in: the payment services its creator allows (bit 1
// Alipay, bit 2 WeChat Pay, in that order under the cancel row); a choice recharges an amount
// (type 0) or pays an order the server holds (type 1) through Alipay. The WeChat Pay row is
// listed but pays nothing. Results reach the creator only through its callbacks.
#include "platform/ui/UIAlertView.h"
#include "src/wallet/api/QMThirdPartPayService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMPayActionSheet : public UIActionSheet, public UIActionSheetDelegate {
public:
    static std::shared_ptr<QMPayActionSheet> create(unsigned long payChannel, unsigned long payType, double amount,
                                                    const std::optional<std::string>& activity,
                                                    const std::optional<std::string>& order);
    QMPayActionSheet(unsigned long payChannel, unsigned long payType, double amount,
                     const std::optional<std::string>& activity, const std::optional<std::string>& order);

    unsigned long payChannel = 0;
    unsigned long payType = 0;
    double amount = 0;
    std::optional<std::string> activityId;
    std::optional<std::string> orderId;
    std::shared_ptr<QMThirdPartPayService> service;
    std::function<void()> queryStartBlock;
    QMThirdPartPayService::OrderBlock successBlock;
    QMFailure failureBlock;
    QMThirdPartPayService::AlipayBlock alipayCallback;
    QMThirdPartPayService::NotInstallBlock alipayNotInstall;

    void setupQueryOrderBlock(std::function<void()> queryStart, QMThirdPartPayService::OrderBlock success,
                              QMFailure failure);
    void setupAlipayCallback(QMThirdPartPayService::AlipayBlock callback, QMThirdPartPayService::NotInstallBlock notInstall);
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    // The channel bit of a row: row 1 the first allowed service, row 2 the second; 0 when none.
    unsigned long getChannelWithButtonIndex(NSInteger index) const;
    void makeBlocksNotNull();
};
