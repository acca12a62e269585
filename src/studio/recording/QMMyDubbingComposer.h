#pragma once
// Composing of the recording screen: the compose button, the checks before composing, the
// table of usable takes, the mix of the takes onto the background track at their sentences'
// begin times, the AAC conversion of the mix, the composed video (the clip's picture under the
// AAC), its MD5 and the composed record in the drafts table.
//
// The recording screen owns one composer and hands it its state before composing: the dubbing
// session (its dubbing model, draft record and group task), the sentences with their scores, the
// parsed subtitle, the course's background track and clip copy, and the shared player's clip.
// The composer shows its progress, alerts and hints on the screen it was made for, and hands the
// session back once the work is composed and its record saved.
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIViewId.h"
#include "src/media/QMAACAudioConverter.h"
#include "src/studio/api/QMDubbingSession.h"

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
class QMCommonViewController;
class QMRecodModel;
class UIButton;

// What composing shows on the recording screen.
struct QMComposingIds {
    static constexpr UIViewId<LeafProgressView> progress{"composing.progressViewLeaf"};
};

class QMMyDubbingComposer : public Object, public QMAACAudioConverterDelegate {
public:
    // A take file found in the recording folder: "index", "path", "size" and, when a subtitle
    // entry has that index, its "beginTime".
    using TakeRecord = std::map<std::string, std::string>;

    // Composing on `screen`: the progress view goes on its view, alerts and hints show on it.
    explicit QMMyDubbingComposer(std::weak_ptr<QMCommonViewController> screen);
    ~QMMyDubbingComposer() override;

    // --- handed over by the screen (prepareComposing) ---
    // The screen's state before composing: the session, its sentences, the parsed subtitle, the
    // background track and the clip copy (nothing where the screen has no such file).
    void prepareComposing(const QMDubbingSession& session, std::vector<std::shared_ptr<QMRecodModel>> records,
                          std::vector<std::map<std::string, std::string>> subtitles, std::optional<std::string> background,
                          std::optional<std::string> clipCopy);
    QMDubbingSession session;
    std::vector<std::shared_ptr<QMRecodModel>> records;              // the sentences, with their scores
    std::vector<std::map<std::string, std::string>> subtileArray;   // "index", "beginTime", ...
    std::optional<std::string> cafAudioNameFilePath;                 // the background track (CAF)
    std::optional<std::string> videoNameFilePath;                    // the clip copy, deleted after composing
    // The shared player: the clip it plays (nothing while not ready), and pausing it.
    std::function<std::shared_ptr<AVAsset>()> playerClip;
    std::function<void()> pausePlayer;
    // The work is composed and its record saved: the session, with the dubbing model's files and
    // scores and the draft record filled in, goes on to review.
    std::function<void(const QMDubbingSession& composed)> composed;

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
    // Writes the sentences with a usable take (finishArray) into the draft record.
    void addPulishInfo();
    void meregeVideoForNoAlum();
    void convertCafToAAcAndComposeVideo();
    void composeVideoFinal();
    // The work `name` is composed at `videoPath` with its own AAC: the dubbing model takes the
    // scores, the draft record the work's files, MD5 and scores and is saved, and the session
    // goes back to the screen (`composed`).
    void recordComposedWork(const QMDubbingSession& session, const std::string& videoPath, const std::string& aac,
                            const std::string& name);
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
    std::weak_ptr<QMCommonViewController> screen_;
    void pausePlayerIfAny() const;
    void failWithAlert(const std::string& title, const std::string& message, const std::string& button);
};
