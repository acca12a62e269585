#pragma once
// The destinations of the commonlib screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerCommonLibRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIImage;
class BVUserTalkTransferModel;
class BVUserTextExtraModel;
class BVVideoTalkSDKDelegate;

// A teacher to dial: the teacher's uid, one's own and the teacher's display names and the
// call's context.
struct QMTeacherDial {
    std::optional<std::string> uid;
    std::optional<std::string> username;
    std::optional<std::string> targetname;
    std::shared_ptr<BVUserTalkTransferModel> extraMessage;
};

class QMCommonLibRoutes {
public:
    virtual ~QMCommonLibRoutes() = default;

    // Makes `delegate` the facade's delegate and dials the teacher on the call screen;
    // `failBlock` runs when the teacher cannot be reached.
    virtual void call(const std::shared_ptr<BVVideoTalkSDKDelegate>& delegate, const QMTeacherDial& dial, std::function<void()> failBlock) {
        (void)delegate, (void)dial, (void)failBlock;
    }
    // The facade's delegate now (the host that dialled the running call).
    virtual std::shared_ptr<BVVideoTalkSDKDelegate> callDelegate() { return nullptr; }
    // The seconds the account can pay for, given again during a call (after a recharge).
    virtual void updateUserTalkTime(long seconds) { (void)seconds; }
    // Teacher-chat texts and pictures, sent by the transport in the background.
    virtual void sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
        (void)text, (void)extraModel;
    }
    virtual void sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
        (void)picture, (void)extraModel;
    }
    // The text of a key of the library's text table (the picker's "UnAuthorizedTip" and
    // "fullImage"); empty for a key it does not hold.
    virtual std::string text(const std::string& key) { (void)key; return {}; }
};
