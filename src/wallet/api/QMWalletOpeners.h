#pragma once
// How other folders open the wallet screens. The screens register these at launch
// (registerWalletOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMWalletOpeners {
    // The recharge screen (QMRechargeViewController).
    std::function<std::shared_ptr<UIViewController>(const QMRechargeOpening& opening)> recharge;
    // The wallet (QMMyWalletNewViewController): balance, bills, recharge and withdrawal.
    std::function<std::shared_ptr<UIViewController>()> wallet;
    // The tipping pop-up (QMRewardView) of the work `workId` by `authorId`, added to the key
    // window and opened; `rewarded` runs after a tip went through.
    std::function<std::shared_ptr<UIView>(const std::string& workId, const std::string& authorId, std::function<void()> rewarded)>
        reward;
    static QMWalletOpeners& shared() {
        static QMWalletOpeners openers;
        return openers;
    }
};
