#include "src/wallet/QMRewardView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/QMRewardCard.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"

#include <random>

namespace {

constexpr const char* kWeChatNotInstalled = "尚未安装微信,无法支付!";

std::function<long(long, long)>& randomSource() {
    static std::function<long(long, long)> source;
    return source;
}

}  // namespace

long QMRewardView::getRandomNumber(long from, long to) {
    if (randomSource()) return randomSource()(from, to);
    static std::mt19937 engine{std::random_device{}()};
    return from + std::uniform_int_distribution<long>(0, to - from)(engine);
}

void QMRewardView::setRandomSource(std::function<long(long from, long to)> source) { randomSource() = std::move(source); }

std::shared_ptr<QMRewardView> QMRewardView::create(CGRect frame) { return std::make_shared<QMRewardView>(frame); }

QMRewardView::QMRewardView(CGRect frame) : UIView(frame) {}

QMRewardView::~QMRewardView() = default;

void QMRewardView::showRewardViewWithAuthorID(const std::string& authorId) {
    MobClick::event("reward");
    authorID = authorId;
    isSelf = QMLoginUser::userID() == authorId;
    if (auto host = superview()) hud = ProgressHUD::showHUDAddedTo(host, true);
    startFlow();
    walletService->getMyWalletWithSuccess(
        guarded(this, [](QMRewardView& self, const QMReply<QMMyWalletNewModel>& reply) {
            if (self.closing_) return;
            self.walletAnswered();
            if (!reply.ok()) {
                self.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto model = reply.model;
            dispatch_main_async(guarded(&self, [model](QMRewardView& s) {
                if (s.closing_) return;
                if (model) s.walletModel = model;
                s.buildCard();
            }));
        }),
        guarded(this, [](QMRewardView& self, const QMNetReply&) {
            if (self.closing_) return;
            self.walletAnswered();
            self.showHUDErrorMessage("网络异常,请检查网络");
        }));
}

void QMRewardView::walletAnswered() {
    if (auto host = superview()) ProgressHUD::hideAllHUDsForView(host, true);
    if (hud) hud->hide(true);
    setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.4));
}

void QMRewardView::buildCard() {
    makeCard("切换", "refreshIcon");

    const CGRect b = bounds();
    rewardRootView->setCenter(CGPointMake(CGRectGetMidX(b), CGRectGetMidY(b) - 80));
    addSubview(rewardRootView);
    auto bounce = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    bounce->values = {CAValue(0.8), CAValue(1.05), CAValue(1.1), CAValue(1.0)};
    bounce->keyTimes = {0, 0.3, 0.5, 1};
    bounce->timingFunction = kCAMediaTimingFunctionLinear;
    bounce->duration = 0.2;
    rewardRootView->layer().addAnimation(bounce, "bouce");

    auto self = sharedAs<QMRewardView>();
    card->closeButton->addTarget(self, &QMRewardView::dismissView, UIControlEventTouchUpInside);
    toInputButton->addTarget(self, &QMRewardView::toChangeOtherReward, UIControlEventTouchUpInside);
    toRewardButton->addTarget(self, &QMRewardView::toReward, UIControlEventTouchUpInside);

    toChangeOtherReward();
    if (isSelf) {
        params["type"] = "1";
    } else {
        const long long amount = QMMoney::centsFromText(moneyLabel->text());
        params["type"] = amount > QMMoney::centsFromText(walletModel->balance) ? "1" : "0";
    }
    writePayInfo();
    paymentTableView->reloadData();
}

UIColor QMRewardView::payInfoColor() const { return QMStyleSheet::currentStyleSheet()->color_3; }

std::shared_ptr<QMRewardFlow> QMRewardView::flow() { return sharedAs<QMRewardView>(); }

void QMRewardView::toChangeOtherReward() {
    MobClick::event("reward_Other_sums");
    float amount;
    if (getRandomNumber(1, 100) < 6) {
        amount = static_cast<float>(getRandomNumber(100, 1000)) / 1000.0f * 10.0f;
    } else {
        amount = static_cast<float>(getRandomNumber(1, 100)) / 100.0f;
    }
    moneyLabel->setText(format("%.2f元", static_cast<double>(amount)));
}

void QMRewardView::tapNameLabel(TapNameLabel&, long, NSRange) {
    if (!moneyLabel->isHidden()) rewardString = moneyLabel->text();
    if (!iconTitleArray.empty()) paymentTableView->reloadRowsAtIndexPaths({NSIndexPath{0, 0}}, UITableViewRowAnimation::None);
    card->showPaymentPage();
}

void QMRewardView::hideRewardHUD() {
    if (rewardHUD) rewardHUD->hide(true);
    rewardHUD.reset();
}

void QMRewardView::rewardEnded() {
    hideRewardHUD();
    rewarding_ = false;
}

void QMRewardView::toReward() {
    // One request per tap: the HUD below lets touches through, and a second tap while the
    // first tip runs would pay a second tip.
    if (rewarding_ || closing_) return;
    rewarding_ = true;
    params["amount"] = QMRewardAmountText(moneyLabel->text());
    if (auto window = this->window()) {
        rewardHUD = ProgressHUD::showHUDAddedTo(window, true);
        rewardHUD->setLabelText(QMLocalization::stringForKey("common_loading"));
        rewardHUD->userInteractionEnabled = false;
        rewardHUD->removeFromSuperViewOnHide = true;
    }
    auto weak = weakAs<QMRewardView>();
    payService->rewardWithCourseId(
        courseID, requestParams(),
        [weak](long status, const QMNetMessage& msg, std::shared_ptr<QMRechargeOrderModel> order) {
            auto self = weak.lock();
            if (!self || self->closing_) return;
            self->hideRewardHUD();
            if (status != 1) {
                self->rewarding_ = false;
                if (self->rewardRootView) self->rewardRootView->setAlpha(0);
                self->showHUDErrorMessage(msg.value_or(""));
                return;
            }
            if (!order) {
                self->rewarding_ = false;
                MobClick::event("reward_success_Payment", {{"click", "Account_balance_immediately_Pay"}});
                self->showSuccessOrErrorAlertViewWithIsShowSuccess(true);
                return;
            }
            if (order->wx_app_id) {
                // WeChat's answer may come after the viewer closed the pop-up: it is held until then.
                QMWXPayManager::sharedManager()->wxPayRequestWithResponseBlock(
                    [self](long code, const std::string& message) {
                        self->rewarding_ = false;
                        if (code == 1) {
                            MobClick::event("reward_success_Payment", {{"click", "WeChat_payment_success_Payment"}});
                            self->showSuccessOrErrorAlertViewWithIsShowSuccess(true);
                            return;
                        }
                        if (message == kWeChatNotInstalled) self->showHUDErrorMessage(message);
                        self->showSuccessOrErrorAlertViewWithIsShowSuccess(false);
                    },
                    order);
                return;
            }
            // An Alipay order is paid by the service, which reports its code below; an order of
            // neither kind leaves the card as it was.
            if (!order->alipayPid) self->rewarding_ = false;
        },
        guarded(this, [](QMRewardView& self, const QMNetReply&) {
            if (self.closing_) return;
            self.rewardEnded();
            self.showSuccessOrErrorAlertViewWithIsShowSuccess(false);
        }),
        guarded(this, [](QMRewardView& self, long resultStatus) {
            if (self.closing_) return;
            self.rewardEnded();
            if (resultStatus == 9000) {
                MobClick::event("reward_success_Payment", {{"click", "Alipay_payment_success_Payment"}});
                self.showSuccessOrErrorAlertViewWithIsShowSuccess(true);
            } else {
                self.showSuccessOrErrorAlertViewWithIsShowSuccess(false);
            }
        }),
        guarded(this, [](QMRewardView& self) {
            if (self.closing_) return;
            self.rewardEnded();
            self.showSuccessOrErrorAlertViewWithIsShowSuccess(false);
        }));
}

void QMRewardView::showSuccessOrErrorAlertViewWithIsShowSuccess(bool success) {
    if (rewardRootView) rewardRootView->setHidden(true);
    if (success && !succeeded_) {
        succeeded_ = true;
        if (rewardSuccessBlock) rewardSuccessBlock();
    }
    if (alertBgView) alertBgView->removeFromSuperview();
    alertBgView = QMRewardCard::resultBox(success);
    alertBgView->setCenter(CGPointMake(CGRectGetMidX(bounds()), CGRectGetMidY(bounds())));
    addSubview(alertBgView);
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMRewardView& view) { view.dismissView(); }));
}

void QMRewardView::showHUDErrorMessage(const std::string& message) {
    if (auto host = superview()) {
        auto text = ProgressHUD::showHUDAddedTo(host, true);
        text->setMode(ProgressHUDMode::Text);
        text->setDetailsLabelText(message);
        text->removeFromSuperViewOnHide = true;
        text->hide(true, 2.0);
    }
    dismissView();
}

void QMRewardView::dismissView() {
    if (closing_) return;
    closing_ = true;
    hideRewardHUD();
    auto self = sharedAs<QMRewardView>();
    auto root = rewardRootView;
    UIView::animateWithDuration(
        0.2, 0, UIViewAnimationOptionCurveLinear,
        [self, root] {
            if (root) root->setAlpha(0);
            self->setAlpha(0);
        },
        [self](bool) { self->removeFromSuperview(); });
    if (!root) return;
    UIView::animateWithDuration(
        0.2, 0, UIViewAnimationOptionCurveEaseIn, [root] { root->setTransform(CGAffineTransformMakeScale(0.4, 0.4)); },
        [root](bool) { root->setTransform(CGAffineTransformIdentity); });
}
