#include "src/works/QMDubbingCommentViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Plist.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "platform/ui/UIControls.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/works/api/QMShowDubbingDetailService.h"
#include "src/works/views/QMDubbingCommentHeaderView.h"
#include "src/works/api/QMWorksEndpoints.h"

namespace {
constexpr double kWorkVideoAspect = 1.777777777;
constexpr double kWorkToolbarHeight = 44;

double workScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
}  // namespace

QMDubbingCommentViewController::~QMDubbingCommentViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// ---------------------------------------------------------------------------------------------
// Creating

void QMDubbingCommentViewController::initControllerWithParameters(const Json& parameters) {
    dubbingID_ = integerValue(jsonAt(parameters, "dubbingArtId"));
}

void QMDubbingCommentViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    QMCommonViewController::initControllerWithRemoteNotificationParameters(parameters);
    const Json& tyid = jsonAt(parameters, "tyid");
    if (!isNull(tyid)) dubbingID_ = integerValue(Json(stringValue(tyid)));
}

void QMDubbingCommentViewController::storeEmoticonTableIfMissing() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (!defaults->objectForKey("FaceMap").is_null()) return;
    const auto path = NSBundle::mainBundle()->pathForResource("_expression_cn", "plist");
    if (!path) return;
    const auto table = Plist::readFile(*path);
    if (!table || !table->is_object()) return;
    defaults->setObject(*table, "FaceMap");
    defaults->synchronize();
}

void QMDubbingCommentViewController::initFace() {
    faceNamesDictionary = Json::object();
    if (const auto path = NSBundle::mainBundle()->pathForResource("_expression_cn", "plist"))
        if (const auto table = Plist::readFile(*path); table && table->is_object()) faceNamesDictionary = *table;
    storeEmoticonTableIfMissing();
}

// ---------------------------------------------------------------------------------------------
// Building the view

void QMDubbingCommentViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    const double width = workScreenWidth();
    diskManager = std::make_shared<QMDiskCacheManager>("downVideoDir");
    // Under all bars: the video shows through the clear navigation bar.
    edgesForExtendedLayout = UIRectEdgeAll;
    setLeftBarButtonItemWithVideo();

    videoPlayerView = QMVideoPlayerView::sharedInstance();
    videoPlayerView->setSuperController(self<UIViewController>());
    videoPlayerView->resetVideoStauts();
    videoPlayerView->setPlayerControlBarBlock(guarded(this, [](auto& screen, bool hidden) {
        if (screen.reportButton) screen.reportButton->setHidden(hidden);
    }));
    videoPlayerView->setShowFullScreen(true);
    videoPlayerView->setTapToHideNavBar(true);

    videoImageViewButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*videoImageViewButton, QMWorkDetailIds::videoButton);
    videoImageViewButton->setBackgroundColor(UIColor::blackColor());
    videoImageViewButton->userInteractionEnabled = true;
    view()->addSubview(videoImageViewButton);
    videoImageViewButton->addSubview(videoPlayerView);

    rightItem = std::make_shared<UIView>(CGRect{0, 0, 44, 44});
    vipLabel = std::make_shared<UILabel>(CGRect{0, 13, 31, 18});
    vipLabel->setText("VIP");
    vipLabel->setFont(css->fontOfH3);
    vipLabel->setBackgroundColor(css->color_11);
    vipLabel->setTextColor(UIColor::whiteColor());
    vipLabel->layer().cornerRadius = 4;
    vipLabel->setClipsToBounds(true);
    vipLabel->setTextAlignment(NSTextAlignment::Center);
    vipLabel->setHidden(true);
    rightItem->addSubview(vipLabel);
    reportButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*reportButton, QMWorkDetailIds::reportButton);
    reportButton->setFrame({0, 0, 44, 44});
    reportButton->setImage(UIImage::imageNamed("my_icon_more"), UIControlStateNormal);
    reportButton->addAction(guarded(this, [](auto& screen) { screen.reportButtonAction(); }), UIControlEventTouchUpInside);
    rightItem->addSubview(reportButton);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightItem));

    view()->setBackgroundColor(UIColor::blackColor());
    initFace();
    commentModels.clear();

    tableView = std::make_shared<UITableView>(UIScreen::mainScreen()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMWorkDetailIds::commentList);
    tableView->setDataSourceAndDelegate(self<QMDubbingCommentViewController>());
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.tableViewFooterDidRereshing(); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);
    tableView->setTableFooterView(std::make_shared<UIView>());

    headerView = QMDubbingCommentHeaderView::create();
    markView(*headerView, QMWorkDetailIds::header);
    headerView->avatarClickBlock = guarded(this, [](auto& screen) {
        if (screen.detailModel) screen.pushToPersonInfo(screen.detailModel->uid);
    });
    headerView->likeClickBlock = guarded(this, [](auto& screen, bool like) { screen.likeWork(like); });
    headerView->rewardClickBlock = guarded(this, [](auto& screen) { screen.rewardClickedMethod(); });
    headerViewFrame = {0, 0, width, 120};
    view()->addSubview(tableView);

    loadCommentsCoutView();
    setupNoCommentView();
    loadBootomToolbar();

    // The input bar and the emoticon panel come a moment later, so the first display is fast.
    auto keep = self<QMDubbingCommentViewController>();
    dispatch_after(1.0, dispatch_get_main_queue(), [keep] {
        keep->loadMessageActionView();
        keep->loadFaceKeyBoardView();
    });

    shareImageView = std::make_shared<UIImageView>(CGRect{0, 0, 1, 1});
    addLoadingViewClickBlock();
    requestDubbingDetail();
    if (detailModel) barHidden();
    setClearNavigationBar(true);

    // The "more" pop-over: report the work, go home.
    blackContentView = std::make_shared<UIView>(CGRect{0, 0, 148, 88});
    auto popButton = [&](const char* image, const char* title, void (QMDubbingCommentViewController::*action)(), double y) {
        auto button = std::make_shared<QMDirectionButton>(CGRect{0, y, 148, 44});
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->setTitle(title, UIControlStateNormal);
        button->titleLabel()->setFont(css->fontOfH2);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        button->addAction(guarded(this, [action](auto& screen) { (screen.*action)(); }), UIControlEventTouchUpInside);
        blackContentView->addSubview(button);
        return button;
    };
    reportShowButton = popButton("other_icon_report", "举报作品", &QMDubbingCommentViewController::reportShowButtonClickAction, 0);
    toHomepageButton = popButton("other_icon_home", "回到首页", &QMDubbingCommentViewController::toHomepageButtonClickAction, 44);
    popTipView = std::make_shared<PopTipView>(blackContentView);
    popTipView->bubbleColor = UIColor::colorWithRed(0x40 / 255.0, 0x45 / 255.0, 0x48 / 255.0, 1);
    popTipView->cornerRadius = 4;
    popTipView->pointerSize = 5;
    popTipView->horizontalPadding = 0;
    popTipView->verticalPadding = 0;
    popTipView->sideMargin = 15;
    popTipView->dismissTapAnywhere = true;
}

void QMDubbingCommentViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect bounds = view()->bounds();
    const double width = landscape_ ? bounds.size.width : workScreenWidth();
    const double videoHeight = landscape_ ? bounds.size.height : width / kWorkVideoAspect;
    videoImageViewButton->setFrame({0, landscape_ ? 0 : videoTop_, width, videoHeight});
    videoPlayerView->setFrame(videoImageViewButton->bounds());
    const double tableTop = CGRectGetMaxY(videoImageViewButton->frame());
    const double tableBottom = bounds.size.height - (landscape_ ? 0 : kWorkToolbarHeight);
    tableView->setFrame({0, tableTop, bounds.size.width, std::max(0.0, tableBottom - tableTop)});
    if (playImageView) playImageView->setCenter(videoImageViewButton->center());
    headerView->setFrame(headerViewFrame);
    tableView->setTableHeaderView(headerView);
}

void QMDubbingCommentViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double) {
    landscape_ = orientation == UIInterfaceOrientation::LandscapeLeft || orientation == UIInterfaceOrientation::LandscapeRight;
    // After a turn the video starts at the view's top, also back in portrait.
    videoTop_ = 0;
    view()->setNeedsLayout();
}

// ---------------------------------------------------------------------------------------------
// Loading the work

void QMDubbingCommentViewController::addLoadingViewClickBlock() {
    loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) {
        // One retry per press, and none while one is under way.
        screen.loadingView->clickButtonBlock = nullptr;
        screen.requestDubbingDetail();
    });
}

void QMDubbingCommentViewController::requestDubbingDetail() {
    if (detailInFlight_) return;
    detailInFlight_ = true;
    loadingView->showAnimated(false, nullptr);
    QMWorksEndpoints::ShowDetailParams parameters{std::nullopt, std::to_string(dubbingID_)};
    if (fromPage == 1 || fromPage == 2) parameters.type = "best_show";
    else if (fromPage == 4) parameters.type = "top_show";
    else if (fromPage == 3) parameters.type = "group_show";
    auto keep = self<QMDubbingCommentViewController>();
    QMShowDubbingDetailService::queryShowDetailWithShowId(parameters,
        [keep](const QMReply<QMDubbingDetailModel>& reply) {
            auto& screen = *keep;
            screen.detailInFlight_ = false;
            auto work = reply.model;
            if (!reply.ok() || !work) {
                const auto& msg = reply.msg;
                screen.showHUDErrorMessage(msg && !msg->empty() ? *msg : std::string("配音数据获取失败,请检查网络!"));
                dispatch_after(1.0, dispatch_get_main_queue(), guarded(&screen, [](auto& again) { again.doBack(); }));
                return;
            }
            screen.barHidden();
            screen.detailModel = work;
            screen.vipLabel->setHidden(!(work->showVIP.value_or(0) != 0));
            UIImageView_WebCache::setImageWithURL(screen.shareImageView, work->pic, UIImage::imageNamed("mainPageDefaultImg"));
            screen.setCommentCountText();
            screen.setTitle(work->course_title);
            screen.videoPlayerView->setVideoTitleStr(work->course_title);
            screen.headerView->setModel(work);
            double height = QMDubbingCommentHeaderView::showsScores(*work) ? 110 : 70;
            if (boolValue(Json(work->needReward))) {
                screen.headerView->loadReward();
                height += 50;
            }
            screen.headerViewFrame = {0, 0, workScreenWidth(), height};
            screen.headerView->setFrame(screen.headerViewFrame);
            screen.tableView->setTableHeaderView(screen.headerView);
            screen.checkSuppoted();
            screen.queryDubbingCommentsWithStart(0);
            screen.hideLoadingView();
            screen.applyPlayback(true);
        },
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.detailInFlight_ = false;
            screen.loadingView->failed();
            screen.addLoadingViewClickBlock();
        }));
}

void QMDubbingCommentViewController::setCommentCountText() {
    commentsCoutLabel->setText(format("评论    (%@)", std::to_string(detailModel ? detailModel->comments : 0)));
}

void QMDubbingCommentViewController::checkSuppoted() {
    MobClick::event("works_interface", {{"click", "thumb"}});
    if (!detailModel) return;
    QMShowDubbingDetailService::checkSupportWithShowId(std::to_string(detailModel->dubbingId),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            const Json& json = reply.json();
            if (reply.ok() && !isNull(json)) screen.headerView->setLikeStatus(boolValue(jsonAt(json, "is_support")));
        }),
        nullptr);
}

void QMDubbingCommentViewController::likeWork(bool like) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    if (!detailModel) return;
    auto keep = self<QMDubbingCommentViewController>();
    QMShowDubbingDetailService::supportDubbingWithShowId(std::to_string(dubbingID_), detailModel->uid, like ? "1" : "0",
        [keep, like](const QMReply<QMRawData>& reply) {
            if (!reply.ok() || !keep->headerView->model) return;
            auto& work = *keep->headerView->model;
            work.supports = format("%ld", integerValue(Json(work.supports)) + (like ? 1 : -1));
            keep->headerView->setLikeStatus(like);
        },
        [keep](const QMNetReply&) { Log::info("didClickAuthorViewSupports error"); });
}

void QMDubbingCommentViewController::barHidden() {
    setClearNavigationBar(true);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    setNavgationbarTitleColorToWhite();
}

void QMDubbingCommentViewController::doBack() {
    if (videoPlayerView && videoPlayerView->isFullScreen()) {
        videoPlayerView->toChangePlayerOritation();
        return;
    }
    if (isBackToHome) {
        QMRouter::to<QMAppRoutes>()->returnToFirstTab();
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMDubbingCommentViewController::pushToPersonInfo(const std::string& uid) {
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

void QMDubbingCommentViewController::showBlackView() {
    if (popTipView->isShowing()) return;
    popTipView->presentPointingAtView(rightItem, view(), true);
}

void QMDubbingCommentViewController::hideBlackView() { popTipView->dismiss(false); }

// ---------------------------------------------------------------------------------------------
// Appearing and disappearing

void QMDubbingCommentViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    isWifi = Reachability::sharedManager()->isReachableViaWiFi();
    isAutoPlay = NSUserDefaults::standardUserDefaults()->boolForKey("VideoAutoPlay");
    videoPlayerView->removeFromSuperview();
    videoImageViewButton->addSubview(videoPlayerView);
    videoPlayerView->setSuperController(self<UIViewController>());
    applyPlayback(false);
    videoPlayerView->setFrame(videoImageViewButton->bounds());
    setClearNavigationBar(true);
}

// The header of the comment list: the count on a white strip.
void QMDubbingCommentViewController::loadCommentsCoutView() {
    const double width = workScreenWidth();
    auto css = QMStyleSheet::currentStyleSheet();
    commentsCoutView = std::make_shared<UIView>(CGRect{0, 0, width, 50});
    commentsCoutView->setBackgroundColor(css->color_9);
    auto strip = std::make_shared<UIView>(CGRect{0, 10, width, 30});
    strip->setBackgroundColor(UIColor::whiteColor());
    commentsCoutView->addSubview(strip);
    commentsCoutLabel = std::make_shared<UILabel>(CGRect{15, 0, width - 30, 30});
    markView(*commentsCoutLabel, QMWorkDetailIds::commentCount);
    commentsCoutLabel->setTextColor(css->color_3);
    commentsCoutLabel->setFont(css->fontOfH2);
    commentsCoutLabel->setBackgroundColor(UIColor::clearColor());
    commentsCoutLabel->setText("评论    (0)");
    strip->addSubview(commentsCoutLabel);
}

// Shown in place of the comments while there are none.
void QMDubbingCommentViewController::setupNoCommentView() {
    const double width = workScreenWidth();
    auto css = QMStyleSheet::currentStyleSheet();
    noCommentView = std::make_shared<UIView>(CGRect{0, 0, width, 120});
    noCommentView->setBackgroundColor(UIColor::whiteColor());
    auto note = std::make_shared<UILabel>(CGRect{0, 0, width, 120});
    note->setTextAlignment(NSTextAlignment::Center);
    note->setText("还没有评论，快来做第一人吧！");
    note->setTextColor(css->color_5);
    note->setFont(css->fontOfH3);
    noCommentView->addSubview(note);
}

// The bar follows the keyboard through its frame changes; nothing more is needed here.
void QMDubbingCommentViewController::keyboardWillHide(const NSNotification&) {}

void QMDubbingCommentViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    auto& center = NSNotificationCenter::defaultCenter();
    auto owner = self<Object>();
    center.addObserver(owner, UIKeyboardWillHideNotification, [this](const NSNotification& note) { keyboardWillHide(note); });
    center.addObserver(owner, UIKeyboardDidShowNotification, [this](const NSNotification&) { keyboardDidShow(); });
    center.addObserver(owner, UIKeyboardDidChangeFrameNotification, [this](const NSNotification& note) { KeyboardDidChangeFrameNotification(note); });
    center.addObserver(owner, UIMenuControllerWillHideMenuNotification, [this](const NSNotification&) { menuControllerWillHideNotification(); });
    center.addObserver(owner, UITextViewTextDidChangeNotification, [this](const NSNotification&) { UITextViewDidChangeNotification(); });
    if (detailModel) barHidden();
    if (videoPlayerView->playSlider) videoPlayerView->playSlider->setValue(0);
}

void QMDubbingCommentViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    auto& center = NSNotificationCenter::defaultCenter();
    for (const auto& name : {UIKeyboardWillHideNotification, UIKeyboardDidShowNotification, UIKeyboardDidChangeFrameNotification,
                             UIMenuControllerWillHideMenuNotification, UITextViewTextDidChangeNotification})
        center.removeObserver(this, name);
    center.post("PAUSETHEAUDIO");
    center.post("QMWhetherAutoPlayNotification");
    videoPlayerView->videoChangetime(0);
    videoPlayerView->pauseAction();
    videoPlayerView->removeFromSuperview();
    videoPlayerView->setIsMixPlay(false);
    setClearNavigationBar(false);
    setNavgationbarTitleColorToDefault();
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
}

// ---------------------------------------------------------------------------------------------
// Playback

std::string QMDubbingCommentViewController::courseKey() const { return detailModel ? format("%zi", detailModel->course_id) : std::string(); }

bool QMDubbingCommentViewController::isOwnWork() const {
    return detailModel && QMLoginUser::userID().value_or("") == detailModel->uid;
}

void QMDubbingCommentViewController::setUpMixOrPlainSource(bool plainPlay) {
    if (!detailModel) return;
    if (detailModel->playsCourseVideoWithVoice()) {
        videoPlayerView->setIsMixPlay(true);
        videoPlayerView->playerVoiceToMute(true);
        videoPlayerView->initAudioPlayer(detailModel->audio, detailModel->courseVideo, courseKey());
    } else if (!detailModel->video.empty() || plainPlay) {
        videoPlayerView->setIsMixPlay(false);
        videoPlayerView->setSourceHttpURLString(detailModel->video, courseKey());
        if (plainPlay && videoPlayerView->statusModel->status == 1) videoPlayerView->playAction();
        if (plainPlay) videoPlayerView->playerVoiceToMute(false);
    }
}

// explicitPlay: the set-up right after the work loaded; otherwise the one of an appearance.
void QMDubbingCommentViewController::applyPlayback(bool explicitPlay) {
    const bool coverOnly = isAutoPlay && !isWifi;
    if (coverOnly) {
        videoPlayerView->setHidden(true);
        videoPlayerView->setIsAudoPlayVideo(false);
        if (detailModel) {
            UIButton_WebCache::setImageWithURL(videoImageViewButton, detailModel->pic, UIControlStateNormal, UIImage::imageNamed("mainPageDefaultImg"));
        }
        if (!playImageView) {
            playImageView = std::make_shared<UIImageView>(CGRect{0, 0, 50, 50});
            markView(*playImageView, QMWorkDetailIds::playIcon);
            playImageView->setImage(UIImage::imageNamed("hot_icon_play_big"));
            view()->addSubview(playImageView);
        }
        playImageView->setHidden(false);
        playImageView->setCenter(videoImageViewButton->center());
        videoImageViewButton->removeTarget(nullptr, UIControlEventTouchUpInside);
        videoImageViewButton->addAction(guarded(this, [](auto& screen) { screen.startPlayVideo(); }), UIControlEventTouchUpInside);
        return;
    }
    if (!detailModel || !videoPlayerView) return;
    setUpMixOrPlainSource(explicitPlay);
    addVideoWaterMark();
}

void QMDubbingCommentViewController::startPlayVideo() {
    videoPlayerView->setHidden(false);
    if (playImageView) playImageView->setHidden(true);
    videoImageViewButton->removeTarget(nullptr, UIControlEventTouchUpInside);
    if (detailModel) {
        videoPlayerView->setIsAudoPlayVideo(true);
        setUpMixOrPlainSource(true);
        addVideoWaterMark();
    }
    videoPlayerView->playAction();
}

void QMDubbingCommentViewController::addVideoWaterMark() {
    if (!detailModel) return;
    const std::string name = detailModel->nickname.empty() ? std::string("学口语就上英语Tovimo") : detailModel->nickname;
    const CGSize size = videoPlayerView->bounds().size;
    videoPlayerView->setNewWaterMarkView(QMCommonTool::addWaretMark(format("配音·%@", name), detailModel->avatar, {size.width, size.height - 35}));
}
