#pragma once
// One sentence of the recording screen. The target row records the learner's take over the
// clip (its own voice muted), shows the take's progress, plays it back with the clip, and for
// scored materials runs the speech engine alongside the take and colours every word by its
// score. A tap on a word of the target row asks the screen to look it up.
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/studio/api/QMDubEvaluationManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CADisplayLink;
class NSAttributedString;
class QMAVAudioRecorder;
class QMDiskDocumentsManager;
class QMDubEvaluationScoreModel;
class QMDubbingWordModel;
class QMRecodModel;
class QMVideoPlayerView;
class RecordButton;
class RecordPrograssBar;
class UIButton;
class UILabel;
class UITapGestureRecognizer;

inline constexpr const char* kWordToTransNote = "wordToTransNote";
inline constexpr const char* kSelectedBlockDismiss = "selectedBlockDismiss";
inline constexpr const char* kCancelSelectedView = "cancelSelectedView";

// The views of a sentence row, the same in every row (found with findAll, or within one cell).
struct QMDubbingCellIds {
    static constexpr UIViewId<UILabel> number{"sentence.subIdLabel"};
    static constexpr UIViewId<UILabel> duration{"sentence.subDurationLabel"};
    static constexpr UIViewId<RecordButton> recordButton{"sentence.recordButton"};
    static constexpr UIViewId<UITextView> subtitleText{"sentence.subTitleTextView"};
    static constexpr UIViewId<UILabel> tooLongHint{"sentence.tintLongLabel"};
    static constexpr UIViewId<RecordPrograssBar> progressBar{"sentence.recordPrograssBar"};
    static constexpr UIViewId<UIButton> playButton{"sentence.playButton"};
    static constexpr UIViewId<UIButton> evaluationButton{"sentence.evaluationButton"};
    static constexpr UIViewId<UIView> wordSelection{"sentence.selectionView"};
};

class QMDubbingTableViewCell : public UITableViewCell,
                               public UITextViewDelegate,
                               public AVAudioPlayerDelegate,
                               public AVAudioRecorderDelegate,
                               public QMDubEvaluationDelegate {
public:
    // Loads the cell as the layout file describes it and runs its set-up.
    static std::shared_ptr<QMDubbingTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;
    ~QMDubbingTableViewCell() override;

    // --- outlets ---
    std::shared_ptr<UIView> contentBackgrounView;
    std::shared_ptr<RecordButton> recordButton;
    std::shared_ptr<UILabel> subIdLabel;
    std::shared_ptr<UITextView> subTitleTextView;
    std::shared_ptr<UILabel> subDurationLabel;
    std::shared_ptr<RecordPrograssBar> recordPrograssBar;
    std::shared_ptr<UIButton> playButton;
    std::shared_ptr<UIButton> evaluationButton;
    std::shared_ptr<UIView> separator;
    std::shared_ptr<UILabel> testScoreLabel;
    std::shared_ptr<UILabel> tintLongLabel;
    double textViewBottonConstraint = -10;

    // --- state ---
    std::string courseDubbingId;
    long cellIndex = 0;          // the row this cell shows
    bool needEvaluate = false;   // the host's scoring switch (scoring applies to scored sentences)
    void setNeedEvaluate(bool flag) { needEvaluate = flag; }
    std::shared_ptr<QMRecodModel> recordModel;
    std::shared_ptr<QMVideoPlayerView> fzVideoPlayView;
    std::shared_ptr<QMAVAudioRecorder> fzAudioRecord;
    std::shared_ptr<QMDiskDocumentsManager> fzDiskCacheManager;
    std::weak_ptr<UITableView> rootTable;
    bool isTargetCell = false;
    long fzplayStauts = 0;   // 0 idle, 1 paused, 2 playing
    float DisplayLinkTimeLast = 0;
    std::shared_ptr<CADisplayLink> displayLink;
    std::string recordedAudioPath;
    std::string backgroudAudioPath;
    std::shared_ptr<AVAudioPlayer> autoPlayerBegin, autoPlayerEnd, autoBlackPlaer;
    std::shared_ptr<QMDubEvaluationManager> evaluationManager;
    bool evaluateResultOK = true;
    std::vector<std::shared_ptr<QMDubbingWordModel>> wordArray;
    std::shared_ptr<UIView> selectionView;

    // --- callbacks set by the recording screen ---
    std::function<void()> backgroundBlock;
    std::function<void(bool next)> scrollBlock;
    std::function<void(unsigned long status, const std::string& message)> evaluateStatusBlock;
    std::function<void(const std::shared_ptr<QMDubEvaluationScoreModel>& score)> findRecordAndSetScoreBlock;
    std::function<void()> showPlayButtonBlcok;

    // --- binding and the target life cycle ---
    void setRecordModel(const std::shared_ptr<QMRecodModel>& model) { recordModel = model; }
    void setFzDiskCacheManager(const std::shared_ptr<QMDiskDocumentsManager>& manager) { fzDiskCacheManager = manager; }
    void setDubbingData(const std::shared_ptr<QMRecodModel>& model);
    void setRootTable(const std::shared_ptr<UITableView>& table) { rootTable = table; }
    void setFzVideoPlayView(const std::shared_ptr<QMVideoPlayerView>& player) { fzVideoPlayView = player; }
    void videoPlayerForViewController(const std::shared_ptr<QMVideoPlayerView>& player) { fzVideoPlayView = player; }
    void becomeTargetCell();
    void resignTargetCell();
    void enableRecodeButton();
    void stopTimer();

    // --- actions ---
    void recordButtonTaped();
    void playButtonTaped();
    void tapAction(CGPoint pointInCell);
    // The word lookup at a point of the text view.
    void handleTap(CGPoint pointInTextView);
    void setCellScore(const std::shared_ptr<QMDubEvaluationScoreModel>& score);

    // Words of a line: spaces separate, a hyphen ends a word and stays with it.
    static std::vector<std::shared_ptr<QMDubbingWordModel>> splitWords(const std::string& text);
    // The badge image of a total score ("dubbing_img_fighting" ... "dubbing_img_excellent").
    static std::string badgeImageName(long total);

    // --- delegates ---
    void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) override;
    void audioPlayerDecodeErrorDidOccur(AVAudioPlayer& player, const NSError& error) override;
    void dubEvaluationSuccess(const std::shared_ptr<QMDubEvaluationScoreModel>& score) override;
    void dubEvaluationStatusChanged(unsigned long status, const std::string& message) override;
    void dubEvaluationRecordToken(const std::string& token) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

    void layoutSubviews() override;

private:
    void awakeFromNib();
    void startRecording();
    void recordingStarted();
    void startRecordClock();
    void stopRecordClock();
    void clockTick();
    void finishRecording();
    void barCompleted();
    void cancelTake();
    void stopHeadsetMonitor();
    void refreshTakeFromBackup();
    void showText();
    NSAttributedString scoredEnglishLine() const;
    bool headsetPlugged() const;
    bool tableCanScroll() const;
    void dismissSelection();
    void seekClipToSentence(std::function<void()> completion);
    NSNotificationToken cancelObserver_;
    std::shared_ptr<UITapGestureRecognizer> tap_;
};
