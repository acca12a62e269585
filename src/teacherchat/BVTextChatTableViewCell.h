#pragma once
// One message of the teacher chat as a bubble: text, picture or call record, on the left for the
// teacher's messages and on the right for mine, with a spinner while the message is being sent
// and a red failure mark that resends it when tapped. The chat screen makes a new cell for every
// row, adds the avatar, wires the callbacks and the long press, and dims the bubble over a call.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/teacherchat/api/BVChatCache.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UILongPressGestureRecognizer;

struct BVTextChatCellIds {
    static constexpr UIViewId<UIView> textBubble{"textChatCell.cellView"};
    static constexpr UIViewId<UIImageView> picture{"textChatCell.cellImageView"};
    static constexpr UIViewId<UIButton> callRecord{"textChatCell.videoButton"};
    static constexpr UIViewId<UIImageView> bubble{"textChatCell.bubbleImageView"};
    static constexpr UIViewId<UIActivityIndicatorView> spinner{"textChatCell.activityView"};
    static constexpr UIViewId<UIButton> failureMark{"textChatCell.failureButton"};
    static constexpr UIViewId<UILabel> message{"textChatCell.messageLabel"};
    static constexpr UIViewId<UIImageView> callIcon{"textChatCell.callIconView"};
};

class BVTextChatTableViewCell : public UITableViewCell {
public:
    // The distance between the screen's edge and a bubble on that side (the avatar sits in it).
    static constexpr double kBubblePosition = 65;

    BVTextChatTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    const std::optional<BVChatMessageModel>& messageModel() const { return messageModel_; }
    // Builds the bubble of the message's type (any other type draws nothing) and keeps the message.
    void setMessageModel(const BVChatMessageModel& message);

    bool isVideoPush = false;   // over a call: a white spinner

    std::shared_ptr<UIView> cellView;                 // the container of a text bubble
    std::shared_ptr<UIImageView> cellImageView;       // the picture of a picture bubble
    std::shared_ptr<UIButton> videoButton;            // the call-record bubble
    std::shared_ptr<UIImageView> bubbleImageView;     // the bubble's background
    std::shared_ptr<UIActivityIndicatorView> activityView;   // the sending spinner, none when none runs
    std::shared_ptr<UIButton> failureButton;          // the failure mark (text and picture bubbles)
    std::shared_ptr<UILabel> messageLabel;            // the text of a text or call-record bubble
    std::shared_ptr<UIImageView> callIconView;        // the icon of a call-record bubble
    std::shared_ptr<UILongPressGestureRecognizer> longPressGesture;   // targets come from the chat screen
    std::function<void()> tapChatBlock;               // a tap on a picture or a call record
    std::function<void()> tapSendImage;               // a tap on the failure mark

    // The bubbles; `status` is the message's sending status (0 while sending).
    std::shared_ptr<UIView> bubbleView(const std::string& text, bool isMy, bool isFailed, int status, double position);
    using UITableViewCell::imageView;
    // The width and height are not used: the picture's own size is.
    std::shared_ptr<UIView> imageView(double width, double height, const std::string& imageUrl, bool isMy, bool isFailed,
                                      int status, double position);
    std::shared_ptr<UIView> videoView(const std::string& text, bool isMy, double position);

    void oneChatMessageTapGesture();
    void sendButtonAction();
    bool canBecomeFirstResponder() const override { return true; }

    // The text's bounding box in the system font of that size within the width (height 1000).
    static CGRect getRectwithString(const std::string& text, double fontSize, double width);
    // Whether a call-record text is the missed-call one (the call library's own text, or its
    // English form).
    static bool isMissedCallText(const std::string& text);

    void startLoadingViewWithText(const std::string& text, const std::shared_ptr<UIButton>& sendButton);
    void stopLoadingView();

private:
    // The failure mark with its look and action, then the spinner or none by the status.
    void applySendingState(bool isFailed, int status);
    std::optional<BVChatMessageModel> messageModel_;
};
