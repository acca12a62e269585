#include "src/wallet/QMWalletScreens.h"

#include "platform/ui/UIWindow.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMRewardView.h"
#include "src/wallet/api/QMWalletOpeners.h"

void registerWalletOpeners() {
    auto& openers = QMWalletOpeners::shared();
    openers.recharge = [](const QMRechargeOpening& opening) -> std::shared_ptr<UIViewController> {
        auto recharge = std::make_shared<QMRechargeViewController>();
        recharge->isPresentToShowSelfViewController = opening.presented;
        recharge->delegate = opening.refreshDelegate;
        return recharge;
    };
    openers.wallet = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMyWalletNewViewController>(); };
    openers.reward = [](const std::string& workId, const std::string& authorId,
                        std::function<void()> rewarded) -> std::shared_ptr<UIView> {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        auto reward = QMRewardView::create({0, 0, screen.width, screen.height});
        reward->setCourseID(workId);
        reward->setRewardSuccessBlock(std::move(rewarded));
        if (auto window = UIApplication::sharedApplication().keyWindow()) window->addSubview(reward);
        reward->showRewardViewWithAuthorID(authorId);
        return reward;
    };
}
