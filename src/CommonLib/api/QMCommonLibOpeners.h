#pragma once
// How other folders reach the call library's facade, which owns the call screen and the
// teacher-chat transport. The library registers these at launch (registerCommonLibOpeners,
// called by the application delegate); an opener nobody registered does nothing.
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

struct QMCommonLibOpeners {
    // Makes `delegate` the facade's delegate and dials the teacher on the call screen;
    // `failBlock` runs when the teacher cannot be reached.
    std::function<void(const std::shared_ptr<BVVideoTalkSDKDelegate>& delegate, const QMTeacherDial& dial,
                       std::function<void()> failBlock)>
        call;
    // The facade's delegate now (the host that dialled the running call).
    std::function<std::shared_ptr<BVVideoTalkSDKDelegate>()> callDelegate;
    // The seconds the account can pay for, given again during a call (after a recharge).
    std::function<void(long seconds)> updateUserTalkTime;
    // Teacher-chat texts and pictures, sent by the transport in the background.
    std::function<void(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel)> sendText;
    std::function<void(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel)>
        sendPicture;

    static QMCommonLibOpeners& shared() {
        static QMCommonLibOpeners openers;
        return openers;
    }
};
