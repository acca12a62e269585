#pragma once
// One row of the comment list of the work detail screen: the commenter's round avatar with a
// badge, the nickname, the time, the laid-out body and, right under it, every reply. Voice
// comments and voice replies get a voice bubble. The cell measures nothing: every size comes
// from the comment model. All taps go to the delegate (the detail screen).
//
// Row height, computed by the owner: 30 + contentSize.height + replyContentSize.height.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class CommentAudioPlayView;
class QMDubbingCommentModel;
class QMDubbingCommentsContentView;
class QMStyleSheet;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

class QMDubbingCommentsTableViewCellDelegate {
public:
    virtual ~QMDubbingCommentsTableViewCellDelegate() = default;
    virtual void didClickedCommentsTableViewCellAvatar(const std::shared_ptr<UIView>& view,
                                                       const std::shared_ptr<QMDubbingCommentModel>& comment) {
        (void)view, (void)comment;
    }
    // A name inside a reply: the replier's or the answered user's.
    virtual void didClickedCommentsTableViewCellNickName(const std::shared_ptr<UIView>& view, const std::string& nickName,
                                                         const std::shared_ptr<QMDubbingCommentModel>& reply) {
        (void)view, (void)nickName, (void)reply;
    }
    // The body of the comment, or the rest of a reply.
    virtual void didClickedCommentsTableViewCellReplyContent(const std::shared_ptr<UIView>& view,
                                                             const std::shared_ptr<QMDubbingCommentModel>& comment,
                                                             long row) {
        (void)view, (void)comment, (void)row;
    }
    // Never sent by this cell (it has no long-press recogniser).
    virtual void longClickedCommentsTableViewCellReply(const std::shared_ptr<UIView>& view,
                                                       const std::shared_ptr<QMDubbingCommentModel>& reply) {
        (void)view, (void)reply;
    }
    virtual void commentAudioPlayDidStart() {}
    virtual void commentAudioDidFinishStart() {}
};

// The views of a comment row, the same in every row.
struct QMCommentCellIds {
    static constexpr UIViewId<UIImageView> avatar{"commentRow.avatarImageView"};
    static constexpr UIViewId<UILabel> nickname{"commentRow.nickNameLabel"};
    static constexpr UIViewId<UIImageView> talentBadge{"commentRow.talentIconImageView"};
    static constexpr UIViewId<QMDubbingCommentsContentView> content{"commentRow.commentsContentView"};
    static constexpr UIViewId<UIView> replies{"commentRow.replyView"};
};

class QMDubbingCommentsTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMDubbingCommentsTableViewCell> create(const std::string& reuseIdentifier = {});
    explicit QMDubbingCommentsTableViewCell(std::string reuseIdentifier = {});

    std::weak_ptr<QMDubbingCommentsTableViewCellDelegate> cellDelegate;
    std::weak_ptr<QMDubbingCommentModel> commentModel;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nickNameLabel;
    std::shared_ptr<UILabel> commentTime;
    std::shared_ptr<QMDubbingCommentsContentView> commentsContentView;
    std::shared_ptr<UIView> replyView;
    long row = 0;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<UIView> separator;
    std::shared_ptr<UIImageView> talentIconImageView;

    // Fills the cell for the comment at `row`; nothing of an earlier comment survives.
    void reloadData(const std::shared_ptr<QMDubbingCommentModel>& comment, long row);
    void layoutSubviews() override;

    // The voice bubble of the comment body, if any.
    std::shared_ptr<CommentAudioPlayView> bodyVoiceBubble() const;

private:
    void buildViews();
    void avatarTapped();
    void contentTapped(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void replyTapped(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void addVoiceBubble(CGFloat x, long y, const std::shared_ptr<UIView>& parent,
                        const std::shared_ptr<QMDubbingCommentModel>& model);
    CGFloat timeWidth_ = 70;
};
