#include "src/net/account/QMAccountScreens.h"

#include "src/net/account/AccountManageViewController.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/net/account/api/QMAccountOpeners.h"

void registerAccountOpeners() {
    auto& openers = QMAccountOpeners::shared();
    openers.accountManagement = []() -> std::shared_ptr<UIViewController> { return std::make_shared<AccountManageViewController>(); };
    openers.phoneBinding = [](bool underBar) -> std::shared_ptr<UIViewController> {
        auto binding = std::make_shared<CellPhoneViewController>();
        if (underBar) binding->setHideCustomNavigationView(true);
        return binding;
    };
    openers.agreement = [](const std::string& title, const std::string& text) -> std::shared_ptr<UIViewController> {
        auto page = std::make_shared<QMAgreementDeclareViewController>();
        page->titleString = title;
        page->msg = text;
        return page;
    };
}
