#include "src/net/account/QMAccountScreens.h"

#include "src/net/account/AccountManageViewController.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAccountRoutes.h"

namespace {

class AccountRoutes final : public QMAccountRoutes {
public:
    std::shared_ptr<UIViewController> accountManagement() override { return std::make_shared<AccountManageViewController>(); }
    std::shared_ptr<UIViewController> phoneBinding(bool underBar, std::function<void()> bound) override {
        auto binding = std::make_shared<CellPhoneViewController>();
        if (underBar) binding->setHideCustomNavigationView(true);
        if (bound) binding->successBlock = std::move(bound);
        return binding;
    }
    std::shared_ptr<UIViewController> agreement(const std::string& title, const std::string& text) override {
        auto page = std::make_shared<QMAgreementDeclareViewController>();
        page->titleString = title;
        page->msg = text;
        return page;
    }
};

}  // namespace

void registerAccountRoutes() { QMRouter::registerRoutes<QMAccountRoutes>(std::make_shared<AccountRoutes>()); }
