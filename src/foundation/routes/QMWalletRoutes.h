#pragma once
// The destinations of the wallet screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerWalletRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class UIView;
class UIViewController;

// Told by the recharge screen that the account page should load the balance again.
class QMMyAccountRefreshDelegate {
public:
    virtual ~QMMyAccountRefreshDelegate() = default;
    virtual void shouldReloadAccountPage() = 0;
};

// How the recharge screen is shown: pushed (the default), or presented in a stack of its own,
// where it asks for the close button; the delegate hears when the account should be reloaded.
struct QMRechargeOpening {
    bool presented = false;
    std::weak_ptr<QMMyAccountRefreshDelegate> refreshDelegate;
};

class QMWalletRoutes {
public:
    virtual ~QMWalletRoutes() = default;

    // The recharge screen (QMRechargeViewController).
    virtual std::shared_ptr<UIViewController> recharge(const QMRechargeOpening& opening) {
        (void)opening;
        return nullptr;
    }
    // The wallet (QMMyWalletNewViewController): balance, bills, recharge and withdrawal.
    virtual std::shared_ptr<UIViewController> wallet() { return nullptr; }
    // The tipping pop-up (QMRewardView) of the work `workId` by `authorId`, added to the key
    // window and opened; `rewarded` runs after a tip went through.
    virtual std::shared_ptr<UIView> reward(const std::string& workId, const std::string& authorId, std::function<void()> rewarded) {
        (void)workId, (void)authorId, (void)rewarded;
        return nullptr;
    }
};
