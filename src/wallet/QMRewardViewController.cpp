#include "src/wallet/QMRewardViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/QMRewardCard.h"
#include "src/wallet/QMRewardView.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"

namespace {
constexpr long long kMostCents = 18800;   // 188 yuan
constexpr const char* kAmountRange = "请输入0.01~188之间的金额";
}  // namespace

QMRewardViewController::QMRewardViewController() = default;
QMRewardViewController::~QMRewardViewController() = default;

void QMRewardViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.4));
    startFlow();
    makeCard("其他金额", "");
    const CGRect b = view()->bounds();
    rewardRootView->setCenter(CGPointMake(CGRectGetMidX(b), CGRectGetMidY(b) - 100));
    view()->addSubview(rewardRootView);

    inputMoneyTF = std::make_shared<UITextField>(moneyLabel->frame());
    markView(*inputMoneyTF, QMRewardScreenIds::amountField);
    inputMoneyTF->setFont(UIFont::fontWithName("Helvetica", 17));
    inputMoneyTF->layer().borderWidth = 0.5;
    inputMoneyTF->layer().borderColor = css->color_7;
    inputMoneyTF->placeholder = kAmountRange;
    inputMoneyTF->textAlignment = NSTextAlignment::Center;
    inputMoneyTF->keyboardType = UIKeyboardType::DecimalPad;
    inputMoneyTF->delegate = self<QMRewardViewController>();
    inputMoneyTF->setHidden(true);
    randomView->addSubview(inputMoneyTF);
    tipsLabel = std::make_shared<UILabel>(CGRectMake(10, toInputButton->frame().origin.y, QMRewardCard::kWidth - 20, 26));
    markView(*tipsLabel, QMRewardScreenIds::tips);
    tipsLabel->setFont(UIFont::systemFontOfSize(14));
    tipsLabel->setTextColor(css->color_10);
    tipsLabel->setTextAlignment(NSTextAlignment::Center);
    tipsLabel->setHidden(true);
    randomView->addSubview(tipsLabel);

    auto self = this->self<QMRewardViewController>();
    card->closeButton->addTarget(self, &QMRewardViewController::dismissView, UIControlEventTouchUpInside);
    toInputButton->addTarget(self, &QMRewardViewController::toInputMoney, UIControlEventTouchUpInside);
    toRewardButton->addTarget(self, &QMRewardViewController::toReward, UIControlEventTouchUpInside);

    const long cents = QMRewardView::getRandomNumber(1, 99);
    moneyLabel->setText(format("%.2f元", static_cast<double>(cents) / 100.0));
    writePayInfo();

    walletService->getMyWalletWithSuccess(
        guarded(this, [](QMRewardViewController& screen, const QMReply<QMMyWalletNewModel>& reply) {
            if (!reply.ok()) return;
            if (reply.model) screen.walletModel = reply.model;
            const bool short_ = QMMoney::centsFromText(screen.moneyLabel->text()) > QMMoney::centsFromText(screen.walletModel->balance);
            if (short_) screen.params["type"] = "1";
            screen.writePayInfo();
            screen.paymentTableView->reloadData();
        }),
        nullptr);
}

UIColor QMRewardViewController::payInfoColor() const { return QMStyleSheet::currentStyleSheet()->color_5; }

std::shared_ptr<QMRewardFlow> QMRewardViewController::flow() { return self<QMRewardViewController>(); }

void QMRewardViewController::setRewardButtonEnabled(bool enabled) {
    auto css = QMStyleSheet::currentStyleSheet();
    toRewardButton->setEnabled(enabled);
    toRewardButton->setBackgroundColor(enabled ? css->color_1 : css->colorOfGreenButtonDisabled);
    if (enabled) tipsLabel->setHidden(true);
}

void QMRewardViewController::dismissView() {
    view()->endEditing(true);
    dismissViewControllerAnimated(true);
}

void QMRewardViewController::toInputMoney() {
    moneyLabel->setHidden(true);
    toInputButton->setHidden(true);
    inputMoneyTF->setHidden(false);
    inputMoneyTF->becomeFirstResponder();
    setRewardButtonEnabled(false);
}

void QMRewardViewController::tapNameLabel(TapNameLabel&, long, NSRange) {
    view()->endEditing(true);
    if (!moneyLabel->isHidden()) rewardString = moneyLabel->text();
    else if (!inputMoneyTF->isHidden()) rewardString = inputMoneyTF->text();
    paymentTableView->reloadRowsAtIndexPaths({NSIndexPath{0, 0}}, UITableViewRowAnimation::None);
    card->showPaymentPage();
}

bool QMRewardViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                    const std::string& string) {
    const std::string& now = field.text();
    const std::size_t length = Utf16::length(now);
    std::string next;
    if (range.length > 0) {
        const std::size_t start = std::min<std::size_t>(range.location, length);
        next = Utf16::substringToIndex(now, start) + Utf16::substringFromIndex(now, std::min(start + range.length, length));
    } else {
        next = now + string;
    }
    const long long cents = QMMoney::centsFromText(next);
    if (cents > 0 && cents <= kMostCents) {
        if (cents > QMMoney::centsFromText(walletModel->balance) && params["type"] == "0") {
            setRewardButtonEnabled(false);
            tipsLabel->setText("余额不足");
            tipsLabel->setHidden(false);
            return true;
        }
        setRewardButtonEnabled(true);
        if (string.empty()) return true;
        if (string == "." && now.find('.') != std::string::npos) return false;
        if (length <= 3) return true;
        return Utf16::substringFromIndex(now, length - 3).front() != '.';
    }
    setRewardButtonEnabled(false);
    if (cents > kMostCents) {
        tipsLabel->setText(kAmountRange);
        tipsLabel->setHidden(false);
        return false;
    }
    return true;
}

void QMRewardViewController::toReward() {
    if (rewarding_) return;
    if (!moneyLabel->isHidden()) {
        params["amount"] = QMRewardAmountText(moneyLabel->text());
    } else if (!inputMoneyTF->isHidden()) {
        view()->endEditing(true);
        params["amount"] = inputMoneyTF->text();
    }
    if (params["type"].empty()) params["type"] = "0";
    rewarding_ = true;
    startProgressHUD();
    payService->rewardWithCourseId(
        courseID, requestParams(),
        guarded(this, [](QMRewardViewController& screen, long status, const QMNetMessage& msg,
                         std::shared_ptr<QMRechargeOrderModel> order) {
            screen.stopProgressHUD();
            if (status != 1) {
                screen.rewarding_ = false;
                screen.showHUDHintWithText(msg.value_or(""));
                return;
            }
            if (!order) {
                screen.rewarding_ = false;
                screen.showSuccessAlertView();
                return;
            }
            if (order->wx_app_id) {
                QMWXPayManager::sharedManager()->wxPayRequestWithResponseBlock(
                    guarded(&screen, [](QMRewardViewController& s, long, const std::string& message) {
                        s.rewarding_ = false;
                        s.showHUDHintWithText(message);
                    }),
                    order);
                return;
            }
            if (!order->alipayPid) screen.rewarding_ = false;
        }),
        guarded(this, [](QMRewardViewController& screen, const QMNetReply&) {
            screen.rewarding_ = false;
            screen.stopProgressHUD();
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }),
        guarded(this, [](QMRewardViewController& screen, long resultStatus) {
            screen.rewarding_ = false;
            screen.stopProgressHUD();
            if (resultStatus == 9000) {
                screen.showSuccessAlertView();
            } else if (auto key = QMThirdPartPayService::resultTextKey(resultStatus)) {
                screen.showHUDHintWithText(QMLocalization::stringForKey(*key));
            }
        }),
        guarded(this, [](QMRewardViewController& screen) {
            screen.rewarding_ = false;
            screen.stopProgressHUD();
        }));
}

void QMRewardViewController::showSuccessAlertView() {
    rewardRootView->setHidden(true);
    if (rewardSuccessBlock) rewardSuccessBlock();
    alertBgView = QMRewardCard::resultBox(true);
    alertBgView->setCenter(rewardRootView->center());
    view()->addSubview(alertBgView);
    dispatch_after(1.0, dispatch_get_main_queue(), guarded(this, [](QMRewardViewController& screen) {
        for (const auto& part : screen.alertBgView->subviews()) part->setHidden(true);
        screen.dismissViewControllerAnimated(true);
    }));
}
