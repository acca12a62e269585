// The work detail screen's comment list, its toolbar and input bar, writing and deleting
// comments, sharing, rewarding, saving to the album, sending into a group and recommending.
#include "src/works/QMDubbingCommentViewController.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/device/ALAssetsLibrary.h"
#include "src/net/QMDeviceIdentity.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/PlaceholderTextView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/model/QMHotGroupModel.h"
#include "src/foundation/media/AudioRecord.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/media/QMVideoEditProcess.h"
#include "src/media/QMWaterMark.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/FileDownLoad.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMUploadFile.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/works/api/QMShowDubbingDetailService.h"
#include "src/works/views/AudioRecordButton.h"
#include "src/works/views/QMDubbingCommentHeaderView.h"
#include "src/works/views/QMDubbingCommentsTableViewCell.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <cmath>

namespace {
constexpr long kCommentPageRows = 10;
constexpr long kCommentMaxLength = 248;
constexpr double kCommentBarHeight = 50;
constexpr double kCommentPanelHeight = 216;

double commentsScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

bool commentsLoggedIn() { return QMLoginManager::sharedManager().hasLogin(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The list

void QMDubbingCommentViewController::tableViewFooterDidRereshing() { queryDubbingCommentsWithStart(start); }

void QMDubbingCommentViewController::queryDubbingCommentsWithStart(long startIndex) {
    if (startIndex < 1) start = 0;
    QMShowDubbingDetailService::queryDubbingCommentWithShowId(std::to_string(dubbingID_), std::to_string(startIndex),
        std::to_string(kCommentPageRows),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            screen.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                const auto& msg = reply.msg;
                screen.showHUDHintWithText(msg && !msg->empty() ? *msg : std::string("请求失败,请检查网络!"));
                return;
            }
            screen.hideLoadingView();
            screen.stopProgressHUD();
            screen.emptyComment = false;
            if (screen.start <= 0) screen.commentModels.clear();
            const Json& list = reply.json();
            if (list.is_array()) {
                screen.refreshFooter->setHidden(list.size() <= 9);
                for (const auto& entry : list)
                    if (auto model = QMDubbingCommentModel::initWithJSONDictionary(entry)) screen.commentModels.push_back(model);
                screen.start += long(list.size());
            } else {
                screen.refreshFooter->setHidden(false);
            }
            if (screen.commentModels.empty()) screen.emptyComment = true;
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.refreshFooter->endRefreshing();
            screen.hideLoadingView();
            screen.stopProgressHUD();
        }));
}

NSInteger QMDubbingCommentViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(commentModels.size()); }

std::shared_ptr<UITableViewCell> QMDubbingCommentViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMDubbingCommentsTableViewCell>(table.dequeueReusableCellWithIdentifier("cell"));
    if (!cell) {
        cell = QMDubbingCommentsTableViewCell::create("cell");
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->cellDelegate = std::static_pointer_cast<QMDubbingCommentsTableViewCellDelegate>(self<QMDubbingCommentViewController>());
    }
    if (std::size_t(ip.row) < commentModels.size()) cell->reloadData(commentModels[std::size_t(ip.row)], ip.row);
    return cell;
}

std::optional<CGFloat> QMDubbingCommentViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (std::size_t(ip.row) >= commentModels.size()) return 0;
    const auto& model = *commentModels[std::size_t(ip.row)];
    return model.contentSize.height + model.replyContentSize.height + 30;
}

std::shared_ptr<UIView> QMDubbingCommentViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger) { return commentsCoutView; }
std::optional<CGFloat> QMDubbingCommentViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 40; }

std::shared_ptr<UIView> QMDubbingCommentViewController::tableViewViewForFooterInSection(UITableView&, NSInteger) {
    return emptyComment ? noCommentView : std::make_shared<UIView>();
}

std::optional<CGFloat> QMDubbingCommentViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return emptyComment ? 120 : 0;
}

std::optional<bool> QMDubbingCommentViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (commentModels.empty() || ip.row < 0 || std::size_t(ip.row) >= commentModels.size()) return false;
    const std::string me = QMLoginUser::userID().value_or("");
    if (detailModel && me == detailModel->uid && !me.empty()) return true;
    return integerValue(Json(me)) == commentModels[std::size_t(ip.row)]->commentUid;
}

void QMDubbingCommentViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath& ip) {
    if (ip.row < 0 || std::size_t(ip.row) >= commentModels.size()) return;
    deleteComment(commentModels[std::size_t(ip.row)]);
}

void QMDubbingCommentViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!faceScrollView || &scrollView != faceScrollView.get()) return;
    const double w = scrollView.bounds().size.width;
    if (w <= 0) return;
    facePageControl->setCurrentPage(NSInteger(std::floor((scrollView.contentOffset().x - w / 2) / w) + 1));
}

// --- touches on comments ---

void QMDubbingCommentViewController::didClickedCommentsTableViewCellAvatar(const std::shared_ptr<UIView>&,
                                                                           const std::shared_ptr<QMDubbingCommentModel>& comment) {
    if (!comment) return;
    selectedCommentModel = comment;
    pushToPersonInfo(std::to_string(comment->commentUid));
}

void QMDubbingCommentViewController::didClickedCommentsTableViewCellNickName(const std::shared_ptr<UIView>&, const std::string& nickName,
                                                                             const std::shared_ptr<QMDubbingCommentModel>& reply) {
    if (!reply) return;
    selectedCommentModel = reply;
    pushToPersonInfo(std::to_string(nickName == reply->commentNickname ? reply->commentUid : reply->commentToUid));
}

void QMDubbingCommentViewController::didClickedCommentsTableViewCellReplyContent(const std::shared_ptr<UIView>& view,
                                                                                 const std::shared_ptr<QMDubbingCommentModel>& comment, long row) {
    if (!comment || !view) return;
    selectedCommentModel = comment;
    selectedCommentAtRow = row;
    becomeFirstResponder();
    auto menu = UIMenuController::sharedMenuController();
    const bool own = std::to_string(comment->commentUid) == QMLoginUser::userID().value_or("");
    if (own) {
        menu->menuItems = {std::make_shared<UIMenuItem>("删除", "onDeleteMenuItem:", guarded(this, [](QMDubbingCommentViewController& s) {
            s.onDeleteMenuItem();
        }))};
    } else {
        menu->menuItems = {std::make_shared<UIMenuItem>("回复", "onReplyMenuItem:", guarded(this, [](QMDubbingCommentViewController& s) {
                               s.onReplyMenuItem();
                           })),
                           std::make_shared<UIMenuItem>("举报", "onReportMenuItem:", guarded(this, [](QMDubbingCommentViewController& s) {
                               s.onReportMenuItem();
                           }))};
    }
    const CGRect f = view->frame();
    menu->setTargetRect({f.origin.x, f.origin.y + f.size.height / 2, f.size.width / 2, f.size.height}, view->superview());
    menu->setMenuVisible(true, true);
}

bool QMDubbingCommentViewController::canPerformAction(const std::string& action, const std::shared_ptr<Object>&) const {
    return action == "onReplyMenuItem:" || action == "onReportMenuItem:" || action == "onDeleteMenuItem:";
}

void QMDubbingCommentViewController::menuControllerWillHideNotification() { UIMenuController::sharedMenuController()->menuItems.clear(); }

void QMDubbingCommentViewController::commentAudioPlayDidStart() { videoPlayerView->pauseAction(); }
void QMDubbingCommentViewController::commentAudioDidFinishStart() { videoPlayerView->playAction(); }

void QMDubbingCommentViewController::onReplyMenuItem() {
    if (!commentsLoggedIn()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    MobClick::event("works_interface", {{"click", "reply"}});
    if (messageTextView && selectedCommentModel) messageTextView->setPlaceholder(format("回复%@：", selectedCommentModel->commentNickname));
    comment();
}

void QMDubbingCommentViewController::onReportMenuItem() {
    MobClick::event("works_interface", {{"click", "report"}});
    pushToCommonWebViewController();
}

void QMDubbingCommentViewController::onDeleteMenuItem() {
    if (selectedCommentModel) deleteComment(selectedCommentModel);
}

void QMDubbingCommentViewController::pushToCommonWebViewController() {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "举报";
    web->urlString = format("%@&comment_uid=%@&uid=%@", detailModel ? detailModel->report_url : std::string(),
                            std::to_string(selectedCommentModel ? selectedCommentModel->commentUid : 0), QMLoginUser::userID().value_or(""));
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

// ---------------------------------------------------------------------------------------------
// The toolbar

void QMDubbingCommentViewController::loadBootomToolbar() {
    auto css = QMStyleSheet::currentStyleSheet();
    const double width = commentsScreenWidth();
    const double height = view()->bounds().size.height;
    bottomToolbar = std::make_shared<UIView>(CGRect{0, height - 45, width, 45});
    bottomToolbar->setBackgroundColor(css->color_8);
    bottomToolbar->autoresizingMask = UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth;
    view()->addSubview(bottomToolbar);
    auto directionButton = [&](const char* image, const char* title) {
        auto button = std::make_shared<QMDirectionButton>();
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->setTitle(title, UIControlStateNormal);
        button->titleLabel()->setFont(css->fontOfH2);
        button->setTitleColor(css->color_1, UIControlStateNormal);
        button->setBetweenSpace(5);
        bottomToolbar->addSubview(button);
        return button;
    };
    commentButton = directionButton("dubbing_icon_comment", "评论");
    markView(*commentButton, QMWorkDetailIds::commentButton);
    commentButton->setFrame({5, 0, 90, 45});
    commentButton->addAction(guarded(this, [](auto& screen) { screen.didClickCommentButton(); }), UIControlEventTouchUpInside);
    dubbingButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*dubbingButton, QMWorkDetailIds::dubbingButton);
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColor(dubbingButton);
    dubbingButton->setTitle("我要配音", UIControlStateNormal);
    dubbingButton->titleLabel()->setFont(css->fontOfH1);
    dubbingButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    dubbingButton->setFrame({98, 2.5, width - 196, 40});
    dubbingButton->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    dubbingButton->addAction(guarded(this, [](auto& screen) { screen.didClickDubbingButton(); }), UIControlEventTouchUpInside);
    bottomToolbar->addSubview(dubbingButton);
    shareButton = directionButton("dubbing_icon_share", "分享");
    markView(*shareButton, QMWorkDetailIds::shareButton);
    shareButton->setFrame({width - 15 - 70, 0, 70, 45});
    shareButton->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin;
    shareButton->addAction(guarded(this, [](auto& screen) { screen.didClickShareButton(); }), UIControlEventTouchUpInside);
}

void QMDubbingCommentViewController::loadMessageActionView() {
    auto css = QMStyleSheet::currentStyleSheet();
    const double width = commentsScreenWidth();
    const double height = view()->bounds().size.height;
    messageActionView = std::make_shared<UIView>(CGRect{0, height - kCommentPanelHeight - kCommentBarHeight, width, 266});
    markView(*messageActionView, QMWorkDetailIds::inputBar);
    messageActionView->setBackgroundColor(UIColor::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0, 1));
    messageActionView->setAlpha(0);
    messageActionView->setHidden(true);
    voiceButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*voiceButton, QMWorkDetailIds::voiceButton);
    voiceButton->setFrame({5, 9, 32, 32});
    voiceButton->setBackgroundImage(UIImage::imageNamed("键盘输入"), UIControlStateNormal);
    voiceButton->setBackgroundImage(UIImage::imageNamed("语言按钮"), UIControlStateSelected);
    voiceButton->addAction(guarded(this, [](auto& screen) { screen.didClickVoiceButton(); }), UIControlEventTouchUpInside);
    faceActionButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*faceActionButton, QMWorkDetailIds::faceButton);
    faceActionButton->setFrame({width - 37, 9, 32, 32});
    faceActionButton->setBackgroundImage(UIImage::imageNamed("键盘输入"), UIControlStateNormal);
    faceActionButton->setBackgroundImage(UIImage::imageNamed("表情c"), UIControlStateSelected);
    faceActionButton->addAction(guarded(this, [](auto& screen) { screen.didClickFaceActionButton(); }), UIControlEventTouchUpInside);
    messageTextView = std::make_shared<PlaceholderTextView>(CGRect{40, 8, width - 80, 34});
    markView(*messageTextView, QMWorkDetailIds::messageText);
    messageTextView->setDelegate(self<QMDubbingCommentViewController>());
    messageTextView->returnKeyType = UIReturnKeyType::Send;
    messageTextView->layer().cornerRadius = 5;
    messageTextView->layer().borderWidth = 1;
    messageTextView->layer().borderColor = css->color_7;
    messageTextView->setClipsToBounds(true);
    messageTextView->setFont(UIFont::systemFontOfSize(18));
    messageTextView->textColor = UIColor::grayColor();
    audioRecordButton = AudioRecordButton::create();
    markView(*audioRecordButton, QMWorkDetailIds::audioRecordButton);
    audioRecordButton->setFrame({40, 8, width - 80, 34});
    audioRecordButton->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    audioRecordButton->setTitle(QMLocalization::stringForKey("person_clickToTalk"), UIControlStateNormal);
    audioRecordButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_9, {1, 1}), UIControlStateNormal);
    audioRecordButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_7, {1, 1}), UIControlStateHighlighted);
    audioRecordButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    audioRecordButton->addAction(guarded(this, [](auto& screen) { screen.recordbuttonTouchDown(); }), UIControlEventTouchDown);
    audioRecordButton->addAction(guarded(this, [](auto& screen) { screen.recordbuttonTouchUpInside(); }), UIControlEventTouchUpInside);
    audioRecordButton->addAction(guarded(this, [](auto& screen) { screen.recordbuttonTouchUpOutside(); }), UIControlEventTouchUpOutside);
    audioRecordButton->layer().cornerRadius = 5;
    audioRecordButton->setClipsToBounds(true);
    audioRecordButton->layer().borderWidth = 0.5;
    audioRecordButton->layer().borderColor = css->color_7;
    audioRecordButton->setHidden(true);
    audioRecordButton->setCurrentTouchLocationChangeBlock(guarded(this, [](auto& screen, bool inside) {
        if (!screen.audioRecord) return;
        if (inside) screen.audioRecord->removeDeleteIconAndAddMicIcon();
        else screen.audioRecord->removeMicIconAndAddDeleteIcon();
    }));
    audioRecord = std::make_shared<AudioRecord>(self<UIViewController>());
    audioRecord->setCompleteBlock(guarded(this, [](auto& screen, bool success, const std::string&) {
        if (success) screen.sendAudioComment();
        else screen.audioRecord->showTooShortSign();
    }));
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{voiceButton, faceActionButton, messageTextView, audioRecordButton})
        messageActionView->addSubview(v);
    view()->addSubview(messageActionView);
}

void QMDubbingCommentViewController::loadFaceKeyBoardView() {
    const double width = commentsScreenWidth();
    const double height = view()->bounds().size.height;
    faceKeyBoardView = std::make_shared<UIView>(CGRect{0, height - kCommentPanelHeight, width, kCommentPanelHeight});
    markView(*faceKeyBoardView, QMWorkDetailIds::facePanel);
    faceKeyBoardView->setBackgroundColor(UIColor::whiteColor());
    faceKeyBoardView->setAlpha(0);
    view()->addSubview(faceKeyBoardView);
    faceScrollView = std::make_shared<UIScrollView>(CGRect{0, 0, width, 200});
    markView(*faceScrollView, QMWorkDetailIds::facePages);
    faceScrollView->setContentSize({4 * width, 200});
    faceScrollView->pagingEnabled = true;
    faceScrollView->showsHorizontalScrollIndicator = false;
    faceScrollView->showsVerticalScrollIndicator = false;
    faceScrollView->bounces = false;
    faceScrollView->delegate = std::static_pointer_cast<UIScrollViewDelegate>(std::static_pointer_cast<UITableViewDelegate>(self<QMDubbingCommentViewController>()));
    faceKeyBoardView->addSubview(faceScrollView);
    facePageControl = std::make_shared<UIPageControl>(CGRect{width / 2 - 60, 190, 100, 16});
    markView(*facePageControl, QMWorkDetailIds::facePageControl);
    facePageControl->tag = 1001;
    facePageControl->setNumberOfPages(4);
    facePageControl->setCurrentPage(0);
    facePageControl->currentPageIndicatorTintColor = UIColor::blackColor();
    facePageControl->pageIndicatorTintColor = UIColor::yellowColor();
    faceKeyBoardView->addSubview(facePageControl);
    const float gap = float(width - 320) / 7.0f;
    for (long n = 1; n <= 85; ++n) {
        const long page = (n - 1) / 28, k = (n - 1) % 28, c = k % 7, r = k / 7;
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        const std::string number = format("%03d", int(n));
        button->tag = n;
        button->setImage(UIImage::imageNamed(number), UIControlStateNormal);
        button->setTitle(number, UIControlStateNormal);
        button->setTitleColor(UIColor::clearColor(), UIControlStateNormal);
        button->setFrame({double(gap) + double(c) * (double(gap) + 44) + 6 + double(page) * width, 8 + 44.0 * double(r), 44, 44});
        std::weak_ptr<UIButton> weakButton = button;
        button->addAction(guarded(this, [weakButton](auto& screen) {
            if (auto b = weakButton.lock()) screen.didClickFaceButton(b);
        }), UIControlEventTouchUpInside);
        faceScrollView->addSubview(button);
    }
    auto deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton->setImage(UIImage::imageNamed("delete"), UIControlStateNormal);
    deleteButton->setFrame({width - 110, 185, 35, 30});
    deleteButton->setImageEdgeInsets({5, 0, 5, 0});
    deleteButton->addAction(guarded(this, [](auto& screen) { screen.didClickFaceDeleteButton(); }), UIControlEventTouchUpInside);
    faceKeyBoardView->addSubview(deleteButton);
    auto sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    sendButton->setImage(UIImage::imageNamed("send"), UIControlStateNormal);
    sendButton->setFrame({width - 60, 185, 35, 30});
    sendButton->setImageEdgeInsets({5, 0, 5, 0});
    sendButton->addAction(guarded(this, [](auto& screen) { screen.didClickFaceSendButton(); }), UIControlEventTouchUpInside);
    faceKeyBoardView->addSubview(sendButton);
}

void QMDubbingCommentViewController::moveMessageBarTop(double top) {
    if (!messageActionView) return;
    CGRect f = messageActionView->frame();
    f.origin.y = top;
    messageActionView->setFrame(f);
}

void QMDubbingCommentViewController::showTapToHideKeyboardView() {
    if (!tapToHideKeyboardView) {
        tapToHideKeyboardView = std::make_shared<UIView>(view()->frame());
        tapToHideKeyboardView->setBackgroundColor(UIColor::clearColor());
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(self<Object>(), [this](const std::shared_ptr<Object>& sender) { didClickHideKeyboardView(sender); });
        tapToHideKeyboardView->addGestureRecognizer(tap);
        auto pan = std::make_shared<UIPanGestureRecognizer>();
        pan->addTarget(self<Object>(), [this](const std::shared_ptr<Object>& sender) { didClickHideKeyboardView(sender); });
        tapToHideKeyboardView->addGestureRecognizer(pan);
    }
    tapToHideKeyboardView->setFrame(view()->bounds());
    view()->addSubview(tapToHideKeyboardView);
    if (messageActionView) view()->bringSubviewToFront(messageActionView);
}

void QMDubbingCommentViewController::hideTapToHideKeyboardView() {
    if (tapToHideKeyboardView && tapToHideKeyboardView->superview()) tapToHideKeyboardView->removeFromSuperview();
}

void QMDubbingCommentViewController::didClickHideKeyboardView(const std::shared_ptr<Object>& sender) {
    if (sender) {
        const bool tap = std::dynamic_pointer_cast<UITapGestureRecognizer>(sender) != nullptr;
        auto pan = std::dynamic_pointer_cast<UIPanGestureRecognizer>(sender);
        if (!tap && !(pan && pan->state() == UIGestureRecognizerState::Began)) return;
    }
    if (messageTextView) messageTextView->setTextAndUpdate("");
    if (faceKeyBoardView) faceKeyBoardView->removeFromSuperview();
    moveMessageBarTop(view()->bounds().size.height - kCommentBarHeight);
    if (messageTextView) messageTextView->resignFirstResponder();
    if (audioRecordButton) audioRecordButton->setHidden(true);
    if (messageActionView) {
        messageActionView->setAlpha(0);
        messageActionView->setHidden(true);
    }
    hideTapToHideKeyboardView();
}

void QMDubbingCommentViewController::didClickVoiceButton() {
    if (!messageActionView) return;
    const double h = view()->bounds().size.height;
    if (faceKeyBoardView && faceKeyBoardView->alpha() == 1) faceKeyBoardView->setAlpha(0);
    if (voiceButton->isSelected()) {
        audioRecordButton->setHidden(false);
        messageTextView->resignFirstResponder();
        moveMessageBarTop(h - kCommentBarHeight);
        if (!faceActionButton->isSelected()) faceActionButton->setSelected(true);
    } else {
        messageTextView->setHidden(false);
        audioRecordButton->setHidden(true);
        messageTextView->becomeFirstResponder();
        moveMessageBarTop(h - 266);
    }
    voiceButton->setSelected(!voiceButton->isSelected());
}

void QMDubbingCommentViewController::didClickFaceActionButton() {
    if (!messageActionView) return;
    const double h = view()->bounds().size.height;
    if (messageTextView->isHidden()) {
        messageTextView->setHidden(false);
        messageTextView->setTextAndUpdate("");
        messageTextView->becomeFirstResponder();
    }
    audioRecordButton->setHidden(true);
    moveMessageBarTop(h - 266);
    if (faceActionButton->isSelected()) {
        faceKeyBoardView->setAlpha(1);
        view()->insertSubviewAbove(faceKeyBoardView, messageActionView);
        messageTextView->resignFirstResponder();
        messageActionView->setFrame({0, h - 266, commentsScreenWidth(), 266});
        if (!voiceButton->isSelected()) voiceButton->setSelected(true);
    } else {
        faceKeyBoardView->setAlpha(0);
        messageTextView->becomeFirstResponder();
    }
    faceActionButton->setSelected(!faceActionButton->isSelected());
}

void QMDubbingCommentViewController::didClickFaceButton(const std::shared_ptr<UIButton>& button) {
    if (!button || !messageTextView) return;
    const std::string key = button->currentTitle();
    const std::string face = faceNamesDictionary.is_object() && faceNamesDictionary.contains(key) ? stringValue(faceNamesDictionary[key]) : std::string();
    messageTextView->setTextAndUpdate(messageTextView->text() + face);
    messageTextView->scrollRangeToVisible({NSUInteger(Utf16::length(messageTextView->text())), 0});
}

void QMDubbingCommentViewController::didClickFaceDeleteButton() {
    if (!messageTextView) return;
    std::u16string text = Utf16::toUtf16(messageTextView->text());
    const std::size_t length = text.size();
    if (length == 0) return;
    if (text.back() == u']') {
        std::size_t count = 0;
        for (std::size_t i = length - 1; i >= 1; --i) {
            if (text[i] == u'[') break;
            ++count;
        }
        text.erase(length - std::min(length, count + 1));
    } else {
        text.pop_back();
    }
    messageTextView->setTextAndUpdate(Utf16::fromUtf16(text));
}

void QMDubbingCommentViewController::didClickFaceSendButton() { sendComment(std::nullopt); }

void QMDubbingCommentViewController::didClickSendButton() { sendComment(std::nullopt); }

void QMDubbingCommentViewController::recordbuttonTouchDown() {
    videoPlayerView->pauseAction();
    audioRecord->recordBegin();
    audioRecordButton->setTitle(QMLocalization::stringForKey("person_touchUpToSend"), UIControlStateNormal);
}

void QMDubbingCommentViewController::recordbuttonTouchUpInside() {
    audioRecord->recordComplete();
    audioRecordButton->setTitle(QMLocalization::stringForKey("person_clickToTalk"), UIControlStateNormal);
}

void QMDubbingCommentViewController::recordbuttonTouchUpOutside() {
    audioRecord->recordCancel();
    audioRecordButton->setTitle(QMLocalization::stringForKey("person_clickToTalk"), UIControlStateNormal);
}

void QMDubbingCommentViewController::didClickCommentButton() {
    if (!commentsLoggedIn()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    MobClick::event("works_interface", {{"click", "comment"}});
    MobClick::event("showVC_commentClick");
    selectedCommentModel = nullptr;
    if (messageTextView) messageTextView->setPlaceholder("");
    comment();
}

void QMDubbingCommentViewController::didClickDubbingButton() {
    MobClick::event("works_interface", {{"click", "wannadubbing"}});
    videoPlayerView->pauseAction();
    auto keep = self<QMDubbingCommentViewController>();
    dispatch_after(0.2, dispatch_get_main_queue(), [keep] {
        auto& screen = *keep;
        if (!screen.detailModel) return;
        if (screen.detailModel->album_id < 1) {
            QMMaterialEntry entry(std::to_string(screen.detailModel->course_id));
            entry.work = screen.detailModel;
            entry.shareImageView = screen.shareImageView;
            auto material = QMRouter::to<QMStudioRoutes>()->material(entry);
            auto nav = screen.navigationController();
            if (material && nav) nav->pushViewController(material, true);
            return;
        }
        auto alert = std::make_shared<UIAlertView>("提示", "专辑课程需要系统学习呦！", keep, std::string("取消"),
                                                   std::vector<std::string>{"进入专辑"});
        alert->tag = 10002;
        alert->show();
    });
}

void QMDubbingCommentViewController::alertViewClickedButtonAtIndex(UIAlertView& alert, NSInteger buttonIndex) {
    if (alert.tag != 10002 || buttonIndex != 1 || !detailModel) return;
    auto album = QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = std::to_string(detailModel->album_id)});
    auto nav = navigationController();
    if (nav && album) nav->pushViewController(album, true);
}

// --- share ---

void QMDubbingCommentViewController::didClickShareButton() {
    if (!detailModel) return;
    std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间", "高手秀场", "小组"};
    std::vector<std::string> images = {"share_btn_wechat", "share_btn_moments", "share_btn_weibo", "share_btn_qq",
                                       "share_btn_qzone", "share_btn_topShow", "share_group"};
    if (isOwnWork()) {
        titles.push_back("下载作品");
        images.push_back("share_icon_download");
    }
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const auto& name : images) pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    QMRouter::to<QMPublishRoutes>()->sharePanel(items, nullptr, guarded(this, [](auto& screen, long index) { screen.shareToChannel(index); }));
}

void QMDubbingCommentViewController::shareToChannel(long index) {
    if (index < 0) {
        MobClick::event("user_interface_share", {{"S", "sharecancel"}});
        return;
    }
    if (!detailModel) return;
    static const char* const kEvents[] = {"wechat", "friendgroup", "weibo", "QQ", "Qqzone", "aceshow", "sharetogroup"};
    if (index <= 6) MobClick::event("user_interface_share", {{"D", kEvents[index]}});
    if (index == 5) return recommendDubbingToBestShow();
    if (index == 6) return showGroupViewController();
    if (index == 7) return downVideoToAlbum();
    const std::string name = isOwnWork() ? QMLoginUser::nickname().value_or("") : detailModel->nickname;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = std::string("#为电影配音学英语#");
    content->desc = format("我分享了%@配音的《%@》视频", detailModel->nickname, detailModel->course_title);
    if (auto cover = shareImageView->image()) content->thumbnailData = UIImagePNGRepresentation(cover);
    content->webpageUrl = detailModel->share_url;
    if (index == 0 || index == 3) {
        content->title = format("%@的配音作品《%@》", name, detailModel->course_title);
        content->desc = std::string("通过「英语Tovimo」录制");
    } else {
        content->desc = format("我分享了%@的配音作品《%@》,快来看看吧", name, detailModel->course_title);
    }
    // The share engine keeps the latest callback for late answers: it holds the screen weakly.
    QMCommonShare::sharedInstance()->shareContent(content, index + 3, guarded(this, [](auto& screen, long status, const std::string&) {
        if (status == 4) return screen.showHUDHintWithText("您的手机不支持分享到该APP");
        if (status == 1) return screen.showHUDHintWithText("分享成功");
        if (status == 0 && screen.detailModel && screen.detailModel->is_share == 1) {
            const QMWorksEndpoints::ShareCountParams params{QMLoginUser::userID().value_or(""), format("%ld", screen.dubbingID()),
                                                            QMLoginUser::authToken().value_or(""),
                                                            QMDeviceIdentity::identifierForVendor()};
            QMWorksEndpoints::workShareCount.send(params, nullptr, nullptr);
        }
    }));
}

// --- reward and the "more" pop-over ---

void QMDubbingCommentViewController::rewardClickedMethod() {
    MobClick::event("dubbingart_reward");
    if (!commentsLoggedIn()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    if (!detailModel) return;
    videoPlayerView->pauseAction();
    // The whole 64-bit id: a reward names the work exactly.
    QMRouter::to<QMWalletRoutes>()->reward(std::to_string(detailModel->dubbingId), detailModel->uid, guarded(this, [](auto& page) {
        if (!page.detailModel) return;
        page.detailModel->rewards = format("%ld", integerValue(Json(page.detailModel->rewards)) + 1);
        page.headerView->setModel(page.detailModel);
        page.headerView->loadReward();
    }));
}

void QMDubbingCommentViewController::reportButtonAction() { showBlackView(); }

void QMDubbingCommentViewController::reportShowButtonClickAction() {
    hideBlackView();
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "举报";
    web->urlString = detailModel ? detailModel->show_report_url : std::string();
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMDubbingCommentViewController::toHomepageButtonClickAction() {
    hideBlackView();
    QMRouter::to<QMAppRoutes>()->backToHomeToIndex(0);
}

// ---------------------------------------------------------------------------------------------
// Writing comments

void QMDubbingCommentViewController::comment() {
    if (!messageActionView) {
        showTapToHideKeyboardView();
        return;
    }
    UIView::animateWithDuration(0.2, 0, UIViewAnimationOptionCurveLinear, guarded(this, [](auto& screen) {
        screen.messageActionView->setHidden(false);
        screen.messageActionView->setAlpha(1);
        screen.messageTextView->becomeFirstResponder();
    }), guarded(this, [](auto& screen, bool) { screen.showTapToHideKeyboardView(); }));
}

void QMDubbingCommentViewController::KeyboardDidChangeFrameNotification(const NSNotification& note) {
    const CGRect end = UIKeyboard::frameFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey);
    if (end.size.height >= 216 && end.origin.y < UIScreen::mainScreen()->bounds().size.height && messageActionView)
        messageActionView->setFrame({0, view()->bounds().size.height - kCommentBarHeight - end.size.height, commentsScreenWidth(), 266});
}

void QMDubbingCommentViewController::keyboardDidShow() {
    if (voiceButton && !voiceButton->isSelected()) voiceButton->setSelected(true);
    if (faceActionButton && !faceActionButton->isSelected()) faceActionButton->setSelected(true);
}

bool QMDubbingCommentViewController::textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string& text) {
    const auto mode = UIKeyboard::currentInputMode();
    if (!mode || mode->primaryLanguage.empty() || mode->primaryLanguage == "emoji") {
        showHUDHintWithText("不支持系统表情哦!");
        return false;
    }
    if (text == "\n") {
        if (messageTextView) messageTextView->resignFirstResponder();
        sendComment(std::nullopt);
        return false;
    }
    return true;
}

void QMDubbingCommentViewController::UITextViewDidChangeNotification() {
    if (!messageTextView) return;
    const std::u16string text = Utf16::toUtf16(messageTextView->text());
    if (long(text.size()) <= kCommentMaxLength) return;
    // Cut at 248 units without splitting a surrogate pair.
    std::size_t cut = std::size_t(kCommentMaxLength);
    if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
    const std::string kept = Utf16::fromUtf16(text.substr(0, cut));
    showHUDHintWithText("评论已经达到最大字数248字的限制哦!");
    dispatch_async(dispatch_get_main_queue(), guarded(this, [kept](auto& screen) {
        if (screen.messageTextView) screen.messageTextView->setTextAndUpdate(kept);
    }));
}

std::shared_ptr<QMDubbingCommentModel> QMDubbingCommentViewController::parentOf(const std::shared_ptr<QMDubbingCommentModel>& reply) const {
    for (const auto& c : commentModels) {
        if (c == reply) return c;
        for (const auto& r : c->commentReply)
            if (r == reply) return c;
    }
    return nullptr;
}

void QMDubbingCommentViewController::sendComment(const std::optional<std::string>& audio) {
    hideTapToHideKeyboardView();
    if (!audio) startProgressHUDWithText("发送评论中...");
    if (!detailModel) {
        // The work has not loaded (or failed to): there is nothing to comment on yet. The busy
        // HUD goes, the input closes and keeps what was typed for the next try.
        stopProgressHUD();
        const std::string typed = messageTextView ? messageTextView->text() : std::string();
        didClickHideKeyboardView(nullptr);
        if (messageTextView) messageTextView->setTextAndUpdate(typed);
        showHUDHintWithText("评论失败,请检查网络!");
        return;
    }
    const std::optional<std::string> text = audio ? std::nullopt : std::optional<std::string>(messageTextView ? messageTextView->text() : "");
    const std::optional<std::string> length = audio ? std::optional<std::string>(audioRecord ? audioRecord->mediaLenth : "") : std::nullopt;
    auto answered = selectedCommentModel;
    // The comment that holds the answered line, by identity.
    auto parent = answered ? parentOf(answered) : nullptr;
    auto keep = self<QMDubbingCommentViewController>();
    auto onSuccess = [keep, answered, parent](const QMReply<QMRawData>& reply) {
        auto& screen = *keep;
        screen.stopProgressHUD();
        const auto& msg = reply.msg;
        Json dict = reply.json();
        if (!reply.ok() || !dict.is_object()) {
            screen.showHUDHintWithText(msg && !msg->empty() ? *msg : std::string("评论失败,请检查网络!"));
            return;
        }
        screen.emptyComment = false;
        screen.showHUDHintWithText(msg && !msg->empty() ? *msg : std::string("评论成功!"));
        if (!dict.contains("show_time")) dict["show_time"] = std::to_string(long(Clock::now()));
        auto added = QMDubbingCommentModel::initWithJSONDictionary(dict);
        if (!added) return;
        added->dubbingRank = QMLoginUser::peiyinRank().value_or("");
        if (!answered) return screen.applyCommentAdded(added, nullptr);
        // The comment that holds the answered line now: the one found when sending while it is
        // still listed, else wherever the line is now; gone, the list loads again from the top.
        const auto& list = screen.commentModels;
        auto holder = parent && std::find(list.begin(), list.end(), parent) != list.end() ? parent : screen.parentOf(answered);
        if (!holder) return screen.queryDubbingCommentsWithStart(0);
        screen.applyCommentAdded(added, holder);
    };
    auto onFailure = [keep](const QMNetReply&) {
        keep->stopProgressHUD();
        keep->showHUDHintWithText("评论失败,请检查网络!");
    };
    if (answered) {
        QMShowDubbingDetailService::replyCommentWithCommentId(std::to_string(answered->commentId), detailModel->uid, dubbingID_, text, audio,
                                                              length, onSuccess, onFailure);
    } else {
        QMShowDubbingDetailService::addCommentWithShowId(std::to_string(detailModel->dubbingId), detailModel->uid, text, audio, length,
                                                         onSuccess, onFailure);
    }
    didClickHideKeyboardView(nullptr);
}

void QMDubbingCommentViewController::applyCommentAdded(const std::shared_ptr<QMDubbingCommentModel>& added,
                                                       const std::shared_ptr<QMDubbingCommentModel>& parent) {
    if (parent) {
        // A reply goes under the comment that holds the answered line.
        auto it = std::find(commentModels.begin(), commentModels.end(), parent);
        if (it == commentModels.end()) return;
        parent->commentReply.push_back(added);
        parent->replyContentSize.height += added->contentSize.height;
        tableView->reloadData();
        tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(long(it - commentModels.begin()), 0), UITableViewScrollPosition::Bottom, false);
        return;
    }
    if (detailModel) detailModel->comments += 1;
    setCommentCountText();
    start += 1;
    commentModels.insert(commentModels.begin(), added);
    tableView->reloadData();
    if (!commentModels.empty()) tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
}

void QMDubbingCommentViewController::sendAudioComment() {
    const std::string day = NSDateFormatter::format(Clock::now(), "yyyy-MM-dd");
    const std::string name = format("AudioComment%ldu%@.aac", long(Clock::now()), QMLoginUser::userID().value_or(""));
    const std::string key = format("%@_%@", day, name);
    startProgressHUDWithText("发送评论中...");
    auto keep = self<QMDubbingCommentViewController>();
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(audioRecord->tmpFileUrl, key, QMLoginUser::uploadToken().value_or(""), nullptr,
        [keep](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
            auto& screen = *keep;
            if (!info || !info->isOK() || !resp.is_object()) {
                screen.stopProgressHUD();
                screen.showHUDHintWithText("评论失败,请检查网络!");
                return;
            }
            screen.videoPlayerView->playAction();
            screen.sendComment(jsonText(resp, 2));
        });
}

void QMDubbingCommentViewController::deleteComment(const std::shared_ptr<QMDubbingCommentModel>& comment) {
    if (!comment || !detailModel) return;
    startProgressHUDWithText("删除评论中...");
    auto keep = self<QMDubbingCommentViewController>();
    QMShowDubbingDetailService::deleteCommentWithCommentId(std::to_string(comment->commentId), std::to_string(detailModel->dubbingId),
        [keep, comment](const QMReply<QMRawData>& reply) {
            auto& screen = *keep;
            screen.stopProgressHUD();
            const auto& msg = reply.msg;
            if (reply.ok()) {
                screen.showHUDHintWithText(msg && !msg->empty() ? *msg : std::string("成功删除评论"));
                if (!comment->commentToNickname.empty()) {
                    // A reply leaves the comment that holds it, found by identity.
                    if (auto parent = screen.parentOf(comment); parent && parent != comment) {
                        auto& replies = parent->commentReply;
                        replies.erase(std::remove(replies.begin(), replies.end(), comment), replies.end());
                        parent->replyContentSize.height -= comment->contentSize.height;
                    } else {
                        screen.queryDubbingCommentsWithStart(0);
                    }
                } else {
                    auto& list = screen.commentModels;
                    if (std::find(list.begin(), list.end(), comment) != list.end()) {
                        list.erase(std::remove(list.begin(), list.end(), comment), list.end());
                        if (screen.detailModel) screen.detailModel->comments -= 1;
                        screen.setCommentCountText();
                    }
                }
            } else {
                screen.showHUDHintWithText(msg && !msg->empty() ? *msg : std::string("删除失败,请检查网络!"));
            }
            screen.tableView->reloadData();
        },
        [keep](const QMNetReply&) {
            keep->stopProgressHUD();
            keep->showHUDHintWithText("删除失败,请检查网络!");
        });
}

// ---------------------------------------------------------------------------------------------
// Saving to the album, groups, recommending

void QMDubbingCommentViewController::saveFailed(const std::string& text) {
    saving_ = false;
    stopProgressHUD();
    showHUDHintWithText(text);
}

void QMDubbingCommentViewController::downVideoToAlbum() {
    if (!detailModel || saving_) return;   // one save at a time: the watermark writer takes one video
    const std::string folder = diskManager->cacheDirectory;
    auto files = NSFileManager::defaultManager();
    for (const char* name : {"mergerVideo.mp4", "dubbingAudio.aac", "dubbingAudio.mp4"}) files->removeItemAtPath(folder + "/" + name);
    updateHUDgrogress(ProgressHUDMode::Determinate, "正在下载...");
    saving_ = true;
    auto keep = self<QMDubbingCommentViewController>();
    auto loader = FileDownLoad::sharedInstance();
    // A failed download reports its failure through the progress alone (its completion never
    // comes): the save ends there with the HUD stopped.
    auto progressFor = [keep](double scale, double offset) {
        return [keep, scale, offset](const std::string& status, float p) {
            if (status == kFileDownLoadFailed) return keep->saveFailed("下载失败");
            keep->updateMyProgressTask(std::min(scale * double(p) + offset, 0.95));
        };
    };
    if (!detailModel->video.empty()) {
        const std::string target = folder + "/mergerVideo.mp4";
        loader->downloadFileFrom(detailModel->video + "?attname=", target, progressFor(0.9, 0), [keep, target](std::shared_ptr<const Json>) {
            if (!NSFileManager::defaultManager()->fileExistsAtPath(target)) return keep->saveFailed("下载失败");
            keep->writeToAlbum(target);
        });
        return;
    }
    const std::string audio = folder + "/dubbingAudio.aac", video = folder + "/dubbingAudio.mp4";
    const std::string courseVideo = detailModel->courseVideo + "?attname=";
    loader->downloadFileFrom(detailModel->audio, audio, progressFor(0.2, 0), [keep, loader, audio, video, courseVideo, progressFor](std::shared_ptr<const Json>) {
        if (!NSFileManager::defaultManager()->fileExistsAtPath(audio)) return keep->saveFailed("下载失败");
        loader->downloadFileFrom(courseVideo, video, progressFor(0.9, 0.2), [keep, audio, video](std::shared_ptr<const Json>) {
            if (!NSFileManager::defaultManager()->fileExistsAtPath(video)) return keep->saveFailed("下载失败");
            keep->mergeVideoAndAudio(video, audio);
        });
    });
}

void QMDubbingCommentViewController::mergeVideoAndAudio(const std::string& video, const std::string& audio) {
    updateMyProgressTask(0.95);
    auto files = NSFileManager::defaultManager();
    if (!files->fileExistsAtPath(video) || !files->fileExistsAtPath(audio)) return saveFailed("保存失败");
    const std::string target = diskManager->cacheDirectory + "/mergerVideo.mp4";
    auto keep = self<QMDubbingCommentViewController>();
    QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(AVURLAsset::URLAssetWithURL(video), audio, target,
        [keep, target](bool success) {
            if (!success) return keep->saveFailed("保存失败");
            keep->writeToAlbum(target);
        });
}

void QMDubbingCommentViewController::writeToAlbum(const std::string& path) {
    if (!detailModel) return;
    const std::string output = diskManager->cacheDirectory + "/wartermergerVideo.mp4";
    const std::string name = detailModel->nickname.empty() ? std::string("学口语就上英语Tovimo") : detailModel->nickname;
    const CGSize size = videoPlayerView->bounds().size;
    auto mark = QMCommonTool::addWaretMark(format("配音·%@", name), detailModel->avatar, {size.width * 2, size.height * 2});
    // The writer's thread keeps its completion a little after calling it: the screen moves on to
    // the main queue, so the thread never holds the last reference.
    auto keep = self<QMDubbingCommentViewController>();
    QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(path, output, mark, [keep, output](const std::optional<NSError>& error) mutable {
        dispatch_async(dispatch_get_main_queue(), [keep = std::move(keep), output, error] {
            if (error) return keep->saveFailed("保存失败");
            std::make_shared<ALAssetsLibrary>()->writeVideoAtPathToSavedPhotosAlbum(output, [keep, output](const std::string&, const std::optional<NSError>& albumError) {
                if (albumError) {
                    Log::info("Save video fail:%@", albumError->localizedDescription);
                    return keep->saveFailed("保存失败");
                }
                NSFileManager::defaultManager()->removeItemAtPath(output);
                Log::info("Save video succeed.");
                dispatch_async(dispatch_get_main_queue(), [keep] {
                    keep->updateMyProgressTask(1);
                    keep->saving_ = false;
                    keep->stopProgressHUD();
                    keep->showHUDHintWithText("已保存至系统相册");
                });
            });
        });
    });
}

void QMDubbingCommentViewController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMDubbingCommentViewController>()});
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

void QMDubbingCommentViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                             const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group || !detailModel) return;
    auto message = QMMessageBaseModel::groupCard(*group, 3);
    auto& im = *message->imMessage;
    im.dataUrl = detailModel->pic;
    im.dataId = std::to_string(detailModel->dubbingId);
    im.dataName = isOwnWork() ? std::string("我分享了我配音的作品,求点评 !")
                              : format("我分享了%@配音的《%@》,向大神致敬 !", detailModel->nickname, detailModel->course_title);
    im.content = format("%@的配音作品《%@》", detailModel->nickname, detailModel->course_title);
    QMIMManager::shareManager()->sendMessage(message->imMessage, 3, [](long, long, const std::string&) {});
    showHUDHintWithText("分享成功");
}

void QMDubbingCommentViewController::recommendDubbingToBestShow() {
    QMWorksEndpoints::workRecommend.send(
        QMWorksEndpoints::ShowParams{std::to_string(dubbingID_)},
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            screen.showHUDHintWithText(reply.ok() ? std::string("推荐成功") : reply.msg.value_or(""));
        }),
        guarded(this, [](auto& screen, const QMNetReply&) { screen.showHUDHintWithText("推荐失败"); }));
}
