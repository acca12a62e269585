#pragma once
// The base of every chat row: an optional time line above the message, the sender's round
// avatar with the dubbing-rank medal on its corner, the sender's name with the group title
// badge (received group messages only), the content box with its speech bubble, and for the
// viewer's own messages the sending spinner and the send-failed mark. Received messages lie on
// the left, the viewer's own on the right. Subclasses put their content into the content box;
// its size is the row model's `width` + 15 by `height` + 10, worked out before by the chat.
//
// Taps and long presses are reported through the callbacks the chat sets; an absent callback
// is skipped. The class operations are the chat's card, thumbnail and picture metrics.
#include "platform/graphics/Geometry.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMBuddleImageView;
class QMIconImageView;
class QMIMMessageModel;
class QMMessageBaseModel;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;
class UITapGestureRecognizer;

struct QMMessageCellIds {
    static constexpr UIViewId<UILabel> timeline{"chatRow.timeline"};
    static constexpr UIViewId<QMIconImageView> avatar{"chatRow.avatar"};
    static constexpr UIViewId<UILabel> nickname{"chatRow.nickname"};
    static constexpr UIViewId<UILabel> level{"chatRow.level"};
    static constexpr UIViewId<UIView> content{"chatRow.content"};
    static constexpr UIViewId<QMBuddleImageView> bubble{"chatRow.bubble"};
    static constexpr UIViewId<UIActivityIndicatorView> activity{"chatRow.activity"};
    static constexpr UIViewId<UIImageView> sendFailed{"chatRow.sendFailed"};
    static constexpr UIViewId<UIImageView> winnerMedal{"chatRow.winnerMedal"};
};

class QMMessageBaseCell : public UITableViewCell {
public:
    // The table's factory: a cell of class T under that identifier, data set up and views built.
    template <class T> static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier) {
        auto cell = std::make_shared<T>(reuseIdentifier);
        cell->setupData();
        cell->setupView();
        return cell;
    }
    explicit QMMessageBaseCell(std::string reuseIdentifier);

    std::shared_ptr<QMMessageBaseModel> messageModel;
    std::shared_ptr<UIView> containerView;
    std::shared_ptr<UILabel> timelineLabel;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UILabel> levelLabel;
    std::shared_ptr<UIView> messageContentView;
    std::shared_ptr<QMBuddleImageView> bubbleImageView;
    std::shared_ptr<UIActivityIndicatorView> activityView;
    std::shared_ptr<UIImageView> sendFailedImageView;
    std::shared_ptr<UIImageView> peiyinWinner;   // the dubbing-rank medal
    long long level = 0;                          // the sender's role in the group (1 leader)
    std::string levelName;                        // the sender's title in the group
    bool nicknameHidden = false;                  // private chats: no name line and no badge
    std::shared_ptr<UITapGestureRecognizer> tapGesture;
    bool tapGestureEnable() const;
    void setTapGestureEnable(bool enable);

    std::function<void(const std::string& userId)> iconDidClickBlock;
    std::function<void(const std::shared_ptr<QMIMMessageModel>&)> iconDidLongClickBlock;
    std::function<void(const std::shared_ptr<QMMessageBaseModel>&)> tapMessageBlock;
    std::function<void(const std::shared_ptr<QMMessageBaseModel>&)> sendFailBlock;

    virtual void setupData();
    virtual void setupView();
    // Binds the row; nothing for none. Subclasses call this first.
    virtual void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model);
    // Places the shared views; `outgoing` for the viewer's own messages.
    virtual void layoutMessageContentViewWithOutgoing(bool outgoing);
    void layoutSubviews() override;
    bool isOutgoing() const;

    // A value that is not a full address goes behind the picture base address ("%@/%@") or
    // the message-file base address ("%@%@"); an address or nothing stays as it is.
    static std::string fullAvatarImageURL(const std::string& value);
    static std::string fullSendImageURL(const std::string& value);

    void handleTapGesture();
    void handleLongPressGesture(bool began);
    virtual void onTapGesture();

    // Metrics of the screen width (single precision, as the chat has always computed them).
    static CGFloat getTaskMsgtWidth();
    static CGFloat getCourseWidth() { return getTaskMsgtWidth(); }
    static CGFloat getDubbingMsgWidth() { return getTaskMsgtWidth(); }
    static CGFloat getTaskThumbWidth();
    static CGFloat getTaskThumbHeiht();
    static CGFloat getMessageMaxWidth();
    // A picture wider than a card is scaled down to a card's width.
    static CGSize getImageMessageSize(CGSize size);

    // The medal picture of a dubbing rank (1, 2-5, 6-25), or "" for none.
    static std::string medalImageNameForRank(long long rank);

protected:
    // The bubble picture for the direction, stretched with the chat's cap insets.
    void setBubbleImage(const std::string& outgoingName, const std::string& incomingName, CGFloat bottomCap);

private:
    bool bubblePressAttached_ = false;
};
