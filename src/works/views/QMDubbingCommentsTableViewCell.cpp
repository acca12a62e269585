#include "src/works/views/QMDubbingCommentsTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/views/CommentAudioPlayView.h"
#include "src/works/views/QMDubbingCommentsContentView.h"

namespace {
CGFloat commentCellScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
}  // namespace

std::shared_ptr<QMDubbingCommentsTableViewCell> QMDubbingCommentsTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMDubbingCommentsTableViewCell>(reuseIdentifier);
    cell->buildViews();
    return cell;
}

QMDubbingCommentsTableViewCell::QMDubbingCommentsTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMDubbingCommentsTableViewCell::buildViews() {
    styleSheet = QMStyleSheet::defaultStyleSheet();
    auto content = contentView();
    auto me = self<QMDubbingCommentsTableViewCell>();

    avatarImageView = std::make_shared<UIImageView>(CGRect{15, 10, 40, 40});
    markView(*avatarImageView, QMCommentCellIds::avatar);
    avatarImageView->layer().cornerRadius = 20;
    avatarImageView->setClipsToBounds(true);
    avatarImageView->userInteractionEnabled = true;
    auto avatarTap = std::make_shared<UITapGestureRecognizer>();
    avatarTap->addTarget(me, &QMDubbingCommentsTableViewCell::avatarTapped);
    avatarImageView->addGestureRecognizer(avatarTap);
    content->addSubview(avatarImageView);

    nickNameLabel = std::make_shared<UILabel>();
    markView(*nickNameLabel, QMCommentCellIds::nickname);
    nickNameLabel->setTextColor(styleSheet->color_4);
    nickNameLabel->setFont(styleSheet->fontOfH4);
    nickNameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    content->addSubview(nickNameLabel);

    commentTime = std::make_shared<UILabel>();
    commentTime->setTextColor(styleSheet->color_6);
    commentTime->setFont(styleSheet->fontOfH5);
    commentTime->setTextAlignment(NSTextAlignment::Right);
    commentTime->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    content->addSubview(commentTime);

    commentsContentView = std::make_shared<QMDubbingCommentsContentView>();
    markView(*commentsContentView, QMCommentCellIds::content);
    commentsContentView->setBackgroundColor(UIColor::whiteColor());
    auto bodyTap = std::make_shared<UITapGestureRecognizer>();
    bodyTap->addTarget(me, &QMDubbingCommentsTableViewCell::contentTapped);
    commentsContentView->addGestureRecognizer(bodyTap);
    content->addSubview(commentsContentView);

    talentIconImageView = std::make_shared<UIImageView>(CGRect{41, 36, 14, 14});
    markView(*talentIconImageView, QMCommentCellIds::talentBadge);
    talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
    talentIconImageView->setHidden(true);
    content->addSubview(talentIconImageView);

    separator = std::make_shared<UIView>();
    separator->setBackgroundColor(styleSheet->color_7);
    addSubview(separator);
}

void QMDubbingCommentsTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat width = bounds().size.width;
    commentTime->setFrame({width - 15 - timeWidth_, 10, timeWidth_, 15});
    nickNameLabel->setFrame({65, 10, std::max<CGFloat>(width - 15 - timeWidth_ - 5 - 65, 0), 15});
    const CGFloat hairline = 1 / UIScreen::mainScreen()->scale();
    separator->setFrame({15, bounds().size.height - hairline, std::max<CGFloat>(width - 15, 0), hairline});
}

std::shared_ptr<CommentAudioPlayView> QMDubbingCommentsTableViewCell::bodyVoiceBubble() const {
    const auto& subviews = commentsContentView->subviews();
    return subviews.empty() ? nullptr : std::dynamic_pointer_cast<CommentAudioPlayView>(subviews.front());
}

void QMDubbingCommentsTableViewCell::reloadData(const std::shared_ptr<QMDubbingCommentModel>& comment, long newRow) {
    if (!comment) return;
    const CGFloat W = commentCellScreenWidth();
    row = newRow;
    commentModel = comment;

    nickNameLabel->setText(comment->commentNickname);
    commentTime->setText(comment->commentShowTime);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, comment->commentAvatar,
                                                         UIImage::imageNamed("default_avatar"), {});
    timeWidth_ = comment->commentCreateTimeWidth;
    setNeedsLayout();

    commentsContentView->reloadData(comment->parserContentModels, {65, 30, W - 80, comment->contentSize.height}, -1);
    if (auto old = bodyVoiceBubble()) {
        old->setHidden(true);
        old->removeFromSuperview();
    }
    if (comment->isAudio) addVoiceBubble(0, 0, commentsContentView, comment);

    // Replies: a new container on every fill.
    if (replyView) replyView->removeFromSuperview();
    replyView.reset();
    if (!comment->commentReply.empty()) {
        replyView = std::make_shared<UIView>();
        markView(*replyView, QMCommentCellIds::replies);
        replyView->setFrame({65, 30 + comment->contentSize.height, W - 80, comment->replyContentSize.height});
        contentView()->addSubview(replyView);
        CGFloat y = 0;
        auto me = self<QMDubbingCommentsTableViewCell>();
        for (std::size_t i = 0; i < comment->commentReply.size(); ++i) {
            const auto& reply = comment->commentReply[i];
            if (!reply) continue;
            auto view = std::make_shared<QMDubbingCommentsContentView>();
            view->setBackgroundColor(UIColor::clearColor());
            auto tap = std::make_shared<UITapGestureRecognizer>();
            tap->addTarget(me, &QMDubbingCommentsTableViewCell::replyTapped);
            view->addGestureRecognizer(tap);
            replyView->addSubview(view);
            view->reloadData(reply->parserContentModels, {0, y, W - 80, reply->contentSize.height}, long(i));
            if (reply->isAudio) addVoiceBubble(0, long(reply->contentSize.height - 40), view, reply);
            y += reply->contentSize.height;
        }
    }

    if (!comment->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else if (comment->talentStatus == 2) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setHidden(true);
    }
}

void QMDubbingCommentsTableViewCell::addVoiceBubble(CGFloat x, long y, const std::shared_ptr<UIView>& parent,
                                                    const std::shared_ptr<QMDubbingCommentModel>& model) {
    auto bubble = CommentAudioPlayView::create(long(x), y, 75);
    bubble->setAudioUrl(model->commentAudio);
    bubble->setAudioLength(model->commentAudioTimelen);
    bubble->setPlayDidStartBlock(guarded(this, [](QMDubbingCommentsTableViewCell& cell) {
        if (auto d = cell.cellDelegate.lock()) d->commentAudioPlayDidStart();
    }));
    bubble->setPlayDidFinishBlock(guarded(this, [](QMDubbingCommentsTableViewCell& cell) {
        if (auto d = cell.cellDelegate.lock()) d->commentAudioDidFinishStart();
    }));
    bubble->userInteractionEnabled = true;
    parent->addSubview(bubble);
}

void QMDubbingCommentsTableViewCell::avatarTapped() {
    auto d = cellDelegate.lock();
    if (d) d->didClickedCommentsTableViewCellAvatar(avatarImageView, commentModel.lock());
}

void QMDubbingCommentsTableViewCell::contentTapped(const std::shared_ptr<UIGestureRecognizer>&) {
    auto d = cellDelegate.lock();
    if (d) d->didClickedCommentsTableViewCellReplyContent(commentsContentView, commentModel.lock(), row);
}

void QMDubbingCommentsTableViewCell::replyTapped(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto comment = commentModel.lock();
    auto view = std::dynamic_pointer_cast<QMDubbingCommentsContentView>(recognizer ? recognizer->view() : nullptr);
    if (!comment || !view || comment->commentReply.empty() || view->index < 0) return;   // -1: the comment's body
    // The replies come from the comment list's reply; a view left from longer ones is nothing.
    auto reply = NSArray_Extension::mr_objectAtIndex(comment->commentReply, view->index);
    auto d = cellDelegate.lock();
    if (!d || !reply) return;
    const CGPoint point = recognizer->locationInView(view);
    const auto& runs = reply->parserContentModels;
    if (runs.size() >= 3) {
        for (std::size_t name : {std::size_t(0), std::size_t(2)}) {
            if (CGRectContainsPoint(runs[name]->frame, point)) {
                d->didClickedCommentsTableViewCellNickName(view, runs[name]->content, reply);
                return;
            }
        }
    }
    d->didClickedCommentsTableViewCellReplyContent(view, reply, row);
}
