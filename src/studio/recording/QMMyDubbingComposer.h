#pragma once
// Composing of the recording screen: the compose button, the checks before composing, the
// table of usable takes, the mix of the takes onto the background track at their sentences'
// begin times, the AAC conversion of the mix, the composed video (the clip's picture under the
// AAC), its MD5 and the composed record in the drafts table.
//
// The recording screen owns one composer and hands it its state before composing (the models,
// the parsed subtitle, the course's background track and clip copy); the composer reaches back
// to the screen through QMMyDubbingComposeHost for what only the screen has (its view and
// navigation, the shared player, the draft record's facts and the scores).
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "src/media/QMAACAudioConverter.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AVAsset;
class LeafProgressView;
class NSTimer;
class QMDubbingModel;
class QMGroupModel;
class QMMyUnpublishedBaseModel;
class UIButton;
class UIViewController;

// What the composer needs of the recording screen.
class QMMyDubbingComposeHost {
public:
    virtual ~QMMyDubbingComposeHost() = default;
    // The screen composing runs on: the progress view goes on its view, alerts and hints show
    // on it and the review screen is pushed from it.
    virtual std::shared_ptr<UIViewController> composeScreen() = 0;
    // Copies the finished-sentence facts (the composer's `finishArray`) into the draft record.
    virtual void addPulishInfo() = 0;
    // Sets the dubbing model's four totals and its sentence and word scores.
    virtual void calculateScoresToModel() = 0;
    // The shared player: pause the clip; the asset it plays (nothing while not ready).
    virtual void pauseAction() = 0;
    virtual std::shared_ptr<AVAsset> getPlayerAsset() = 0;
    // The composition succeeded and the record is saved: the screen clears its `isSlideBack`
    // (the course's background audio must stay) and the review screen follows.
    virtual void composeDidFinish() = 0;
};

class QMMyDubbingComposer : public Object, public QMAACAudioConverterDelegate {
public:
    // A take file found in the recording folder: "index", "path", "size" and, when a subtitle
    // entry has that index, its "beginTime".
    using TakeRecord = std::map<std::string, std::string>;

    explicit QMMyDubbingComposer(std::weak_ptr<QMMyDubbingComposeHost> host);
    ~QMMyDubbingComposer() override;

    // --- handed over by the screen ---
    std::shared_ptr<QMDubbingModel> dubbingModel;
    std::shared_ptr<QMMyUnpublishedBaseModel> publishedBaseModel;
    std::shared_ptr<QMGroupModel> groupModel;
    std::string contestId;
    std::vector<std::map<std::string, std::string>> subtileArray;   // "index", "beginTime", ...
    std::optional<std::string> cafAudioNameFilePath;                 // the background track (CAF)
    std::optional<std::string> videoNameFilePath;                    // the clip copy, deleted after composing

    // --- composing state ---
    std::shared_ptr<UIButton> compositeButton;
    bool isComposeVideoing = false;
    std::shared_ptr<NSTimer> timer;
    std::shared_ptr<LeafProgressView> progressViewLeaf;
    std::atomic<float> audioJointProgressRate{0};
    std::vector<TakeRecord> recordAudioInfoArray;
    std::vector<std::optional<std::string>> fileArray;   // slot 0 background, slot i the take of sentence i
    std::vector<float> timeArray;                         // slot 0 is 0, slot i sentence i's begin time
    std::vector<std::string> finishArray;                 // indices of the usable takes, in the order found
    std::uint64_t recordedSoundCount = 0;
    std::string mixURL;                                   // Mix.caf in the recording folder
    std::shared_ptr<QMAACAudioConverter> audioConverter;
    std::shared_ptr<AVAsset> dubbingAVsset;

    // The compose button ("预览配音") of the sentence list's last row.
    std::shared_ptr<UIButton> createCompositeButton(CGPoint point);
    // The compose button's action: checks free space and completeness, then composes.
    void compositeButtonTaped();
    // Rebuilds the take table and fileArray, timeArray, finishArray and recordedSoundCount.
    void getRecordAudioInfo();
    void meregeVideoForNoAlum();
    void convertCafToAAcAndComposeVideo();
    void composeVideoFinal();
    void deleteTempDirCafFile();
    // The progress view's value: mixing fills the first third, the AAC conversion the rest.
    void videoCompositionProgress();
    // Stops a running composition (timer, activity bar, progress view, busy flag).
    void stopComposition();

    // The recording folder (Documents/recordedAudio/<course id>); empty without a course.
    std::string recordingFolder() const;

    void AACAudioConverterDidFinishConversion(QMAACAudioConverter& converter) override;
    void AACAudioConverterDidFailWithError(QMAACAudioConverter& converter, const NSError& error) override;
    void AACAudioConverterDidMakeProgress(QMAACAudioConverter& converter, float progress) override;

private:
    std::weak_ptr<QMMyDubbingComposeHost> host_;
    void failWithAlert(const std::string& title, const std::string& message, const std::string& button);
};
