#pragma once
// The dubbing-talent card: the personal centre's and personal pages' talent entries ask the one
// instance to check the logged-in user's talent state ("talent_check") over the screen they are
// on; the card (QMPersonalAuthView, 280 x 403 in a modal container, closed by a tap outside)
// shows one of four states and leads on to the application form, the review details, dubbing
// on the home tab or sharing the certification.
//
// A reply without data shows the server's message (or the load-failed text) and no card; a
// reply with data opens its state whatever the status.
#include "platform/core/Object.h"
#include "platform/ui/UIView.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>

class ModalContainerView;
class QMLBSService;
class QMPersonalAuthModel;
class QMTalentInfoModel;
class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

inline constexpr const char* kFirstInstall_Share_Talent = "kFirstInstall_Share_Talent";

class QMPersonalAuthView : public UIView {
public:
    // The card as its layout file has it.
    static std::shared_ptr<QMPersonalAuthView> create();
    QMPersonalAuthView();

    // Fills the card for a state number (other numbers: the common set-up only).
    void personalAuthViewSetType(long type);
    // The conditions of state 0, "未完成" in red; `met` tells whether all three are met.
    static std::string conditionsText(const QMPersonalAuthModel& model, bool* met = nullptr);

    std::shared_ptr<UIView> backView;
    std::shared_ptr<UIImageView> authImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> conLabel;
    std::shared_ptr<UIButton> authButton;
    std::shared_ptr<UIButton> closeButton;
    std::weak_ptr<ModalContainerView> popAlertView;
    std::weak_ptr<UIViewController> viewController;
    std::shared_ptr<QMPersonalAuthModel> authModel;
    std::shared_ptr<QMTalentInfoModel> infoModel;
    std::string latitude, longitude;
    std::shared_ptr<QMLBSService> lbsService;
    long type = -1;
    // The share sheet while it is shown.
    std::shared_ptr<UIView> shareView;

    void close();
    void toApplicationForm();
    void toReviewDetails();
    void toDubbing();
    void shareCertification();

private:
    void commonSetUp();
};

class QMTalentSharedInstance : public Object {
public:
    static std::shared_ptr<QMTalentSharedInstance> sharedInstance();
    void checkTalentWithViewControll(const std::shared_ptr<UIViewController>& screen);
    // Opens the card for a state over the screen asked from last.
    void showCard(long state);

    std::weak_ptr<UIViewController> viewController;
    std::shared_ptr<QMPersonalAuthModel> authModel;
    std::weak_ptr<ModalContainerView> popAlertView;
    // The card shown last, while it is shown.
    std::shared_ptr<UIView> popupView() const;
};
