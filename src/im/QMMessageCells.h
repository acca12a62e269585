#pragma once
// The chat rows by message kind, each filling the base row's content box:
//   QMTextMessageCell          text with emoticon pictures (also every kind without a row of its own)
//   QMImageMessageCell         the picture, without bubble
//   QMAudioMessageCell         voice: the icon that animates while playing, the length, the unread dot
//   QMWebMessageCell           cards of works, explanations, albums, contests and clock-ins
//   QMGroupTaskMessageCell     a group task: its title and a grid of its materials' pictures
//   QMNotificationMessageCell  a server notice as a centred pill, without avatar or bubble
//   QMMessageCourseCell        a lesson card
// A received picture is loaded only from an http(s) address; a local file is read only for the
// viewer's own messages and only inside the app's sandbox; otherwise the thumbnail shows.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/im/QMMessageBaseCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMCopyLabel;

struct QMTextMessageCellIds {
    static constexpr UIViewId<QMCopyLabel> text{"textMessageRow.text"};
};

class QMTextMessageCell : public QMMessageBaseCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<QMCopyLabel> textMessageLabel;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
};

struct QMImageMessageCellIds {
    static constexpr UIViewId<UIImageView> picture{"pictureMessageRow.picture"};
};

class QMImageMessageCell : public QMMessageBaseCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<UIImageView> pictureImageView;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
    // A picture file may be shown only from inside the app's own folders.
    static bool isSandboxFile(const std::string& path);
};

struct QMAudioMessageCellIds {
    static constexpr UIViewId<QMBuddleImageView> wave{"voiceMessageRow.wave"};
    static constexpr UIViewId<UILabel> duration{"voiceMessageRow.duration"};
    static constexpr UIViewId<UIImageView> unreadDot{"voiceMessageRow.unreadDot"};
};

class QMAudioMessageCell : public QMMessageBaseCell, public QMVoicePlayingCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<QMBuddleImageView> audioImageView;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIImageView> unreadImageView;
    // Handed to the player at each start.
    std::function<void(bool)> audioPlayCompletedBlock;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
    // 0 the still icon, any other value the playing animation.
    void setAudioImageViewPlayStatus(long long status);
    void startPlayAudio();
    void stopPlayAudio();
    // A tap reports the row, then stops a playing clip or starts this one.
    void onTapGesture() override;
    // The player's reset: play state 0 and the still icon.
    void resetVoicePlayStatus() override;

private:
    bool iconPressAttached_ = false;
};

struct QMWebMessageCellIds {
    static constexpr UIViewId<UIImageView> thumbnail{"cardMessageRow.thumbnail"};
    static constexpr UIViewId<UILabel> title{"cardMessageRow.title"};
    static constexpr UIViewId<UILabel> description{"cardMessageRow.description"};
    static constexpr UIViewId<UILabel> albumMark{"cardMessageRow.albumMark"};
};

class QMWebMessageCell : public QMMessageBaseCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<UIImageView> thumbImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UILabel> albumMarkLabel;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
};

struct QMGroupTaskPictureCellIds {
    static constexpr UIViewId<UIImageView> picture{"taskMessagePicture.picture"};
    static constexpr UIViewId<UIView> albumMark{"taskMessagePicture.albumMark"};
    static constexpr UIViewId<UILabel> albumMarkLabel{"taskMessagePicture.albumMarkLabel"};
};

// One picture of a task card's grid, with the album mark in its corner.
class QMGroupTaskMessageCollectionViewCell : public UICollectionViewCell {
public:
    QMGroupTaskMessageCollectionViewCell();
    std::shared_ptr<UIImageView> pictureImageView;
    std::shared_ptr<UIView> albumMarkView;
    std::shared_ptr<UILabel> albumMarkLabel;
    void layoutSubviews() override;
};

struct QMGroupTaskMessageCellIds {
    static constexpr UIViewId<UILabel> title{"taskMessageRow.title"};
    static constexpr UIViewId<UICollectionView> pictures{"taskMessageRow.pictures"};
};

class QMGroupTaskMessageCell : public QMMessageBaseCell, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::string> items;        // the materials' picture addresses
    std::vector<std::string> albumFlags;   // "1" for an album
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
};

struct QMNotificationMessageCellIds {
    static constexpr UIViewId<UILabel> text{"noticeMessageRow.text"};
};

class QMNotificationMessageCell : public QMMessageBaseCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<UILabel> textMessageLabel;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
};

struct QMMessageCourseCellIds {
    static constexpr UIViewId<UIImageView> thumbnail{"courseMessageRow.thumbnail"};
    static constexpr UIViewId<UILabel> title{"courseMessageRow.title"};
    static constexpr UIViewId<UILabel> description{"courseMessageRow.description"};
};

class QMMessageCourseCell : public QMMessageBaseCell {
public:
    using QMMessageBaseCell::QMMessageBaseCell;
    std::shared_ptr<UIImageView> thumbImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> descLabel;
    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMessageBaseModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
};
