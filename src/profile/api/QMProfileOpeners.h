#pragma once
// How other folders open the profile screens. The screens register these at launch
// (registerProfileOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class QMLocationModel;
class UIViewController;

struct QMProfileOpeners {
    // The blacklist (QMBlackListViewController).
    std::function<std::shared_ptr<UIViewController>()> blacklist;
    // The form that asks for a video nobody has yet (ModalViewController); `uploaded` runs
    // after the request went through.
    std::function<std::shared_ptr<UIViewController>(std::function<void()> uploaded)> videoRequestForm;
    // The city picker (QMSwitchLocationViewController); `chosen` gets the city tapped.
    std::function<std::shared_ptr<UIViewController>(std::function<void(const std::shared_ptr<QMLocationModel>& city)> chosen)>
        cityPicker;
    // Editing the user's profile (NewUserInfoEditViewController).
    std::function<std::shared_ptr<UIViewController>()> profileEditor;
    // The user's collection as a video picker (QMMyCollectViewController) for the basket of a
    // group task (`groupId`) or of a contest.
    std::function<std::shared_ptr<UIViewController>(const std::string& groupId, bool contest)> collectionPicker;
    static QMProfileOpeners& shared() {
        static QMProfileOpeners openers;
        return openers;
    }
};
