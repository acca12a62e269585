#pragma once
// How other folders open the account screens. The screens register these at launch
// (registerAccountOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class UIViewController;

struct QMAccountOpeners {
    // Account management (AccountManageViewController): the bound phone, social accounts,
    // password and blacklist.
    std::function<std::shared_ptr<UIViewController>()> accountManagement;
    // Binding a phone number (CellPhoneViewController); `underBar`: laid out under the bar of
    // the stack it is pushed on, without its own navigation view.
    std::function<std::shared_ptr<UIViewController>(bool underBar)> phoneBinding;
    // A page of agreement text (QMAgreementDeclareViewController) under `title`.
    std::function<std::shared_ptr<UIViewController>(const std::string& title, const std::string& text)> agreement;
    static QMAccountOpeners& shared() {
        static QMAccountOpeners openers;
        return openers;
    }
};
