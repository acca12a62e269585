// The recording screen's side of composing: the composer gets the session and the screen's
// state, and hands the session back once the work is composed.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMOpen.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/publish/api/QMPublishOpeners.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/recording/QMMyDubbingComposer.h"

void QMMyDubbingViewController::syncComposer() {
    if (!composer) return;
    composer->session = session;
    composer->records = dataSource;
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

void QMMyDubbingViewController::composeDidFinish(const QMDubbingSession& composed) {
    auto review = QMOpen(QMPublishOpeners::shared().review, composed);
    isSlideBack = false;
    auto nav = navigationController();
    if (review && nav) nav->pushViewController(review, true);
}

std::shared_ptr<AVAsset> QMMyDubbingViewController::dubbingAVsset() const { return composer ? composer->dubbingAVsset : nullptr; }
