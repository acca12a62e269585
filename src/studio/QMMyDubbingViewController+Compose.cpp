// The recording screen's side of composing: the composer gets the screen's state and reaches
// back for the screen, the player, the draft record's facts and the scores.
#include "src/studio/QMMyDubbingViewController.h"

#include "src/media/player/QMVideoPlayerView.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/studio/QMDubbingModel.h"
#include "src/studio/QMMyUnpublishedBaseModel.h"

void QMMyDubbingViewController::syncComposer() {
    if (!composer) return;
    composer->dubbingModel = dubbingModel;
    composer->publishedBaseModel = publishedBaseModel;
    composer->groupModel = groupModel;
    composer->contestId = contestId;
    composer->subtileArray = subtileArray.value_or(std::vector<SrtBlock>{});
    composer->cafAudioNameFilePath = cafAudioNameFilePath.empty() ? std::nullopt : std::optional<std::string>(cafAudioNameFilePath);
    composer->videoNameFilePath = videoNameFilePath.empty() ? std::nullopt : std::optional<std::string>(videoNameFilePath);
}

std::shared_ptr<UIButton> QMMyDubbingViewController::createCompositeButton(CGPoint point) {
    syncComposer();
    return composer->createCompositeButton(point);
}

void QMMyDubbingViewController::getRecordAudioInfo() {
    syncComposer();
    composer->getRecordAudioInfo();
    finishArray = composer->finishArray;
}

std::shared_ptr<UIViewController> QMMyDubbingViewController::composeScreen() { return sharedAs<UIViewController>(); }

void QMMyDubbingViewController::pauseAction() {
    if (qmVideoplayerView) qmVideoplayerView->pauseAction();
}

std::shared_ptr<AVAsset> QMMyDubbingViewController::getPlayerAsset() {
    return qmVideoplayerView ? qmVideoplayerView->getPlayerAsset() : nullptr;
}

void QMMyDubbingViewController::composeDidFinish() {
    // The review screen takes over the composed work; the course's background audio stays.
    auto review = std::make_shared<QMReviewAndShareController>();
    review->dubbingModel = dubbingModel;
    review->publishedBaseModel = publishedBaseModel;
    review->groupModel = groupModel;
    if (!contestId.empty()) review->contestId = contestId;
    if (dubbingModel && dubbingModel->canEvaluate > 0) review->needShowScore = true;
    isSlideBack = false;
    if (auto nav = navigationController()) nav->pushViewController(review, true);
}

std::shared_ptr<AVAsset> QMMyDubbingViewController::dubbingAVsset() const { return composer ? composer->dubbingAVsset : nullptr; }
