// The recording screen's life cycle: set-up, the shared player, appearing and disappearing,
// the automatic draft save, the hand-overs to and from the composer, the three ways of leaving
// and the error exits.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMTaskVideoDto.h"
#include "src/media/QMAVAudioRecorder.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/studio/api/QMDubEvaluationChivoxTextConverter.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/recording/QMMyDubbingComposer.h"
#include "src/studio/recording/VideoCompositeProgress.h"

#include <algorithm>
#include <set>

namespace {

constexpr double kRecordingAspect = 1.777777777;
constexpr double kRecordingStatusBand = 22;

std::string recordingCourseId(const QMMyDubbingViewController& screen) {
    return screen.session.dubbingModel ? screen.session.dubbingModel->couserDubbingId : std::string();
}

// Files of the course's recording folder that a stored, not yet published work still needs:
// its composed video and its AAC. Whoever saved the work, they stay until it is posted.
std::set<std::string> recordingKeptFiles(const std::string& courseId, const std::string& folder) {
    std::set<std::string> kept;
    for (const auto& row : QMMyDubbingDatabaseManager::searchUnpublishedDubbingModelsOfCourse(courseId)) {
        if (row->finishedFileName && !row->finishedFileName->empty()) kept.insert(folder + "/" + *row->finishedFileName);
        if (row->aacAudioFile && !row->aacAudioFile->empty()) kept.insert(*row->aacAudioFile);
    }
    return kept;
}

}  // namespace

QMMyDubbingViewController::QMMyDubbingViewController(QMDubbingSession session) : session(std::move(session)) {
    rowHeight = 230;
    isViewDidAppear = false;
    backButton = UIButton::buttonWithType(UIButtonType::Custom);
    backButton->setFrame({2, 17, 44, 44});
}

QMMyDubbingViewController::~QMMyDubbingViewController() {
    if (isSlideBack) deleteDubbingFile();
    composer.reset();
}

// --- loading ---

void QMMyDubbingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setLeftBarButtonItemWithVideo();
    backButton->addTarget(self<QMMyDubbingViewController>(), &QMMyDubbingViewController::backButtonTaped,
                          UIControlEventTouchUpInside);
    css = QMStyleSheet::currentStyleSheet();
    chivoxConverter = std::make_shared<QMDubEvaluationChivoxTextConverter>();
    isReadyToPop = false;
    composer = std::make_shared<QMMyDubbingComposer>(self<QMMyDubbingViewController>());
    composer->playerClip = [weak = weak_from_this()]() -> std::shared_ptr<AVAsset> {
        auto screen = std::dynamic_pointer_cast<QMMyDubbingViewController>(weak.lock());
        return screen && screen->qmVideoplayerView ? screen->qmVideoplayerView->getPlayerAsset() : nullptr;
    };
    composer->pausePlayer = guarded(this, [](auto& screen) {
        if (screen.qmVideoplayerView) screen.qmVideoplayerView->pauseAction();
    });
    composer->composed = guarded(this, &QMMyDubbingViewController::composeDidFinish);

    const std::string courseId = recordingCourseId(*this);
    // A course id that would leave the recording folder gives the screen no folder at all.
    if (QMDubbingFiles::recordingFolder(courseId)) {
        qmDiskCacheManager = std::make_shared<QMDiskDocumentsManager>(format("%@/%@", "recordedAudio", courseId));
    } else {
        Log::error(format("recording screen: unusable course id \"%@\"", courseId));
        qmDiskCacheManager = std::make_shared<QMDiskDocumentsManager>();
    }

    session.draft = std::make_shared<QMMyUnpublishedBaseModel>();
    if (session.dubbingModel) {
        session.draft->courseId = session.dubbingModel->couserDubbingId;
        session.draft->title = session.dubbingModel->couserTitle;
        session.draft->imageUrlString = session.dubbingModel->couserPic;
        session.draft->albumId = session.dubbingModel->albumId;
    }
    if (groupTaskAttachDto) {
        session.draft->groupId = groupTaskAttachDto->group_Id;
        session.draft->taskId = groupTaskAttachDto->task_id;
    }

    createDir(Sandbox::documentsPath() + "/courseSourceDirTemp");
    createDir(Sandbox::documentsPath() + "/courseSourceDir");
    audioNameFilePath = QMDubbingFiles::backgroundMp3(courseId).value_or("");
    cafAudioNameFilePath = QMDubbingFiles::backgroundCaf(courseId).value_or("");
    videoNameFilePath = QMDubbingFiles::clipCopy(courseId).value_or("");
    if (!qmDiskCacheManager->documentsDirectory.empty()) {
        destVideoFilePath = format("%@/%@", qmDiskCacheManager->documentsDirectory,
                                   QMDubbingModel::mergeVideoNameFor(long(Clock::now()), QMLoginUser::userID().value_or("")));
    }

    autoFileErrorObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        "AutoFileError", guarded(this, [](auto& screen, const NSNotification&) { screen.backToLastVC(); }));

    // Layout: the clip's 16:9 area under a 22 point band, the sentence list below it.
    const double width = QMUtils::GetScreeWidth();
    const double height = UIScreen::mainScreen()->bounds().size.height;
    const double clipHeight = width / kRecordingAspect;
    edgesForExtendedLayout = UIRectEdgeAll;
    auto header = std::make_shared<UIView>(CGRect{0, 0, width, clipHeight + kRecordingStatusBand});
    header->setBackgroundColor(UIColor::blackColor());
    view()->addSubview(header);
    view()->addSubview(backButton);
    view()->setBackgroundColor(UIColor::whiteColor());
    // The list ends at the screen's foot: its last sentence scrolls wholly into view.
    tableView = std::make_shared<UITableView>(CGRect{0, clipHeight + kRecordingStatusBand, width, height - clipHeight - kRecordingStatusBand},
                                              UITableViewStyle::Plain);
    markView(*tableView, QMRecordingIds::sentenceList);
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setDataSourceAndDelegate(self<QMMyDubbingViewController>());
    tableView->delaysContentTouches = false;
    tableView->decelerationRate = UIScrollViewDecelerationRateFast;
    view()->addSubview(tableView);
    dataSource.clear();
    mixURL = qmDiskCacheManager->documentsDirectory.empty()
                 ? std::string()
                 : format("%@/Mix.caf", qmDiskCacheManager->documentsDirectory);

    const double screenWidth = UIScreen::mainScreen()->bounds().size.width;
    qmVideoplayerView = QMVideoPlayerView::sharedInstance();
    qmVideoplayerView->removeFromSuperview();
    qmVideoplayerView->setSuperController(sharedAs<UIViewController>());
    qmVideoplayerView->setShowFullScreen(false);
    qmVideoplayerView->resetVideoStauts();
    videoImageView = std::make_shared<UIView>();
    videoImageView->setBackgroundColor(UIColor::blackColor());
    videoImageView->userInteractionEnabled = true;
    view()->addSubview(videoImageView);
    NSLayoutConstraint::activateConstraints({
        topAnchor(videoImageView).constraintEqualToAnchor(topAnchor(view()), kRecordingStatusBand),
        leftAnchor(videoImageView).constraintEqualToAnchor(leftAnchor(view())),
        widthAnchor(videoImageView).constraintEqualToConstant(screenWidth),
        heightAnchor(videoImageView).constraintEqualToConstant(screenWidth / kRecordingAspect),
    });
    videoImageView->addSubview(qmVideoplayerView);
    NSLayoutConstraint::activateConstraints(pinEdges(qmVideoplayerView, videoImageView));

    addRightButtonItem();
    if (session.dubbingModel && session.dubbingModel->canEvaluate > 0) getDraftScoreData();
    loadSrtFileToString();
    chooseClipSource();
    canRecord();
}

void QMMyDubbingViewController::chooseClipSource() {
    if (!videoNameFilePath.empty() && NSFileManager::defaultManager()->fileExistsAtPath(videoNameFilePath)) {
        qmVideoplayerView->setSourceFilePathSring(videoNameFilePath);
    } else if (session.dubbingModel) {
        qmVideoplayerView->setSourceHttpURLString(session.dubbingModel->videoSrt, session.dubbingModel->couserDubbingId);
    }
}

// --- appearing ---

void QMMyDubbingViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    qmVideoplayerView->setHidden(false);
    isViewDidAppear = true;
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    setClearNavigationBar(true);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    if (auto nav = navigationController()) nav->navigationBar()->setClipsToBounds(true);
    if (session.dubbingModel) setTitle(session.dubbingModel->couserTitle);
    isSlideBack = true;

    hookUpPlayer();
    if (auto composed = dubbingAVsset()) qmVideoplayerView->playWithAssert(composed);
    if (qmVideoplayerView->getVideoProgress() < 0.99) updateHUDgrogress(ProgressHUDMode::Determinate, "正在加载...");
    if (session.dubbingModel && session.dubbingModel->isFromDraftBox) chooseClipSource();
    setNavgationbarTitleColorToWhite();
    qmVideoplayerView->playAction();
    intTargetCell();
}

void QMMyDubbingViewController::hookUpPlayer() {
    qmVideoplayerView->removeFromSuperview();
    videoImageView->addSubview(qmVideoplayerView);
    NSLayoutConstraint::activateConstraints(pinEdges(qmVideoplayerView, videoImageView));
    qmVideoplayerView->setSuperController(sharedAs<UIViewController>());
    qmVideoplayerView->resetVideoStauts();
    qmVideoplayerView->setPlayerLoadProgress(guarded(this, [](auto& screen, double progress) {
        screen.updateMyProgressTask(progress);
        if (progress > 0.99) screen.stopProgressHUD();
    }));
    qmVideoplayerView->setPlayerItemStatusBlock(guarded(this, [](auto& screen, const std::shared_ptr<PlayerStatusModel>& status) {
        if (!screen.isViewDidAppear || !status) return;
        if (status->status == 1) {
            screen.intTargetCell();
            if (screen.targetCell) screen.targetCell->enableRecodeButton();
        } else if (status->status == 2) {
            dispatch_async(dispatch_get_main_queue(),
                           guarded(&screen, [](auto& s) { s.playErroClearDataCloseThePage(); }));
        }
    }));
    qmVideoplayerView->setPlayerViewTappedBlock(guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) {
        screen.qmVideoplayerView->changePlayStatus();
    }));
}

void QMMyDubbingViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    setNavgationbarTitleColorToWhite();
    UIApplication::sharedApplication().idleTimerDisabled = true;
    auto& center = NSNotificationCenter::defaultCenter();
    wordObserver_ = center.addObserver(kWordToTransNote, guarded(this, [](auto& screen, const NSNotification& note) {
        screen.wordToTransNote(note);
    }));
    if (!selectedBlockObserver_) {
        selectedBlockObserver_ = center.addObserver(kSelectedBlockDismiss, guarded(this, [](auto& screen, const NSNotification& note) {
            screen.selectedBlockDismiss(note);
        }));
    }
    if (session.dubbingModel && !session.dubbingModel->isFromDraftBox) {
        auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(session.dubbingModel->couserDubbingId);
        if (drafts && !drafts->empty()) showHUDHintWithText("当前视频已存在草稿箱，已帮您读取");
    }
    if (auto nav = navigationController()) nav->navigationBar()->setClipsToBounds(true);
    if (targetCell) targetCell->setNeedEvaluate(true);
    if (!dataSource.empty()) {
        tableView->reloadData();
        // Reloading may hand the rows other cells: when the chosen line's cell now shows
        // another line (or none), the line at the top is chosen again, so its record button
        // is the one that works.
        auto path = targetCell ? tableView->indexPathForCell(targetCell) : std::nullopt;
        const CGPoint offset = tableView->contentOffset();
        auto top = tableView->indexPathForRowAtPoint({offset.x, offset.y + rowHeight * 0.5});
        if (!path || !top || path->row != top->row) intTargetCell();
    }
}

// --- disappearing ---

void QMMyDubbingViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    VideoCompositeProgress::sharedInstance()->dismiss();
    setNavgationbarTitleColorToDefault();
    isViewDidAppear = false;
    if (composer && composer->timer) composer->timer->invalidate();
    UIApplication::sharedApplication().idleTimerDisabled = false;
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    setClearNavigationBar(false);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);

    if (targetCell) {
        targetCell->stopTimer();
        if (targetCell->fzAudioRecord) {
            targetCell->fzAudioRecord->stopPlayer();
            targetCell->fzAudioRecord->stopRecorder();
        }
        setTargetCell(nullptr);
    }

    // The automatic draft: only with a recording folder, a take and a logged-in user.
    if (!qmDiskCacheManager->documentsDirectory.empty() &&
        NSFileManager::defaultManager()->fileExistsAtPath(qmDiskCacheManager->documentsDirectory)) {
        getRecordAudioInfo();
        addPulishInfo();
        if (session.draft->finishedSentencesCount > 0) {
            session.draft->createTime = Clock::now();
            if (QMLoginManager::sharedManager().hasLogin()) saveDraftRecord(true);
        }
    }
    qmVideoplayerView->pauseAction();
    qmVideoplayerView->killTime();
}

void QMMyDubbingViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    wordObserver_ = {};
}

void QMMyDubbingViewController::saveDraftRecord(bool gatherScores) {
    if (!session.dubbingModel) return;
    if (gatherScores && session.dubbingModel->canEvaluate > 0) calculateScoresToModel();
    if (gatherScores && session.dubbingModel->canEvaluate > 0) session.draft->canEvaluate = session.dubbingModel->canEvaluate;
    session.draft->sentencesScore = session.dubbingModel->sentenceScores;
    session.draft->wordsScore = session.dubbingModel->wordsScores;
    session.draft->toDBModelAndSave();
}

void QMMyDubbingViewController::addPulishInfo() {
    if (composer) finishArray = composer->finishArray;
    session.draft->setFinishedSentences(finishArray);
}

// --- composing: the composer gets the session with the screen's state and hands it back composed ---

void QMMyDubbingViewController::handToComposer(const QMDubbingSession& session) {
    if (!composer) return;
    const auto pathOrNothing = [](const std::string& path) { return path.empty() ? std::nullopt : std::optional<std::string>(path); };
    composer->prepareComposing(session, dataSource, subtileArray.value_or(std::vector<SrtBlock>{}),
                               pathOrNothing(cafAudioNameFilePath), pathOrNothing(videoNameFilePath));
}

std::shared_ptr<UIButton> QMMyDubbingViewController::createCompositeButton(CGPoint point) {
    handToComposer(session);
    return composer->createCompositeButton(point);
}

void QMMyDubbingViewController::getRecordAudioInfo() {
    handToComposer(session);
    composer->getRecordAudioInfo();
    finishArray = composer->finishArray;
}

void QMMyDubbingViewController::composeDidFinish(const QMDubbingSession& composed) {
    auto review = QMRouter::to<QMPublishRoutes>()->review(composed);
    isSlideBack = false;
    auto nav = navigationController();
    if (review && nav) nav->pushViewController(review, true);
}

std::shared_ptr<AVAsset> QMMyDubbingViewController::dubbingAVsset() const { return composer ? composer->dubbingAVsset : nullptr; }

// --- leaving ---

void QMMyDubbingViewController::backButtonTaped() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMMyDubbingViewController::doBack() {
    auto alert = std::make_shared<UIAlertView>(
        QMLocalization::stringForKey("dubbing_unFinsh"), "", self<QMMyDubbingViewController>(), std::nullopt,
        std::vector<std::string>{QMLocalization::stringForKey("mydubbing_goon"), QMLocalization::stringForKey("saveToDocment"),
                                 QMLocalization::stringForKey("dubbing_back")});
    alert->show();
}

void QMMyDubbingViewController::alertViewClickedButtonAtIndex(UIAlertView&, NSInteger buttonIndex) {
    if (buttonIndex == 0) {
        MobClick::event("coursedetail_dubbing_return", std::map<std::string, std::string>{{"D", "continue"}});
        return;
    }
    if (buttonIndex == 1) {
        MobClick::event("coursedetail_dubbing_return", std::map<std::string, std::string>{{"D", "savedraftbox"}});
        // The record is worked out from the takes on disk now, not from the last disappearance.
        getRecordAudioInfo();
        addPulishInfo();
        if (session.dubbingModel) calculateScoresToModel();
        session.draft->createTime = Clock::now();
        saveDraftRecord(false);
        exportVideoToPath(videoNameFilePath, qmVideoplayerView->getPlayerAsset());
        return;
    }
    if (buttonIndex == 2) {
        MobClick::event("coursedetail_dubbing_return", std::map<std::string, std::string>{{"D", "deletedraftreturn"}});
        deleteDubbingFile();
        deleteDraftFiles();
        if (session.dubbingModel) QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId(session.dubbingModel->couserDubbingId);
        qmVideoplayerView->pauseAction();
        isSlideBack = false;
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

void QMMyDubbingViewController::deleteDraftFiles() {
    const std::string folder = qmDiskCacheManager->documentsDirectory;
    if (folder.empty()) return;
    const auto kept = recordingKeptFiles(recordingCourseId(*this), folder);
    auto fm = NSFileManager::defaultManager();
    bool keptAny = false;
    for (const auto& name : fm->contentsOfDirectoryAtPath(folder).value_or(std::vector<std::string>{})) {
        const std::string path = folder + "/" + name;
        if (kept.count(path)) {
            keptAny = true;
            continue;
        }
        qmDiskCacheManager->deleteFile(path);
    }
    if (!keptAny) qmDiskCacheManager->deleteFile(folder);
}

void QMMyDubbingViewController::deleteComposedVideoUnlessKept() {
    if (!session.dubbingModel || session.dubbingModel->mergeVideoName.empty() || qmDiskCacheManager->documentsDirectory.empty()) return;
    const std::string folder = qmDiskCacheManager->documentsDirectory;
    const std::string path = folder + format("/%@", session.dubbingModel->mergeVideoName);
    if (recordingKeptFiles(recordingCourseId(*this), folder).count(path)) return;
    if (NSFileManager::defaultManager()->fileExistsAtPath(path)) qmDiskCacheManager->deleteFile(path);
}

void QMMyDubbingViewController::exportVideoToPath(const std::string& path, const std::shared_ptr<AVAsset>& asset) {
    startProgressHUD();
    auto strong = self<QMMyDubbingViewController>();
    if (!asset || path.empty()) {
        stopProgressHUD();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    auto session = AVAssetExportSession::exportSessionWithAsset(asset, AVAssetExportPresetPassthrough);
    session->outputURL = path;
    session->outputFileType = AVFileTypeMPEG4;
    session->shouldOptimizeForNetworkUse = true;
    for (const auto& type : session->supportedFileTypes()) Log::debug(format("export file type: %@", type));
    session->exportAsynchronouslyWithCompletionHandler([strong, session] {
        dispatch_async(dispatch_get_main_queue(), [strong, session] {
            if (session->status() == AVAssetExportSessionStatus::Completed) {
                strong->deleteComposedVideoUnlessKept();
                strong->qmVideoplayerView->pauseAction();
                strong->isSlideBack = false;
                strong->deleteDubbingFile();
            } else {
                Log::warn(format("clip export failed: %@", session->error().localizedDescription));
            }
            strong->stopProgressHUD();
            if (auto nav = strong->navigationController()) nav->popViewControllerAnimated(true);
        });
    });
}

void QMMyDubbingViewController::deleteDubbingFile() {
    auto files = qmDiskCacheManager ? qmDiskCacheManager : std::make_shared<QMDiskDocumentsManager>();
    if (!audioNameFilePath.empty()) files->deleteFile(audioNameFilePath);
    if (!cafAudioNameFilePath.empty()) files->deleteFile(cafAudioNameFilePath);
}

// --- error exits ---

void QMMyDubbingViewController::backToLastVC() {
    auto strong = self<QMMyDubbingViewController>();
    auto alert = std::make_shared<UIAlertView>("提示", "音频解析错误，请重新配音", nullptr, std::nullopt);
    auto pop = [strong] {
        if (auto nav = strong->navigationController()) nav->popViewControllerAnimated(true);
    };
    alert->addButtonWithTitle("取消", pop);
    alert->cancelButtonIndex = 0;
    alert->addButtonWithTitle("确定", pop);
    alert->show();
}

void QMMyDubbingViewController::networkErrorBackToLastVC() {
    stopProgressHUD();
    showHUDHintWithText("网络异常,请检查网络");
    isSlideBack = true;
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](auto& screen) {
        if (screen.isReadyToPop) return;
        screen.isReadyToPop = true;
        if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
    }));
}

void QMMyDubbingViewController::playErroClearDataCloseThePage() {
    // Only this course's downloaded resources go, so that the next visit fetches them again;
    // other courses' files stay.
    auto files = std::make_shared<QMDiskDocumentsManager>();
    for (const auto& path : {audioNameFilePath, cafAudioNameFilePath, videoNameFilePath}) {
        if (!path.empty() && NSFileManager::defaultManager()->fileExistsAtPath(path)) files->deleteFile(path);
    }
}

void QMMyDubbingViewController::videoCompositionProgress() {
    if (composer) composer->videoCompositionProgress();
}
