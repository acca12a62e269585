#include "src/wallet/QMWalletScreens.h"

#include "platform/ui/UIWindow.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMRewardView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"

namespace {

class WalletRoutes final : public QMWalletRoutes {
public:
    std::shared_ptr<UIViewController> recharge(const QMRechargeOpening& opening) override {
        auto recharge = std::make_shared<QMRechargeViewController>();
        recharge->isPresentToShowSelfViewController = opening.presented;
        recharge->delegate = opening.refreshDelegate;
        return recharge;
    }
    std::shared_ptr<UIViewController> wallet() override { return std::make_shared<QMMyWalletNewViewController>(); }
    std::shared_ptr<UIView> reward(const std::string& workId, const std::string& authorId, std::function<void()> rewarded) override {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        auto reward = QMRewardView::create({0, 0, screen.width, screen.height});
        reward->setCourseID(workId);
        reward->setRewardSuccessBlock(std::move(rewarded));
        if (auto window = UIApplication::sharedApplication().keyWindow()) window->addSubview(reward);
        reward->showRewardViewWithAuthorID(authorId);
        return reward;
    }
};

}  // namespace

void registerWalletRoutes() { QMRouter::registerRoutes<QMWalletRoutes>(std::make_shared<WalletRoutes>()); }
