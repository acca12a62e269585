#pragma once
// What the login manager asks of the login screen (QMLoginViewController): the screen
// implements this and registers a factory with QMLoginManager::setLoginScreenFactory, so the
// manager can bring it up from any screen without depending on the screen's own code.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

class QMLoginScreen {
public:
    virtual ~QMLoginScreen() = default;

    // The screen itself, as pushed or made a root.
    virtual std::shared_ptr<UIViewController> loginViewController() = 0;

    virtual void setShowCancelButton(bool show) = 0;
    virtual void setLoginTip(const std::optional<std::string>& tip) = 0;
    virtual void setLoginSuccessBlock(std::function<void()> block) = 0;
    virtual void setLoginFailureBlock(std::function<void(const std::optional<std::string>& message)> block) = 0;
    virtual void setLoginCancelBlock(std::function<void()> block) = 0;

    // The base screen's HUD operations.
    virtual void startProgressHUDWithText(const std::string& text) = 0;
    virtual void stopProgressHUD() = 0;
    virtual void showHUDHintWithText(const std::string& text) = 0;
    virtual void showHUDErrorMessage(const std::string& text) = 0;
};
