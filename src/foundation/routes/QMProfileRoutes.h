#pragma once
// The destinations of the profile screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerProfileRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class QMLocationModel;
class UIViewController;

class QMProfileRoutes {
public:
    virtual ~QMProfileRoutes() = default;

    // The blacklist (QMBlackListViewController).
    virtual std::shared_ptr<UIViewController> blacklist() { return nullptr; }
    // The form that asks for a video nobody has yet (ModalViewController); `uploaded` runs
    // after the request went through.
    virtual std::shared_ptr<UIViewController> videoRequestForm(std::function<void()> uploaded) {
        (void)uploaded;
        return nullptr;
    }
    // The city picker (QMSwitchLocationViewController); `chosen` gets the city tapped.
    virtual std::shared_ptr<UIViewController> cityPicker(std::function<void(const std::shared_ptr<QMLocationModel>& city)> chosen) {
        (void)chosen;
        return nullptr;
    }
    // Editing the user's profile (NewUserInfoEditViewController).
    virtual std::shared_ptr<UIViewController> profileEditor() { return nullptr; }
    // The user's collection as a video picker (QMMyCollectViewController) for the basket of a
    // group task (`groupId`) or of a contest.
    virtual std::shared_ptr<UIViewController> collectionPicker(const std::string& groupId, bool contest) {
        (void)groupId, (void)contest;
        return nullptr;
    }
};
