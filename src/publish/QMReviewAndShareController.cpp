#include "src/publish/QMReviewAndShareController.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/api/QMGroupWorkShare.h"
#include "src/publish/QMReviewShareScoreView.h"
#include "src/publish/QMShareCollectionViewCell.h"
#include "src/publish/QMShareViewController.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

namespace {

const char* const kReviewShareCellId = "QMShareCollectionViewCell";
const char* const kDubbingUploadedNotification = "QMUserDubbingDidUploadSuccessNotification";
const char* const kFinishedOneTaskNotification = "finishedOneTask";
const char* const kShareEvent = "coursedetail_previewcompose_share";
constexpr double kVideoAspect = 1.777777777;
constexpr double kBottomBarHeight = 50;
constexpr double kGridItemSide = 70;
constexpr double kGridLineSpacing = 10;
constexpr double kNoScoreContentTop = 200;
constexpr long kClockInZoneSeconds = 28800;   // the clock-in day is China's

// One target of the grid: title, icon, target type, share channel of the facade (-1: none)
// and the analytics word.
struct ReviewShareTarget {
    const char* title;
    const char* icon;
    std::uint64_t type;
    long channel;
    const char* analytics;
};
constexpr ReviewShareTarget kReviewShareTargets[] = {
    {"朋友圈", "share_icon_pengyouqun", 0, 4, "friendgroup"},
    {"微信", "share_icon_weixin", 2, 3, "wechat"},
    {"新浪微博", "share_icon_weico", 1, 5, "weibo"},
    {"QQ", "share_icon_QQ", 3, 6, "QQ"},
    {"QQ空间", "share_icon_QQspace", 4, 7, "QQqzone"},
    {"小组", "share_icon_group", 5, -1, "Sharetogruop"},
};

const ReviewShareTarget* targetOfType(std::uint64_t type) {
    for (const auto& target : kReviewShareTargets)
        if (target.type == type) return &target;
    return nullptr;
}

std::shared_ptr<UIView> reviewLine(const std::shared_ptr<UIView>& parent) {
    auto line = std::make_shared<UIView>();
    line->setBackgroundColor(UIColor::colorWithWhite(0.88, 1));
    parent->addSubview(line);
    return line;
}

}  // namespace

QMReviewAndShareController::QMReviewAndShareController(QMDubbingSession session)
    : session(std::move(session)), publisher(std::make_shared<QMDubbingPublisher>()) {
    needShowScore = this->session.dubbingModel && this->session.dubbingModel->canEvaluate > 0;
}

QMReviewAndShareController::~QMReviewAndShareController() = default;

bool QMReviewAndShareController::upLoading() const { return publisher->upLoading; }
bool QMReviewAndShareController::upLoaded() const { return publisher->upLoaded; }

// ---------------------------------------------------------------- loading

void QMReviewAndShareController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    edgesForExtendedLayout = UIRectEdgeAll;
    css = QMStyleSheet::currentStyleSheet();
    lastRow = currentRow = 0;
    selectType = 0;
    const long stored = NSUserDefaults::standardUserDefaults()->integerForKey(kShareSelectTypeKey);
    selectType = stored == -1 ? 0 : std::uint64_t(stored);
    createshareArray();

    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    view()->setBackgroundColor(UIColor::whiteColor());
    backScrollView = std::make_shared<UIScrollView>(view()->bounds());
    markView(*backScrollView, QMReviewIds::scroll);
    backScrollView->setContentSize({screen.width, view()->bounds().size.height + 40});
    backScrollView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(backScrollView);

    playVideoView = std::make_shared<UIView>();
    playVideoView->setBackgroundColor(UIColor::blackColor());
    backScrollView->addSubview(playVideoView);
    videoImageView = std::make_shared<UIImageView>();
    videoImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    videoImageView->setClipsToBounds(true);
    playVideoView->addSubview(videoImageView);

    headImageView = std::make_shared<UIImageView>();
    markView(*headImageView, QMReviewIds::header);
    headImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    headImageView->setImage(UIImage::imageNamed("share_head_success"));
    backScrollView->addSubview(headImageView);
    commentLabel = std::make_shared<UILabel>();
    markView(*commentLabel, QMReviewIds::comment);
    commentLabel->setTextAlignment(NSTextAlignment::Center);
    commentLabel->setFont(css->fontOfH3);
    commentLabel->setTextColor(css->color_1);
    commentLabel->setText("恭喜配音完成");
    backScrollView->addSubview(commentLabel);

    shareTitleLabel = std::make_shared<UILabel>();
    shareTitleLabel->setTextAlignment(NSTextAlignment::Center);
    shareTitleLabel->setFont(css->fontOfH3);
    shareTitleLabel->setTextColor(css->color_1);
    shareTitleLabel->setText(session.dubbingModel ? format("《%@》", session.dubbingModel->couserTitle) : std::string());
    backScrollView->addSubview(shareTitleLabel);
    line3 = reviewLine(backScrollView);
    lineview1 = reviewLine(backScrollView);
    markView(*lineview1, QMReviewIds::upperLine);
    lineview2 = reviewLine(backScrollView);
    markView(*lineview2, QMReviewIds::lowerLine);
    shareTitleImageView = std::make_shared<UIImageView>();
    markView(*shareTitleImageView, QMReviewIds::shareTitleImage);
    shareTitleImageView->setImage(UIImage::imageNamed("share_icon_prompt"));
    shareTitleImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    backScrollView->addSubview(shareTitleImageView);
    shareLabel = std::make_shared<UILabel>();
    markView(*shareLabel, QMReviewIds::shareLabel);
    shareLabel->setTextAlignment(NSTextAlignment::Center);
    shareLabel->setFont(css->fontOfH4);
    shareLabel->setTextColor(css->color_4);
    shareLabel->setText("发布后同步分享到");
    backScrollView->addSubview(shareLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    shareCollectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    markView(*shareCollectionView, QMReviewIds::shareGrid);
    shareCollectionView->setBackgroundColor(UIColor::whiteColor());
    shareCollectionView->registerClass<QMShareCollectionViewCell>(kReviewShareCellId);
    shareCollectionView->setScrollEnabled(false);
    intCollectionViewWidth = screen.width - 40;
    shareCollectionView->setDataSourceAndDelegate(self<QMReviewAndShareController>());
    backScrollView->addSubview(shareCollectionView);
    line4 = reviewLine(backScrollView);

    advert = QMRouter::to<QMAdsRoutes>()->topAdvert(self<QMReviewAndShareController>());
    if (advert) {
        advert->view()->setFrame({0, 20, screen.width, 70});
        view()->addSubview(advert->view());
    }

    ReviewVideoPlay();

    bottomView = std::make_shared<UIView>();
    markView(*bottomView, QMReviewIds::bottomBar);
    bottomView->setBackgroundColor(css->color_7);
    view()->addSubview(bottomView);
    saveLocalButton = createSaveLocalButton({0, 1, 120, 49});
    bottomView->addSubview(saveLocalButton);
    publishButton = createSendAndShareButton({120, 1, screen.width - 120, 49});
    markView(*publishButton, QMReviewIds::publishButton);
    bottomView->addSubview(publishButton);

    setLeftBarButtonItemWithVideo();
    shareDubbingLink();

    // A group task or a contest entry goes to its group chat or contest, not to a target.
    if (isGroupTask() || isContestEntry()) {
        for (const auto& hidden : std::initializer_list<std::shared_ptr<UIView>>{shareCollectionView, lineview1, lineview2,
                                                                                 shareTitleImageView, shareLabel})
            hidden->setHidden(true);
    }

    scoreView = std::make_shared<QMReviewShareScoreView>();
    markView(*scoreView, QMReviewIds::scorePanel);
    backScrollView->addSubview(scoreView);

    handToPublisher(session);
    publisher->setDelegate(self<QMReviewAndShareController>());
}

void QMReviewAndShareController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect bounds = view()->bounds();
    const double width = bounds.size.width;
    backScrollView->setFrame({0, 0, width, bounds.size.height - kBottomBarHeight});
    const double videoHeight = width / kVideoAspect;
    playVideoView->setFrame({0, 0, width, videoHeight});
    videoImageView->setFrame(playVideoView->bounds());
    if (qmVideoplayerView && qmVideoplayerView->superview() == playVideoView)
        qmVideoplayerView->setFrame({0, 0, width, videoHeight});

    headImageView->setFrame({(width - imageWith) / 2, videoHeight + 15, imageWith, imageHeight});
    commentLabel->setFrame({0, CGRectGetMaxY(headImageView->frame()) + 8, width, 22});
    // The score panel lies over the header picture, a little taller, across the screen.
    const CGRect head = headImageView->frame();
    scoreView->setFrame({CGRectGetMidX(head) - width / 2, head.origin.y, width, head.size.height + 50});

    const double contentTop = videoHeight + contectViewToTop;
    line3->setFrame({20, contentTop - 8, width - 40, 0.5});
    shareTitleLabel->setFrame({20, contentTop, width - 40, 22});
    // Tight enough that on a 375-point phone the whole grid, names included, shows above the
    // button bar before any scrolling, with the score panel or without it.
    const double rowTop = CGRectGetMaxY(shareTitleLabel->frame()) + 8;
    const double labelWidth = 130;
    shareTitleImageView->setFrame({(width - labelWidth) / 2 - 18, rowTop + 3, 14, 14});
    shareLabel->setFrame({(width - labelWidth) / 2, rowTop, labelWidth, 20});
    lineview1->setFrame({20, rowTop + 10, std::max(0.0, (width - labelWidth) / 2 - 44), 0.5});
    lineview2->setFrame({(width + labelWidth) / 2 + 24, rowTop + 10, std::max(0.0, (width - labelWidth) / 2 - 44), 0.5});
    const double gridHeight = 2 * kGridItemSide + kGridLineSpacing;
    shareCollectionView->setFrame({20, rowTop + 20 + heightFromShare, intCollectionViewWidth, gridHeight});
    // The content ends with the share grid: it scrolls up from under the button bar.
    backScrollView->setContentSize({width, std::max(backScrollView->bounds().size.height,
                                                    CGRectGetMaxY(shareCollectionView->frame()) + 15)});
    line4->setFrame({0, bounds.size.height - kBottomBarHeight - 0.5, width, 0.5});
    bottomView->setFrame({0, bounds.size.height - kBottomBarHeight, width, kBottomBarHeight});
    if (publishButton) publishButton->setFrame({120, 1, width - 120, 49});
}

void QMReviewAndShareController::createshareArray() {
    shareArray.clear();
    for (const auto& target : kReviewShareTargets) {
        auto item = std::make_shared<QMReViewShareModel>();
        item->shareTitle = target.title;
        item->iconName = target.icon;
        item->shareImage = UIImage::imageNamed(std::string(target.icon) + "_gray");
        item->shareType = target.type;
        shareArray.push_back(item);
    }
}

std::shared_ptr<UIButton> QMReviewAndShareController::createSaveLocalButton(CGRect frame) {
    auto button = std::make_shared<QMDirectionButton>(frame);
    button->setLayoutDirection(QMDirectionButton::ImageLeftOfTitle);
    button->setBetweenSpace(5);
    button->setImage(UIImage::imageNamed("share_icon_keep"), UIControlStateNormal);
    button->setTitle("存本地", UIControlStateNormal);
    button->titleLabel()->setFont(css->fontOfH2);
    button->setTitleColor(css->color_3, UIControlStateNormal);
    button->setBackgroundColor(UIColor::whiteColor());
    button->addAction(guarded(this, [](auto& screen) { screen.saveLocal(); }), UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<UIButton> QMReviewAndShareController::createSendAndShareButton(CGRect frame) {
    auto button = std::make_shared<QMDirectionButton>(frame);
    button->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
    button->setBetweenSpace(5);
    button->setImage(UIImage::imageNamed("share_icon_skip"), UIControlStateNormal);
    button->setBackgroundColor(css->color_1);
    button->titleLabel()->setFont(css->fontOfBoldH1);
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    const std::string title = isGroupTask() ? "发布并完成任务" : isContestEntry() ? "发布并提交作品" : "发布并分享";
    button->setTitle(title, UIControlStateNormal);
    button->addAction(guarded(this, [](auto& screen) { screen.shareUplaod(); }), UIControlEventTouchUpInside);
    return button;
}

// ---------------------------------------------------------------- playback

void QMReviewAndShareController::takePlayer() {
    qmVideoplayerView = QMVideoPlayerView::sharedInstance();
    qmVideoplayerView->removeFromSuperview();
    playVideoView->addSubview(qmVideoplayerView);
    const double width = UIScreen::mainScreen()->bounds().size.width;
    qmVideoplayerView->setFrame({0, 0, width, width / kVideoAspect});
    qmVideoplayerView->setSuperController(sharedAs<UIViewController>());
    qmVideoplayerView->resetVideoStauts();
    const auto nickname = QMLoginUser::nickname();
    const std::string name = nickname && !nickname->empty() ? *nickname : std::string("学口语就上英语Tovimo");
    const CGSize playerSize = qmVideoplayerView->frame().size;
    qmVideoplayerView->setNewWaterMarkView(
        QMCommonTool::addWaretMark(format("配音·%@", name), QMLoginUser::avatar(), {playerSize.width, playerSize.height - 35}));
    qmVideoplayerView->setBackgroundColor(UIColor::blackColor());
}

void QMReviewAndShareController::ReviewVideoPlay() {
    takePlayer();
    if (session.dubbingModel) qmVideoplayerView->setSourceFilePathSring(session.dubbingModel->mergeVideoSavePath);
}

void QMReviewAndShareController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto window = view()->window()) window->setTintColor(UIColor::whiteColor());
    // A transparent bar over the video: its back button returns to the recording screen.
    setClearNavigationBar(true);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    setTitle("");
    takePlayer();
    if (needShowScore && session.dubbingModel) {
        // The bars are filled to their width at this moment: lay the panel out first.
        view()->layoutIfNeeded();
        scoreView->setHidden(false);
        scoreView->setTotalScore(session.dubbingModel->totalScore, session.dubbingModel->accuracyScore, session.dubbingModel->integrityScore,
                                 session.dubbingModel->fluencyScore);
    } else {
        scoreView->setHidden(true);
        contectViewToTop = kNoScoreContentTop;
        view()->setNeedsLayout();
    }
}

void QMReviewAndShareController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    scoreView->judgeRotateImageView();
    if (qmVideoplayerView) qmVideoplayerView->playAction();
}

void QMReviewAndShareController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (qmVideoplayerView) {
        qmVideoplayerView->pauseAction();
        qmVideoplayerView->removeFromSuperview();
    }
    setNavgationbarBackGray();
    setNavgationbarTitleColorToDefault();
    setClearNavigationBar(false);
}

// ---------------------------------------------------------------- share grid

NSInteger QMReviewAndShareController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(shareArray.size());
}

std::shared_ptr<UICollectionViewCell> QMReviewAndShareController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                      const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMShareCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kReviewShareCellId, ip));
    const auto& item = shareArray.at(std::size_t(ip.item()));
    cell->headLabel->setText(item->shareTitle);
    if (item->shareType == selectType) {
        cell->shareImageView->setImage(UIImage::imageNamed(item->iconName));
        currentRow = ip.item();
    } else {
        cell->shareImageView->setImage(item->shareImage);
    }
    return cell;
}

void QMReviewAndShareController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    chooseShareTarget(ip.item());
}

void QMReviewAndShareController::chooseShareTarget(long long row) {
    if (row < 0 || std::size_t(row) >= shareArray.size()) return;
    currentRow = row;
    const std::uint64_t tapped = shareArray[std::size_t(row)]->shareType;
    selectType = tapped == selectType ? kNoTarget : tapped;
    lastRow = currentRow;
    shareCollectionView->reloadData();
}

std::optional<CGSize> QMReviewAndShareController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                            UICollectionViewLayout&,
                                                                                            const NSIndexPath&) {
    return CGSize{kGridItemSide, kGridItemSide};
}

std::optional<UIEdgeInsets> QMReviewAndShareController::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                                  UICollectionViewLayout&,
                                                                                                  NSInteger) {
    return UIEdgeInsets{0, 0, 0, 0};
}

std::optional<CGFloat> QMReviewAndShareController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                                          UICollectionViewLayout&,
                                                                                                          NSInteger) {
    return kGridLineSpacing;
}

std::optional<CGFloat> QMReviewAndShareController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return (UIScreen::mainScreen()->bounds().size.width - 20 - 280) / 3 - 1;
}

// ---------------------------------------------------------------- share content

void QMReviewAndShareController::shareDubbingLink() {
    if (!shareImageView) shareImageView = std::make_shared<UIImageView>(CGRect{0, 0, 100, 100});
    const std::string picture = session.dubbingModel ? session.dubbingModel->couserPic : std::string();
    if (picture.empty()) {
        shareImageView->setImage(UIImage::imageNamed("appLogo"));
    } else {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(shareImageView, picture, UIImage::imageNamed("default_avatar"), nullptr);
    }
    const std::string nickname = QMLoginUser::nickname().value_or("");
    const std::string courseTitle = session.dubbingModel ? session.dubbingModel->couserTitle : std::string();
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->desc = format("我分享了%@配音的《%@》视频", nickname, courseTitle);
    content->title = std::string("#为电影配音学英语#");
    content->webpageUrl = uploadModel ? uploadModel->showShareUrl : std::string();
    content->commentStr = "发布成功";
    content->thumbnailData = UIImagePNGRepresentation(shareImageView->image());
    shareContent = content;
}

// ---------------------------------------------------------------- save locally

void QMReviewAndShareController::saveLocal() {
    MobClick::event("coursedetail_previewcompose", {{"P", "Save"}});
    if (!session.dubbingModel) return;
    const std::string courseId = session.dubbingModel->couserDubbingId;
    QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId(courseId);
    auto record = std::make_shared<QMMyUnpublishedDubbingModel>();
    record->courseId = courseId;
    record->finishedFileName = session.dubbingModel->mergeVideoName;
    if (session.draft) {
        record->md5Number = session.draft->md5Number;
        record->aacAudioFile = session.draft->aacAutoFile;
    }
    auto manager = QMUnpublishDubbingUploadManager::sharedInstace();
    manager->deleteAllFilesExceptMp4(record);
    manager->deleteCacheFiles(record);
    deleteTempCafFile();

    auto dubbings = QMRouter::to<QMStudioRoutes>()->keptDubbings(courseId);
    auto nav = navigationController();
    if (dubbings && nav) nav->pushViewController(dubbings, true);
}

void QMReviewAndShareController::deleteTempCafFile() {
    if (session.dubbingModel) QMDubbingPublisher::deleteTempCafFile(session.dubbingModel->couserDubbingId);
}

// ---------------------------------------------------------------- publishing

void QMReviewAndShareController::handToPublisher(const QMDubbingSession& session) {
    publisher->preparePublishing(session, longitude, latitude);
}

void QMReviewAndShareController::shareUplaod() {
    handToPublisher(session);
    publisher->shareUplaod();
}

bool QMReviewAndShareController::publisherScoreBoxSelected() {
    return scoreView && scoreView->selectButton && scoreView->selectButton->isSelected();
}

void QMReviewAndShareController::publisherRebuildShareContent() { shareDubbingLink(); }

void QMReviewAndShareController::publisherShowHint(const std::string& text) { showHUDHintWithText(text); }

void QMReviewAndShareController::publisherShowAlert(const std::string& title, const std::string& message) {
    std::make_shared<UIAlertView>(title, message, nullptr, std::string("取消"))->show();
}

void QMReviewAndShareController::publisherStartUploadProgress() { updateHUDgrogress(ProgressHUDMode::Determinate, "正在上传"); }

void QMReviewAndShareController::publisherUploadProgress(double fraction) { updateMyProgressTask(fraction); }

void QMReviewAndShareController::publisherStopProgress() { stopProgressHUD(); }

void QMReviewAndShareController::publisherStartBusy() { startProgressHUD(); }

void QMReviewAndShareController::publisherNeedsLogin() {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMReviewAndShareController>());
}

void QMReviewAndShareController::publisherDidPublish(const std::shared_ptr<QMShowUploadModel>& model) {
    uploadModel = model;
    if (shareContent && model) shareContent->webpageUrl = model->showShareUrl;
    showShareView();
}

void QMReviewAndShareController::showShareView() {
    NSNotificationCenter::defaultCenter().post(kDubbingUploadedNotification);
    showHUDHintWithText(needShowClockInSuccess() ? "恭喜你完成今天的打卡" : "上传成功!");
    publisher->upLoaded = true;
    // The next step holds the screen until it runs, even if the user has left meanwhile.
    auto screen = self<QMReviewAndShareController>();
    dispatch_after(kAfterPublishDelay, dispatch_get_main_queue(), [screen] { screen->afterPublish(); });
}

void QMReviewAndShareController::afterPublish() {
    if (isGroupTask()) {
        gotoGroupChat();
        return;
    }
    if (isContestEntry()) {
        auto nav = navigationController();
        if (!nav) return;
        for (const auto& screen : nav->viewControllers()) {
            if (std::string(screen->className()) == "QMDubMatchInfoViewController") {
                nav->popToViewController(screen, true);
                return;
            }
        }
        return;
    }
    if (session.dubbingModel && !session.dubbingModel->skipUrl.empty()) {
        auto nav = navigationController();
        if (!nav) return;
        nav->setNavigationBarHidden(false, false);
        auto web = std::make_shared<QMCommonWebViewController>();
        web->urlString = session.dubbingModel->skipUrl;
        web->isVoxcast = true;
        nav->pushViewController(web, true);
        return;
    }
    shareToOtherPage();
    if (selectType != kGroupTarget) backToHomeButtonAction();
}

std::string QMReviewAndShareController::clockInKeyForUser(const std::string& userId) {
    return format("%@_clock_in_finish_alert_key", userId);
}

bool QMReviewAndShareController::needShowClockInSuccess() {
    const std::string today = NSDateFormatter::format(Clock::now(), "yyyy-MM-dd", TimeZone::forSecondsFromGMT(kClockInZoneSeconds));
    const std::string key = clockInKeyForUser(QMLoginUser::userID().value_or(""));
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (defaults->stringForKey(key).value_or("") == today) return false;
    defaults->setObject(Json(today), key);
    defaults->synchronize();
    return true;
}

// ---------------------------------------------------------------- after publishing

void QMReviewAndShareController::shareToOtherPage() {
    if (!shareContent) shareDubbingLink();
    const std::string nickname = QMLoginUser::nickname().value_or("");
    const std::string courseTitle = session.dubbingModel ? session.dubbingModel->couserTitle : std::string();
    shareContent->desc = format("我分享了%@配音的《%@》视频", nickname, courseTitle);
    shareContent->title = std::string("#为电影配音学英语#");
    auto defaults = NSUserDefaults::standardUserDefaults();
    const ReviewShareTarget* target = targetOfType(selectType);
    if (target) {
        MobClick::event(kShareEvent, {{"S", target->analytics}});
        switch (target->type) {
        case 0:
        case 1:
        case 4:
            shareContent->desc = format("我分享了我的第%ld个配音作品《%@》,快来看看吧", long(uploadModel ? uploadModel->shows : 0), courseTitle);
            break;
        case 2:
        case 3:
            shareContent->title = format("我的配音作品《%@》", courseTitle);
            shareContent->desc = std::string("通过「英语Tovimo」录制");
            break;
        case kGroupTarget:
            defaults->setInteger(long(kGroupTarget), kShareSelectTypeKey);
            defaults->synchronize();
            showGroupViewController();
            return;
        default:
            break;
        }
        shareType = int(target->channel);
    }
    defaults->setInteger(selectType == kNoTarget ? -1L : long(selectType), kShareSelectTypeKey);
    defaults->synchronize();
    // Only a known target is shared: a stored type the grid does not have shares nothing.
    if (!target) return;
    std::weak_ptr<QMReviewAndShareController> weak = self<QMReviewAndShareController>();
    QMCommonShare::sharedInstance()->shareContent(shareContent, shareType, [weak](long status, const std::string&) {
        const char* text = status == QMCommonShareResultNotInstalled ? "您的手机不支持分享到该APP"
                           : status == QMCommonShareResultSuccess     ? "分享成功"
                                                                      : nullptr;
        if (!text) return;
        if (auto screen = weak.lock()) screen->showLeavingHint(text);
        else QMRouter::to<QMAppRoutes>()->showWindowHUD(text);
    });
}

void QMReviewAndShareController::showLeavingHint(const std::string& text) {
    // The screen leaves for the home tab right after a share; the window's hint outlives it.
    if (view()->window() == nullptr || navigationController() == nullptr) {
        if (QMRouter::has<QMAppRoutes>()) {
            QMRouter::to<QMAppRoutes>()->showWindowHUD(text);
            return;
        }
    }
    showHUDHintWithText(text);
}

void QMReviewAndShareController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMReviewAndShareController>(), .fromDubbing = true});
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

void QMReviewAndShareController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                          const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    QMGroupWorkShare::send(*group, session.dubbingModel.get(),
                           uploadModel ? std::optional<std::int64_t>(uploadModel->showId) : std::nullopt, true);
    if (QMRouter::has<QMAppRoutes>()) QMRouter::to<QMAppRoutes>()->showWindowHUD("分享成功");
    else showHUDHintWithText("分享成功");
    backToHomeButtonAction();
}

void QMReviewAndShareController::gotoGroupChat() {
    auto nav = navigationController();
    if (!nav) return;
    nav->setNavigationBarHidden(false, false);
    setClearNavigationBar(false);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    const std::string workId = uploadModel ? std::to_string(uploadModel->showId) : std::string();
    const std::string picture = session.dubbingModel ? session.dubbingModel->couserPic : std::string();
    const std::string courseTitle = session.dubbingModel ? session.dubbingModel->couserTitle : std::string();
    const auto stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!*it || !QMRouter::to<QMGroupsRoutes>()->sendWorkToGroupChat(**it, QMGroupWorkMessage{workId, picture, courseTitle})) continue;
        nav->popToViewController(*it, true);
        NSNotificationCenter::defaultCenter().post(kFinishedOneTaskNotification);
    }
}

void QMReviewAndShareController::backToHomeButtonAction() {
    MobClick::event(kShareEvent, {{"S", "backhome"}});
    QMRouter::to<QMAppRoutes>()->backToHomeToIndex(2);
}

void QMReviewAndShareController::lookMyVideoButtonAction() {
    MobClick::event(kShareEvent, {{"S", "checkworks"}});
    if (!uploadModel) return;
    auto work = QMRouter::to<QMWorksRoutes>()->workDetail(long(uploadModel->showId), 0, true);
    if (auto nav = navigationController()) nav->pushViewController(work, true);
}

void QMReviewAndShareController::closeButtonAction() {
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// ---------------------------------------------------------------- advert

void QMReviewAndShareController::topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) {
    if (view) view->setHidden(false);
}

void QMReviewAndShareController::topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) {
    if (view) view->setHidden(true);
}

void QMReviewAndShareController::topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                                        const std::shared_ptr<QMAdvertModel>& model) {
    QMShareViewController::openAdvertPage(*this, url, title, model);
}
