#pragma once
// The base of the assistant chat's bubble rows: an optional centred time line, a round avatar
// on the sender's side (one's own messages on the right, Mipo's on the left) and a stretchable
// bubble beside it that the subclass fills. Frames are recomputed at every layout pass from
// the content size the subclass writes into the message (`width`, `height`): the bubble is
// (15 + width) by (10 + height).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMBuddleImageView;
class QMIconImageView;
class QMMipoChatMessageModel;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;

struct QMMipoChatRowIds {
    static constexpr UIViewId<QMIconImageView> avatar{"mipoChatRow.iconImageView"};
    // The message's own part (text, voice or picture) in its bubble.
    static constexpr UIViewId<UIView> content{"mipoChatRow.messageContentView"};
    static constexpr UIViewId<QMBuddleImageView> bubble{"mipoChatRow.bubbleImageView"};
    // The day and time over a row that starts a new stretch of the talk.
    static constexpr UIViewId<UILabel> timeline{"mipoChatRow.timelineLabel"};
    // A picture message's picture; a voice message's wave and length.
    static constexpr UIViewId<UIImageView> picture{"mipoChatRow.pictureImageView"};
    static constexpr UIViewId<QMBuddleImageView> voiceWave{"mipoChatRow.audioImageView"};
    static constexpr UIViewId<UILabel> voiceLength{"mipoChatRow.timeLabel"};
};

inline constexpr const char* kJumpToPersoninfoNotification = "JumpToPersoninfo";

class QMMipoChatBaseTableViewCell : public UITableViewCell {
public:
    // The table's factory: the cell with its views.
    template <class T> static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier) {
        auto cell = std::make_shared<T>(reuseIdentifier);
        cell->setupView();
        return cell;
    }
    explicit QMMipoChatBaseTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIView> containerView;
    std::shared_ptr<UILabel> timelineLabel;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UIView> messageContentView;
    std::shared_ptr<QMBuddleImageView> bubbleImageView;
    std::shared_ptr<UIImageView> sendFailedImageView;
    std::shared_ptr<UIActivityIndicatorView> activityView;
    std::shared_ptr<QMMipoChatMessageModel> messageModel;
    std::function<void(const std::shared_ptr<QMMipoChatMessageModel>&)> sendFailBlock;
    void setSendFailBlock(std::function<void(const std::shared_ptr<QMMipoChatMessageModel>&)> block) {
        sendFailBlock = std::move(block);
    }

    virtual void setupView();
    virtual void updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model);
    virtual void layoutMessageContentViewWithOutgoing(bool outgoing);
    void layoutSubviews() override;

    // "HH:mm" today, "昨天 HH:mm" yesterday, else "yyyy-MM-dd HH:mm" (device zone).
    static std::string getMessageDateString(Date date);
    // A message file's address: an address stays, a relative key goes behind the message-file
    // base address; nothing stays nothing.
    static std::optional<std::string> fullSendImageURL(const std::optional<std::string>& path);

    void handleTapGesture();
};
