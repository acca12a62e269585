#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/studio/QMDubbingPublicViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/studio/material/QMDubbingPublicBuyRaiderView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/studio/material/QMAboutCourseView.h"
#include "src/studio/material/QMDubbingPublicBottomView.h"
#include "src/studio/material/QMDubbingRankView.h"
#include "src/studio/material/QMLatestDubberView.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/studio/material/QMNewDubbingIntroView.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <algorithm>

namespace {
constexpr double kStatusBandHeight = 22;
constexpr double kBottomBarHeight = 45;
// A link without "couserId" or a push without "tyid" leaves this text as the course id.
constexpr const char* kMissingCourseId = "(null)";

std::string materialIdText(const Json& parameters, const char* key) {
    const Json& value = jsonAt(parameters, key);
    return isNull(value) ? std::string(kMissingCourseId) : stringValue(value);
}
// A reply's data as a list of `M`: the mapped list, or a raw JSON list mapped here (a reply
// whose status is not 1 is not mapped by the request manager). Nothing when it is no list.
template <class M>
std::optional<std::vector<std::shared_ptr<M>>> materialList(const QMReply<QMList<M>>& reply) {
    if (reply.list) return reply.list;
    if (reply.json().is_array()) return QMModelAdapter::modelsOfClass<M>(reply.json());
    return std::nullopt;
}
}  // namespace

QMDubbingPublicViewController::QMDubbingPublicViewController() = default;
QMDubbingPublicViewController::QMDubbingPublicViewController(const QMMaterialEntry& entry)
    : session(entry.session),
      albumID(entry.albumId),
      isVoxcast(entry.isVoxcast),
      voxcastUrl(entry.voxcastUrl),
      detailModel(entry.work),
      imageStr(entry.imageStr),
      shareImageView(entry.shareImageView) {}
QMDubbingPublicViewController::~QMDubbingPublicViewController() = default;

std::shared_ptr<QMDubbingPublicViewController> QMDubbingPublicViewController::sharedDubbingWithCourseID(const std::string& courseId) {
    auto page = std::make_shared<QMDubbingPublicViewController>();
    page->setCourseId(courseId);
    return page;
}

void QMDubbingPublicViewController::initControllerWithParameters(const Json& parameters) {
    session.courseId = materialIdText(parameters, "couserId");
}

void QMDubbingPublicViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    QMCommonViewController::initControllerWithRemoteNotificationParameters(parameters);
    session.courseId = materialIdText(parameters, "tyid");
}

UIInterfaceOrientationMask QMDubbingPublicViewController::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeRight;
}

// --- requests ---

void QMDubbingPublicViewController::queryCourseDetailWithSuccess(QMSuccess<QMDubbingPublicModel> success,
                                                                 QMFailure failure, bool needCache) {
    (needCache ? QMStudioEndpoints::courseDetailKept : QMStudioEndpoints::courseDetail)
        .send(QMCourseDetailParams{.courseId = session.courseId}, std::move(success), std::move(failure));
}

void QMDubbingPublicViewController::sendCourseDetailRequest() {
    // A page without a course id has nothing to ask for.
    if (session.courseId.empty() || session.courseId == kMissingCourseId) {
        loadingView->failed();
        return;
    }
    // The detail callbacks keep the page until they have run.
    auto page = self<QMDubbingPublicViewController>();
    queryCourseDetailWithSuccess(
        [page](const QMReply<QMDubbingPublicModel>& reply) { page->courseDetailDelivered(reply); },
        [page](const QMNetReply&) {
            page->loadingView->failedWithTitle(QMLocalization::stringForKey("network_error"));
        });
}

void QMDubbingPublicViewController::courseDetailDelivered(const QMReply<QMDubbingPublicModel>& reply) {
    if (!reply.ok()) {
        loadingView->failedWithTitle(reply.msg);
        return;
    }
    barHidden();
    if (const auto& detail = reply.model) {
        courseDetailModel = std::make_shared<QMDubbingPublicModel>(*detail);
        dubbingIntroView->setCourseModel(courseDetailModel);
        if (!albumID.empty()) courseDetailModel->albumID = albumID;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(shareImage, courseDetailModel->coursePic,
                                                             UIImage::imageNamed("mainPageDefaultImg"), {});
        if (courseDetailModel->isStrate != 0) {
            raiderHeight = 70;
            raiderGap = 10;
            raiderView->updateViewWithBuyStatus(true, courseDetailModel->strategyCoverURL, std::nullopt);
        } else {
            raiderHeight = 0;
            raiderGap = 0;
        }
    }
    const std::string title = courseDetailModel ? courseDetailModel->videoTitle : std::string();
    videoPlayerView->setVideoTitleStr(title);
    setTitle(title);
    preparePreview();
    session.dubbingModel = courseDetailModel ? converDubbingModelWithPublicModel(courseDetailModel) : nullptr;
    latestDubberView->updateFinishedCount(courseDetailModel ? courseDetailModel->finishedCount : 0);
    placeCorrectButton();
    checkCollectionStatus();
    requestSections();
    hideLoadingView();
    view()->setNeedsLayout();
}

void QMDubbingPublicViewController::requestSections() {
    const auto& detail = courseDetailModel;

    QMCourseShowsParams rank{.courseId = session.courseId, .start = std::to_string(rankStartIndex), .rows = "20"};
    if (detail) rank.pelmo = std::to_string(detail->pelmo);
    auto page = self<QMDubbingPublicViewController>();
    QMStudioEndpoints::courseShows.send(rank, [page](const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
        page->rankDelivered(reply);
    }, nullptr);

    QMLatestDubbersParams latest;
    if (detail && !detail->courseID.empty()) latest.courseId = detail->courseID;
    QMStudioEndpoints::latestDubbers.send(latest, guarded(this, [](auto& screen, const QMReply<QMList<QMLatestDubberModel>>& reply) {
        if (reply.ok()) screen.latestDubberView->updateViewWithModelArray(reply.rows());
    }), nullptr);

    QMRelatedCoursesParams related{.courseId = session.courseId, .start = "0", .rows = "20"};
    if (detail && !detail->albumID.empty()) related.albumId = detail->albumID;
    if (detail) related.pelmo = detail->pelmo;
    QMStudioEndpoints::relatedCourses.send(related, guarded(this, &QMDubbingPublicViewController::relatedDelivered), nullptr);
}

void QMDubbingPublicViewController::rankDelivered(const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
    auto list = materialList(reply);
    if (!list) {
        noRankLabel->setHidden(false);
        dubbingRankView->bringSubviewToFront(noRankLabel);
        return;
    }
    noRankLabel->setHidden(true);
    if (list->empty()) {
        rankHeight = 0;
        rankGap = 0;
    } else {
        rankHeight = QMDubbingRankView::getRankHeightWithDubberCount(long(list->size()));
        rankGap = 10;
        dubbingRankView->setViewWithRankList(*list);
    }
    view()->setNeedsLayout();
}

void QMDubbingPublicViewController::relatedDelivered(const QMReply<QMList<QMHomeCourseModel>>& reply) {
    auto list = materialList(reply);
    if (list && !list->empty()) {
        aboutCourseView->aboutCourseDataArray = *list;
        aboutCourseView->reloadAboutCourseView();
        noRelatedLabel->setHidden(true);
        return;
    }
    noRelatedLabel->setHidden(false);
    aboutCourseView->bringSubviewToFront(noRelatedLabel);
}

// --- the dubbing model ---

std::shared_ptr<QMDubbingModel> QMDubbingPublicViewController::converDubbingModelWithPublicModel(
    const std::shared_ptr<QMDubbingPublicModel>& detail) const {
    auto model = std::make_shared<QMDubbingModel>();
    if (!detail) return model;
    model->couserDubbingId = detail->courseID;
    model->couserTitle = detail->videoTitle;
    model->videoSrt = detail->videoSrtUrl;
    model->video = detail->videoUrl;
    model->audio = detail->audioUrl;
    model->subTitle = detail->ifSubtitle;
    model->isAlbum = detail->isalbum != 0;
    model->couserPic = detail->coursePic;
    model->modifyWrongUrl = detail->feedbackUrl;
    model->enSubtitleSrtUrl = detail->subtitleENString;
    if (detailModel) model->tag = detailModel->tag;
    model->setScoring(detail->canEvaluate, detail->scoreBonus, QMLoginUser::userID().value_or(""));
    model->skipUrl = !detail->skipUrl.empty() ? detail->skipUrl : voxcastUrl;
    model->isVoxcast = isVoxcast;
    model->albumId = QMDubbingModel::albumIdFrom(detail->albumID.empty() ? Json() : Json(detail->albumID), Json(detail->isalbum));
    return model;
}

// --- load and layout ---

std::shared_ptr<UILabel> QMDubbingPublicViewController::makeEmptyLabel(const std::string& text) {
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::boldSystemFontOfSize(13));
    label->setTextColor(UIColor::grayColor());
    label->setHidden(true);
    return label;
}

void QMDubbingPublicViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setLeftBarButtonItemWithVideo();
    auto css = QMStyleSheet::currentStyleSheet();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    edgesForExtendedLayout = UIRectEdgeAll;
    rankStartIndex = 0;
    loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) { screen.sendCourseDetailRequest(); });

    statusView = std::make_shared<UIView>();
    statusView->setBackgroundColor(UIColor::blackColor());
    root->addSubview(statusView);

    // The shared player, hosted in the video button.
    videoPlayerView = QMVideoPlayerView::sharedInstance();
    videoPlayerView->setSuperController(self<QMDubbingPublicViewController>());
    videoPlayerView->setBackgroundColor(UIColor::blackColor());
    videoPlayerView->setShowFullScreen(true);
    videoPlayerView->resetVideoStauts();
    videoImageViewButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*videoImageViewButton, QMMaterialIds::videoButton);
    videoImageViewButton->setBackgroundColor(UIColor::blackColor());
    videoImageViewButton->userInteractionEnabled = true;
    videoImageViewButton->addAction(guarded(this, [](auto& screen) { screen.startPlayVideo(); }), UIControlEventTouchUpInside);
    root->addSubview(videoImageViewButton);
    hostPlayer();
    videoPlayerView->setPlayerControlBarBlock(guarded(this, [](auto& screen, bool hidden) {
        if (screen.correctBtn) screen.correctBtn->setHidden(hidden);
    }));
    videoPlayerView->setPlayerChangeOrientationToFull(guarded(this, [](auto& screen, bool full) {
        screen.fullScreen_ = full;
        screen.statusView->setHidden(full);
        screen.view()->setNeedsLayout();
        screen.view()->layoutIfNeeded();
    }));

    bottomView = QMDubbingPublicBottomView::create();
    markView(*bottomView, QMMaterialIds::bottomBar);
    bottomView->buttonClickBlock = guarded(this, [](auto& screen, long index) { screen.bottomButtonClicked(index); });
    root->addSubview(bottomView);

    contenScroll = std::make_shared<UIScrollView>();
    markView(*contenScroll, QMMaterialIds::contentScroll);
    contenScroll->setBackgroundColor(css->color_9);
    contenScroll->setContentOffset({0, 0});
    root->addSubview(contenScroll);

    dubbingIntroView = QMNewDubbingIntroView::create();
    markView(*dubbingIntroView, QMMaterialIds::intro);
    dubbingIntroView->expandBlock = guarded(this, [](auto& screen, double height) {
        screen.introHeight = height;
        screen.view()->setNeedsLayout();
    });
    dubbingIntroView->userNameClickBlock = guarded(this, [](auto& screen, const std::shared_ptr<QMEditorsModel>& editor) {
        if (!editor || integerValue(editor->editUid) <= 0) return;
        // The viewer's own id gives no personal page.
        auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(editor->editUid);
        if (!person) return;
        screen.pausePreview();
        screen.navigationController()->pushViewController(person, true);
    });
    contenScroll->addSubview(dubbingIntroView);

    raiderView = QMDubbingPublicBuyRaiderView::create();
    markView(*raiderView, QMMaterialIds::raider);
    raiderView->setDubbingRaiderBlock(guarded(this, [](auto& screen) {
        screen.pausePreview();
        if (!QMLoginManager::sharedManager().hasLogin()) {
            QMLoginManager::sharedManager().showLoginViewSinceController(screen.template self<QMDubbingPublicViewController>());
            return;
        }
        auto web = std::make_shared<QMCommonWebViewController>();
        web->urlString = screen.courseDetailModel ? screen.courseDetailModel->raiderURL : std::string();
        screen.navigationController()->pushViewController(web, true);
    }));
    contenScroll->addSubview(raiderView);

    latestDubberView = QMLatestDubberView::create();
    markView(*latestDubberView, QMMaterialIds::latestDubbers);
    latestDubberView->toDubbingCommentBlock = guarded(this, [](auto& screen, const std::string& id) { screen.toDubbingComment(id); });
    contenScroll->addSubview(latestDubberView);

    dubbingRankView = QMDubbingRankView::create();
    markView(*dubbingRankView, QMMaterialIds::rankList);
    dubbingRankView->toDubbingCommentBlock = guarded(this, [](auto& screen, const std::string& id) { screen.toDubbingComment(id); });
    contenScroll->addSubview(dubbingRankView);
    noRankLabel = makeEmptyLabel("暂时还没有本篇排行数据哦,你来试试吧");
    markView(*noRankLabel, QMMaterialIds::noRankLabel);
    dubbingRankView->addSubview(noRankLabel);

    aboutCourseView = QMAboutCourseView::create();
    markView(*aboutCourseView, QMMaterialIds::relatedCourses);
    aboutCourseView->selectCousrseBlock = guarded(this, [](auto& screen, const std::string& courseId) {
        screen.pausePreview();
        screen.navigationController()->pushViewController(std::make_shared<QMDubbingPublicViewController>(QMMaterialEntry(courseId)), true);
    });
    contenScroll->addSubview(aboutCourseView);
    noRelatedLabel = makeEmptyLabel("暂时还没有相关视频哦");
    markView(*noRelatedLabel, QMMaterialIds::noRelatedLabel);
    aboutCourseView->addSubview(noRelatedLabel);

    shareImage = std::make_shared<UIImageView>();

    if (!session.courseId.empty() && session.courseId != kMissingCourseId) loadingView->showAnimated(true, {});
    // Sent once the views exist: a reply held in the response cache is delivered at once.
    sendCourseDetailRequest();
    QMVideoPlayerView::postWhetherAutoPlay(autoPlayApplies());
    if (detailModel) barHidden();
}

void QMDubbingPublicViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGSize size = view()->bounds().size;
    const double w = size.width;
    statusView->setFrame({0, 0, w, kStatusBandHeight});
    const double bottomHeight = fullScreen_ ? 0 : kBottomBarHeight;
    bottomView->setFrame({0, size.height - bottomHeight, w, bottomHeight});
    if (fullScreen_) {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        videoImageViewButton->setFrame({0, 0, screen.width, screen.height});
    } else {
        const double screenWidth = UIScreen::mainScreen()->bounds().size.width;
        videoImageViewButton->setFrame({0, kStatusBandHeight, screenWidth, screenWidth / 1.777777777});
    }
    if (videoPlayerView && videoPlayerView->superview().get() == videoImageViewButton.get()) {
        videoPlayerView->setFrame(videoImageViewButton->bounds());
    }
    const double videoBottom = kStatusBandHeight + UIScreen::mainScreen()->bounds().size.width / 1.777777777;
    contenScroll->setFrame({0, videoBottom, w, std::max(0.0, size.height - bottomHeight - videoBottom)});

    dubbingIntroView->setFrame({0, 0, w, introHeight});
    const double raiderTop = introHeight + raiderGap;
    raiderView->setFrame({0, raiderTop, w, raiderHeight});
    const double latestTop = raiderTop + raiderHeight + 10;
    latestDubberView->setFrame({0, latestTop, w, 120});
    const double rankTop = latestTop + 120 + rankGap;
    dubbingRankView->setFrame({0, rankTop, w, rankHeight});
    noRankLabel->setFrame({0, (rankHeight - 150) / 2, w, 150});
    const double aboutTop = rankTop + rankHeight + 10;
    aboutCourseView->setFrame({0, aboutTop, w, 170});
    noRelatedLabel->setFrame({0, 10, w, 150});
    contenScroll->setContentSize({w, aboutTop + 170});
    if (playImageView && videoPlayerView) playImageView->setCenter(videoPlayerView->center());
}

// --- player ---

void QMDubbingPublicViewController::hostPlayer() {
    videoPlayerView->removeFromSuperview();
    videoImageViewButton->addSubview(videoPlayerView);
    videoPlayerView->setFrame(videoImageViewButton->bounds());
}

void QMDubbingPublicViewController::pausePreview() {
    if (videoPlayerView) videoPlayerView->pauseAction();
}

void QMDubbingPublicViewController::preparePreview() {
    if (!courseDetailModel) return;
    if (autoPlayApplies()) {
        videoPlayerView->setIsAudoPlayVideo(true);
        videoPlayerView->setSourceHttpURLString(courseDetailModel->videoSrtUrl, courseDetailModel->courseID);
        if (videoPlayerView->statusModel && videoPlayerView->statusModel->status == 1) videoPlayerView->playAction();
        return;
    }
    UIButton_WebCache::setImageWithURL(videoImageViewButton, courseDetailModel->coursePic, UIControlStateNormal,
                                       UIImage::imageNamed("mainPageDefaultImg"));
    showPlayOverlay();
    videoPlayerView->setIsAudoPlayVideo(false);
    videoPlayerView->setHidden(true);
}

void QMDubbingPublicViewController::showPlayOverlay() {
    if (!playImageView) {
        playImageView = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_play_big"));
        playImageView->setFrame({0, 0, 50, 50});
        markView(*playImageView, QMMaterialIds::playIcon);
        view()->addSubview(playImageView);
    }
    // The overlay takes the player's centre value, which is a point of the video button.
    playImageView->setCenter(videoPlayerView->center());
    playImageView->setHidden(false);
    view()->bringSubviewToFront(playImageView);
}

void QMDubbingPublicViewController::startPlayVideo() {
    videoPlayerView->setIsAudoPlayVideo(true);
    videoPlayerView->setHidden(false);
    if (playImageView) playImageView->setHidden(true);
    if (courseDetailModel) videoPlayerView->setSourceHttpURLString(courseDetailModel->videoSrtUrl, courseDetailModel->courseID);
    videoPlayerView->playAction();
}

void QMDubbingPublicViewController::setPlayerOritationToDefualt() {
    if (videoPlayerView && videoPlayerView->isFullScreen()) videoPlayerView->toChangePlayerOritation();
}

void QMDubbingPublicViewController::barHidden() {
    setNavgationbarTitleColorToWhite();
    setNeedsStatusBarAppearanceUpdate();
    setClearNavigationBar(true);
}

void QMDubbingPublicViewController::doBack() {
    if (videoPlayerView && videoPlayerView->isFullScreen()) {
        videoPlayerView->toChangePlayerOritation();
        return;
    }
    pausePreview();
    QMCommonViewController::doBack();
}

void QMDubbingPublicViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    isAutoPlay = NSUserDefaults::standardUserDefaults()->boolForKey("VideoAutoPlay");
    isWifi = Reachability::sharedManager()->isReachableViaWiFi();
    if (courseDetailModel) barHidden();
    videoPlayerView = QMVideoPlayerView::sharedInstance();
    hostPlayer();
    videoPlayerView->setSuperController(self<QMDubbingPublicViewController>());
    videoPlayerView->resetVideoStauts();
    if (courseDetailModel && !courseDetailModel->videoSrtUrl.empty()) {
        if (autoPlayApplies()) {
            videoPlayerView->setIsAudoPlayVideo(true);
            videoPlayerView->setHidden(false);
            if (playImageView) playImageView->setHidden(true);
            videoPlayerView->setSourceHttpURLString(courseDetailModel->videoSrtUrl, courseDetailModel->courseID);
        } else {
            videoPlayerView->setHidden(true);
            videoImageViewButton->setHidden(false);
            showPlayOverlay();
        }
    }
    videoPlayerView->setFrame(videoImageViewButton->bounds());
}

void QMDubbingPublicViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    hideTabBar();
}

void QMDubbingPublicViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    pausePreview();
    if (videoPlayerView && videoPlayerView->superview().get() == videoImageViewButton.get()) videoPlayerView->removeFromSuperview();
    setClearNavigationBar(false);
    setNavgationbarTitleColorToDefault();
    setPlayerOritationToDefualt();
}

void QMDubbingPublicViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    QMVideoPlayerView::postWhetherAutoPlay(std::nullopt);
}

// --- actions ---

void QMDubbingPublicViewController::placeCorrectButton() {
    correctBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*correctBtn, QMMaterialIds::reportButton);
    correctBtn->setFrame({0, 0, 30, 30});
    correctBtn->setBackgroundImage(UIImage::imageNamed("dubbing_icon_report_graybg"), UIControlStateNormal);
    correctBtn->addAction(guarded(this, [](auto& screen) { screen.correctBtnClick(); }), UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(correctBtn));
}

void QMDubbingPublicViewController::correctBtnClick() {
    MobClick::event("Video_detail", {{"tap", "correction"}});
    pausePreview();
    setPlayerOritationToDefualt();
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "视频纠错";
    web->urlString = courseDetailModel ? courseDetailModel->feedbackUrl : std::string();
    navigationController()->pushViewController(web, true);
}

void QMDubbingPublicViewController::toDubbingComment(const std::string& dubbingId) {
    pausePreview();
    navigationController()->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(dubbingId), 0, false), true);
}

// The user's id and token go with the request manager's common parameters.
QMProfileEndpoints::CollectParams QMDubbingPublicViewController::collectParameters() const {
    QMProfileEndpoints::CollectParams parameters{.courseId = session.courseId};
    if (courseDetailModel && !courseDetailModel->albumID.empty()) parameters.albumId = courseDetailModel->albumID;
    return parameters;
}

void QMDubbingPublicViewController::checkCollectionStatus() {
    if (!QMLoginManager::sharedManager().hasLogin()) return;
    QMProfileEndpoints::checkCollect.send(
        collectParameters(),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            screen.collected = boolValue(jsonAt(reply.json(), "is_collect"));
            screen.bottomView->setCollected(screen.collected);
        }),
        nullptr);
}

void QMDubbingPublicViewController::handleCollectionActionWith(bool collect) {
    (collect ? QMProfileEndpoints::collect : QMProfileEndpoints::cancelCollect).send(
        collectParameters(),
        guarded(this, [collect](auto& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            screen.collected = collect;
            screen.bottomView->setCollected(collect);
        }),
        nullptr);
}

void QMDubbingPublicViewController::bottomButtonClicked(long index) {
    switch (index) {
    case 0:
        MobClick::event("Video_detail", {{"tap", "collect"}});
        if (!QMLoginManager::sharedManager().hasLogin()) {
            QMLoginManager::sharedManager().showLoginViewSinceController(self<QMDubbingPublicViewController>());
            return;
        }
        handleCollectionActionWith(!collected);
        return;
    case 1: return shareCourse();
    case 2: return startDubbing();
    default: return;
    }
}

void QMDubbingPublicViewController::shareCourse() {
    pausePreview();
    MobClick::event("Video_detail", {{"tap", "sharevideo"}});
    std::vector<std::shared_ptr<UIImage>> images;
    for (const char* name : {"share_btn_wechat", "share_btn_moments", "share_btn_qq", "share_btn_qzone", "share_btn_weibo"})
        images.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", {"微信", "朋友圈", "QQ", "QQ空间", "新浪微博"}, images};
    QMRouter::to<QMPublishRoutes>()->sharePanel(items, view(), guarded(this, [](auto& screen, long index) { screen.shareToChannel(index); }));
}

void QMDubbingPublicViewController::shareToChannel(long index) {
    static const long kTypes[] = {3, 4, 6, 7, 5};
    if (index < 0 || index > 4) return;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = "#为电影配音学英语#";
    const std::string title = courseDetailModel ? courseDetailModel->videoTitle : std::string();
    content->desc = format("我分享了《%@》视频", title);
    if (auto cover = shareImage->image()) content->thumbnailData = UIImagePNGRepresentation(cover);
    content->webpageUrl = courseDetailModel ? courseDetailModel->coure_url : std::string();
    const long type = kTypes[index];
    if (type == 7) content->desc = format("%@ 作品（来自英语Tovimo)", content->desc.value_or(""));
    QMCommonShare::sharedInstance()->shareContent(content, type, guarded(this, [type](auto& screen, long code, const std::string&) {
        if (code == 1) return screen.showHUDHintWithText("分享成功");
        if (code != 4) return;
        switch (type) {
        case 3: return screen.showHUDHintWithText("尚未安装微信，无法分享");
        case 4: return screen.showHUDHintWithText("尚未安装微信,无法分享");
        case 5: return screen.showHUDHintWithText("尚未安装微博，无法分享");
        default: return screen.showHUDHintWithText("尚未安装QQ，无法分享");
        }
    }));
}

void QMDubbingPublicViewController::startDubbing() {
    if (!Reachability::sharedManager()->isReachable()) {
        showHUDErrorMessage("加载失败,请检查网络");
        return;
    }
    pausePreview();
    if (session.dubbingModel && !session.dubbingModel->enSubtitleSrtUrl.empty()) {
        MobClick::event("dubbing_activity_record");
        openRecording(session);
        return;
    }
    showHUDHintWithText("请稍候...");
}

void QMDubbingPublicViewController::openRecording(const QMDubbingSession& session) {
    auto recording = std::make_shared<QMMyDubbingViewController>(session);
    navigationController()->pushViewController(recording, true);
}
