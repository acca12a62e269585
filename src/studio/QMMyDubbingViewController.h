#pragma once
// The sentence-by-sentence recording screen of a material. The clip plays muted in a 16:9 area
// at the top (the shared player); below it one row per subtitle sentence records, plays back
// and scores the learner's take, and a last row holds the compose button. The screen fetches
// the subtitles and the background track, cuts the track into one slice per sentence, keeps a
// draft record of the dubbing, restores the scores of a stored draft, looks words up and
// leaves through a three-way alert (continue, save the draft, delete it).
//
// The material page and the draft box make it with the dubbing session (its dubbing model and,
// from the material page, the group task or contest it answers) and push it; the screen adds the
// draft record and hands the session on to the review screen once the work is composed.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/studio/api/SrtPharse.h"
#include "src/studio/api/QMDubbingSession.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AVAsset;
class NSAttributedString;
class QMDiskDocumentsManager;
class QMDubEvaluationChivoxTextConverter;
class QMDubEvaluationScoreModel;
class QMDubbingModel;
class QMDubbingTableViewCell;
class QMDubbingWordModel;
class QMFunctionGuideView;
class QMMyDubbingComposer;
class QMRecodModel;
class QMStyleSheet;
class QMTaskVideoDto;
class QMVideoPlayerView;
class TranslationView;
class UIButton;

struct QMRecordingIds {
    static constexpr UIViewId<UITableView> sentenceList{"recording.tableView"};
    static constexpr UIViewId<TranslationView> wordLookup{"recording.translationView"};
    static constexpr UIViewId<UIView> wordBackground{"recording.wordBackgroundView"};
    static constexpr UIViewId<UIButton> reportButton{"recording.videoCorrectButton"};
    static constexpr UIViewId<QMFunctionGuideView> guide{"recording.functionGuide"};
};

class QMMyDubbingViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UIAlertViewDelegate {
public:
    explicit QMMyDubbingViewController(QMDubbingSession session);
    ~QMMyDubbingViewController() override;

    // --- handed over by the opener; the screen makes its draft record (`session.draft`) ---
    QMDubbingSession session;
    // A group task's video: its group and task become the draft record's.
    std::shared_ptr<QMTaskVideoDto> groupTaskAttachDto;

    // --- files (all named after the course id) ---
    // Documents/recordedAudio/<course id>: takes, background slices, the mix and the work.
    std::shared_ptr<QMDiskDocumentsManager> qmDiskCacheManager;
    std::string audioNameFilePath;      // Documents/courseSourceDir/<id>.mp3
    std::string cafAudioNameFilePath;   // Documents/courseSourceDir/<id>.caf
    std::string videoNameFilePath;      // Documents/courseSourceDir/<id>.mp4 (the exported clip)
    std::string mixURL;                 // <recording folder>/Mix.caf
    std::string destVideoFilePath;      // <recording folder>/mergeVideo<time>u<user>.mp4

    // --- sentence list ---
    std::optional<std::vector<SrtBlock>> subtileArray;
    std::vector<std::shared_ptr<QMRecodModel>> dataSource;
    std::shared_ptr<UITableView> tableView;   // identified as "recording.tableView"
    double rowHeight = 230;
    std::shared_ptr<QMDubbingTableViewCell> targetCell;
    std::shared_ptr<QMDubbingTableViewCell> preTargetCell;
    std::shared_ptr<UIButton> compositeButton;
    std::shared_ptr<QMFunctionGuideView> functionGuideView;
    std::shared_ptr<QMDubEvaluationChivoxTextConverter> chivoxConverter;

    // --- player ---
    std::shared_ptr<QMVideoPlayerView> qmVideoplayerView;
    std::shared_ptr<UIView> videoImageView;
    // The composed clip, played again when the screen reappears: the composer's.
    std::shared_ptr<AVAsset> dubbingAVsset() const;
    std::shared_ptr<UIButton> backButton;

    // --- draft ---
    std::vector<std::string> finishArray;   // indices of the sentences with a usable take
    Json draftSentenceScore;                // index text -> score entry; null when none
    // index text -> the stored word scores of that sentence; nothing when none
    std::optional<std::map<std::string, std::vector<std::shared_ptr<QMDubbingWordModel>>>> draftWordScore;

    // --- flags ---
    bool isViewDidAppear = false;
    bool isSlideBack = false;        // releasing the screen deletes the course's MP3 and CAF
    bool isReadyToPop = false;       // the network-error exit has popped already

    // --- composing: the compose button, the take table, the mix, the AAC and the work ---
    std::shared_ptr<QMMyDubbingComposer> composer;
    std::shared_ptr<QMStyleSheet> css;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    // --- leaving ---
    void doBack() override;   // the leaving alert
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
    void backButtonTaped();
    void exportVideoToPath(const std::string& path, const std::shared_ptr<AVAsset>& asset);
    void addPulishInfo();
    void deleteDubbingFile();
    void backToLastVC();
    void networkErrorBackToLastVC();
    void playErroClearDataCloseThePage();
    void videoCompositionProgress();

    // --- course resources ---
    void createDir(const std::string& path);
    void loadSrtFileToString();
    void prePareDubingCourse();
    void downloadSrtFileFrom(const std::string& url, const std::string& desPath,
                             std::function<void(const std::string&, float)> progressBlock,
                             std::function<void(std::shared_ptr<const Json>)> completionBlock);
    bool moveFileAtPath(const std::string& from, const std::string& to);
    void convertBackgroundAutoToCafFile();
    void prepearVidioPlayback(const std::string& path);

    // --- sentence rows, target and guides ---
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void intTargetCell();
    // The row of the sentence at `row` while the list shows it (null otherwise), and how far
    // the list is to be pushed up for that row to stand at its top.
    std::shared_ptr<QMDubbingTableViewCell> sentenceCell(std::size_t row) const;
    CGFloat distanceToSentence(std::size_t row) const;
    void setTargetCell(const std::shared_ptr<QMDubbingTableViewCell>& cell);
    void gotTargetCell();
    void initGuideView();
    void initPlayGuideView();
    bool canRecord();

    // --- text of the rows ---
    NSAttributedString makeAttributedEnString(const std::string& text, std::uint64_t needReplacePunctuation) const;
    NSAttributedString makeAttributedCnString(const std::string& text) const;
    double calculateAttributedEnHeight(const NSAttributedString& text) const;
    double calculateAttributedCnHeight(const NSAttributedString& text) const;
    double calculateFullHeightWithEnString(const NSAttributedString& en, const NSAttributedString& cn) const;

    // --- snapping ---
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    // --- scores ---
    void findRecordModelAndSetScore(const std::shared_ptr<QMDubEvaluationScoreModel>& score);
    void calculateScoresToModel();
    void getDraftScoreData();
    // The stored score of the sentence at a position, looked up under that sentence's index text.
    std::shared_ptr<QMDubEvaluationScoreModel> makeScoreModelsWithDraft(std::int64_t position);

    // --- word lookup and the error report ---
    void wordToTransNote(const NSNotification& note);
    void QMFanyi(const std::string& word);
    void youdaoAPI(const std::string& word);
    void hideTranslationView();
    void wordBackgroundTapped();
    void selectedBlockDismiss(const NSNotification& note);
    void addRightButtonItem();
    void VideoCorrect();

    // --- composing (the composer does the work) ---
    std::shared_ptr<UIButton> createCompositeButton(CGPoint point);
    // Hands the composer the screen's current state and rebuilds its take table; `finishArray`
    // follows it.
    void getRecordAudioInfo();
    // The work is composed: the review screen takes the session over; the course's background
    // audio stays.
    void composeDidFinish(const QMDubbingSession& composed);

private:
    // The word lookup's views, identified as "recording.<name>" ("recording.videoCorrectButton"
    // for the error report's bar button).
    std::shared_ptr<TranslationView> translationView;
    std::shared_ptr<UIView> wordBackgroundView;
    std::shared_ptr<UIButton> VideoCorrectButton;

    void chooseClipSource();
    void hookUpPlayer();
    void buildSentenceModels(const std::vector<SrtBlock>& rows);
    void snapToRowAtTopOffset();
    void makeTargetFromTap(const NSIndexPath& indexPath, const std::shared_ptr<QMDubbingTableViewCell>& cell);
    void takeTargetCell(const std::shared_ptr<QMDubbingTableViewCell>& cell);
    void fillTranslation(const std::string& meaning);
    void saveDraftRecord(bool gatherScores);
    void deleteDraftFiles();
    void deleteComposedVideoUnlessKept();
    // Gives the composer the session with the screen's current sentences, subtitle and files.
    void handToComposer(const QMDubbingSession& session);
    double textHeight(const NSAttributedString& text) const;
    NSNotificationToken autoFileErrorObserver_;
    NSNotificationToken wordObserver_;
    NSNotificationToken selectedBlockObserver_;
};
