#include "src/studio/recording/QMDubbingTableViewCell.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/Utility/audioUtils/AudioController.h"
#include "src/foundation/categories/UITextView+Extras.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "platform/media/AVAudioRecorder.h"
#include "src/media/QMAVAudioRecorder.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingWordModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/api/QMTakeBeginning.h"
#include "src/studio/recording/RecordPrograssBar.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
constexpr long long kPlayableTakeBytes = 8192;
constexpr float kRecordClockStep = 1.0f / 60.0f;

long long takeFileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}
bool takeExists(const std::string& path) { return std::filesystem::exists(path); }

void useSessionForPlayback() {
    auto session = AVAudioSession::sharedInstance();
    session->setCategory(AVAudioSessionCategoryPlayback);
    session->setActive(true);
}

// The alert of a refused microphone.
void showMicrophoneAlert() {
    auto alert = std::make_shared<UIAlertView>("提示", "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开", nullptr,
                                               std::string("确定"));
    alert->show();
}

std::shared_ptr<AVAudioPlayer> cuePlayer(const std::string& name) {
    auto path = NSBundle::mainBundle()->pathForResource(name, "");
    auto player = path ? AVAudioPlayer::playerWithContentsOfURL(*path) : nullptr;
    if (player) player->numberOfLoops = 0;
    return player;
}
}  // namespace

std::shared_ptr<QMDubbingTableViewCell> QMDubbingTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMDubbingTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMDubbingTableViewCell::~QMDubbingTableViewCell() {
    if (displayLink) displayLink->invalidate();
}

void QMDubbingTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    contentBackgrounView = std::make_shared<UIView>();
    contentBackgrounView->setBackgroundColor(UIColor::whiteColor());
    contentBackgrounView->layer().cornerRadius = css->buttonCornerRadius;
    content->addSubview(contentBackgrounView);

    subIdLabel = std::make_shared<UILabel>();
    markView(*subIdLabel, QMDubbingCellIds::number);
    subIdLabel->setFont(css->fontOfH2);
    subIdLabel->setTextColor(css->color_4);
    content->addSubview(subIdLabel);
    subDurationLabel = std::make_shared<UILabel>();
    markView(*subDurationLabel, QMDubbingCellIds::duration);
    subDurationLabel->setFont(css->fontOfH5);
    subDurationLabel->setTextColor(css->color_5);
    subDurationLabel->setTextAlignment(NSTextAlignment::Right);
    content->addSubview(subDurationLabel);

    subTitleTextView = std::make_shared<UITextView>();
    markView(*subTitleTextView, QMDubbingCellIds::subtitleText);
    subTitleTextView->editable = false;
    subTitleTextView->setBackgroundColor(UIColor::clearColor());
    subTitleTextView->setDelegate(this);
    content->addSubview(subTitleTextView);
    tintLongLabel = std::make_shared<UILabel>();
    markView(*tintLongLabel, QMDubbingCellIds::tooLongHint);
    tintLongLabel->setText("上下滑动查看全部");
    tintLongLabel->setFont(css->fontOfH5);
    tintLongLabel->setTextColor(css->color_5);
    tintLongLabel->setHidden(true);
    content->addSubview(tintLongLabel);

    recordPrograssBar = std::make_shared<RecordPrograssBar>();
    markView(*recordPrograssBar, QMDubbingCellIds::progressBar);
    recordPrograssBar->setBackgroundColor(css->color_7);
    recordPrograssBar->setClipsToBounds(true);
    std::weak_ptr<QMDubbingTableViewCell> weak = self<QMDubbingTableViewCell>();
    recordPrograssBar->audioRecordCompleteBlock = guarded(this, [](QMDubbingTableViewCell& cell) {
        cell.barCompleted();
    });
    content->addSubview(recordPrograssBar);

    recordButton = std::make_shared<RecordButton>();
    markView(*recordButton, QMDubbingCellIds::recordButton);
    recordButton->setImage(UIImage::imageNamed("dub_btn_dub"), UIControlStateNormal);
    recordButton->setImage(UIImage::imageNamed("dub_btn_dub_dis"), UIControlStateDisabled);
    recordButton->setStadus(0);
    recordButton->setEnabled(false);
    recordButton->addAction(guarded(this, [](QMDubbingTableViewCell& cell) {
        cell.recordButtonTaped();
    }), UIControlEventTouchUpInside);
    content->addSubview(recordButton);

    playButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*playButton, QMDubbingCellIds::playButton);
    playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    playButton->setImage(UIImage::imageNamed("dub_btn_play_dis"), UIControlStateDisabled);
    playButton->setHidden(true);
    playButton->setEnabled(false);
    playButton->addAction(guarded(this, [](QMDubbingTableViewCell& cell) {
        cell.playButtonTaped();
    }), UIControlEventTouchUpInside);
    content->addSubview(playButton);

    evaluationButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*evaluationButton, QMDubbingCellIds::evaluationButton);
    evaluationButton->setHidden(true);
    content->addSubview(evaluationButton);
    separator = std::make_shared<UIView>();
    separator->setBackgroundColor(css->color_7);
    content->addSubview(separator);
    testScoreLabel = std::make_shared<UILabel>();
    testScoreLabel->setHidden(true);
    content->addSubview(testScoreLabel);

    autoPlayerBegin = cuePlayer("begin.aiff");
    autoPlayerEnd = cuePlayer("end.aiff");

    selectionView = std::make_shared<UIView>(CGRectZero);
    markView(*selectionView, QMDubbingCellIds::wordSelection);
    selectionView->setBackgroundColor(UIColor::colorWithRed(0x2B / 255.0, 0xC3 / 255.0, 0x29 / 255.0, 0.6));
    selectionView->layer().cornerRadius = 3;
    selectionView->userInteractionEnabled = false;
    addSubview(selectionView);

    tap_ = std::make_shared<UITapGestureRecognizer>();
    tap_->addTarget(shared_from_this(), [weak](const std::shared_ptr<Object>&) {
        auto cell = weak.lock();
        if (cell && cell->tap_->state() == UIGestureRecognizerState::Ended) cell->tapAction(cell->tap_->locationInView(cell));
    });
    addGestureRecognizer(tap_);
    cancelObserver_ = NSNotificationCenter::defaultCenter().addObserver(kCancelSelectedView, guarded(this, [](QMDubbingTableViewCell& cell, const NSNotification&) {
        cell.selectionView->setFrame(CGRectZero);
    }));
}

void QMDubbingTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const double w = contentView()->bounds().size.width, h = contentView()->bounds().size.height;
    contentBackgrounView->setFrame({8, 4, w - 16, h - 8});
    subIdLabel->setFrame({20, 12, 80, 20});
    subDurationLabel->setFrame({w - 100, 12, 80, 16});
    const double textBottom = h + textViewBottonConstraint - 60;
    subTitleTextView->setFrame({15, 34, w - 30, std::max(20.0, textBottom - 34)});
    tintLongLabel->setFrame({20, textBottom + 2, 150, 14});
    recordPrograssBar->setFrame({20, h - 56, w - 40, 6});
    recordPrograssBar->layer().cornerRadius = 3;
    recordButton->setFrame({w / 2 - 22, h - 48, 44, 44});
    playButton->setFrame({w / 2 - 92, h - 44, 36, 36});
    evaluationButton->setFrame({w - 80, h - 56, 60, 52});
    separator->setFrame({0, h - 0.5, w, 0.5});
}

// --- words and scores ---

std::vector<std::shared_ptr<QMDubbingWordModel>> QMDubbingTableViewCell::splitWords(const std::string& text) {
    std::vector<std::shared_ptr<QMDubbingWordModel>> words;
    const std::u16string units = Utf16::toUtf16(text);
    const std::size_t n = units.size();
    std::size_t a = 0;
    while (a < n) {
        std::size_t b = a;
        while (b < n - 1 && units[b] != u' ' && units[b] != u'-') ++b;
        const bool space = units[b] == u' ';
        const std::size_t end = space ? b : b + 1;
        if (end > a) {
            auto word = std::make_shared<QMDubbingWordModel>();
            word->wordIndex = std::int64_t(words.size());
            word->wordRange = NSRange{a, end - a};
            word->word = Utf16::fromUtf16(units.substr(a, end - a));
            words.push_back(word);
        }
        a = b + 1;
    }
    return words;
}

std::string QMDubbingTableViewCell::badgeImageName(long total) {
    if (total < 60) return "dubbing_img_fighting";
    if (total < 80) return "dubbing_img_good";
    if (total < 90) return "dubbing_img_great";
    return "dubbing_img_excellent";
}

NSAttributedString QMDubbingTableViewCell::scoredEnglishLine() const {
    auto css = QMStyleSheet::currentStyleSheet();
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    NSStringAttributes base;
    base.font = css->fontOfH2;
    base.paragraphStyle = paragraph;
    base.foregroundColor = css->color_3;
    NSAttributedString line(recordModel ? recordModel->enText : std::string(), base);
    for (const auto& word : wordArray) {
        NSStringAttributes attributes = base;
        if (word->score < 60) attributes.foregroundColor = css->color_10;
        else if (word->score >= 80) attributes.foregroundColor = css->color_1;
        line.setAttributes(attributes, word->wordRange);
    }
    return line;
}

void QMDubbingTableViewCell::setCellScore(const std::shared_ptr<QMDubEvaluationScoreModel>& score) {
    if (!score) return;
    const long total = long(score->totalScore.value_or(0));
    evaluationButton->setBackgroundImage(UIImage::imageNamed(badgeImageName(total)), UIControlStateDisabled);
    if (total < 60) {
        evaluationButton->setTitle("", UIControlStateDisabled);
    } else {
        evaluationButton->setTitle(format("%ld", total), UIControlStateDisabled);
        auto css = QMStyleSheet::currentStyleSheet();
        const UIColor colour = total < 80 ? UIColor::colorWithRed(0xFF / 255.0, 0xAC / 255.0, 0x0B / 255.0, 1)
                               : total < 90 ? UIColor::colorWithRed(0x3F / 255.0, 0xA6 / 255.0, 0xFD / 255.0, 1)
                                            : css->color_1;
        evaluationButton->setTitleColor(colour, UIControlStateDisabled);
        evaluationButton->titleLabel()->setFont(UIFont::systemFontOfSize(25));
        evaluationButton->setTitleEdgeInsets({11, 0, 20, 0});
    }
    evaluationButton->setEnabled(false);
    evaluationButton->setHidden(false);
    if (score->wordScoreArray) {
        const auto& scores = *score->wordScoreArray;
        for (std::size_t i = 0; i < scores.size() && i < wordArray.size(); ++i)
            wordArray[i]->score = std::int64_t(scores[i] ? scores[i]->score.value_or(0) : 0);
    }
    if (recordModel) {
        recordModel->rangedWordScoreArray.clear();
        for (const auto& word : wordArray) recordModel->rangedWordScoreArray.push_back(std::make_shared<QMDubbingWordModel>(*word));
    }
    NSAttributedString text = scoredEnglishLine();
    if (recordModel && recordModel->attributedCnString) text.appendAttributedString(*recordModel->attributedCnString);
    subTitleTextView->setAttributedText(text);
}

// --- binding ---

void QMDubbingTableViewCell::setDubbingData(const std::shared_ptr<QMRecodModel>& model) {
    recordModel = model;
    if (!model) return;
    wordArray = splitWords(model->enText);
    selectionView->setFrame(CGRectZero);
    subIdLabel->setText(format("%@/%zi", model->index, std::size_t(model->allCount)));
    if (model->score) {
        setCellScore(model->score);
    } else {
        NSAttributedString text = model->attributedEnString ? *model->attributedEnString : NSAttributedString(model->enText);
        if (model->attributedCnString) text.appendAttributedString(*model->attributedCnString);
        subTitleTextView->setAttributedText(text);
        evaluationButton->setHidden(true);
    }
    if (model->needScrollText) {
        subTitleTextView->setScrollEnabled(true);
        textViewBottonConstraint = -36;
        tintLongLabel->setHidden(false);
    } else {
        subTitleTextView->setScrollEnabled(false);
        textViewBottonConstraint = -10;
        tintLongLabel->setHidden(true);
    }
    subDurationLabel->setText(format("%.2f s", double(model->endSeconds() - model->beginSeconds())));
    showText();
    setNeedsLayout();
}

void QMDubbingTableViewCell::showText() {
    if (!recordModel || !fzDiskCacheManager) return;
    recordedAudioPath = fzDiskCacheManager->documentsDirectory + "/" + format("%@.caf", recordModel->index);
    if (takeExists(recordedAudioPath)) {
        const bool playable = takeFileSize(recordedAudioPath) >= kPlayableTakeBytes;
        playButton->setHidden(!playable || recordButton->stadus() == 1);
        recordPrograssBar->beginTime = recordModel->beginSeconds();
        recordPrograssBar->endTime = recordModel->endSeconds();
        if (auto take = AVAudioPlayer::playerWithContentsOfURL(recordedAudioPath)) recordPrograssBar->recordDuration = float(take->duration());
        else recordPrograssBar->recordDuration = 0;
    } else {
        playButton->setHidden(true);
        recordPrograssBar->recordDuration = 0;
    }
    recordPrograssBar->redraw();
}

// --- the target ---

void QMDubbingTableViewCell::becomeTargetCell() {
    fzAudioRecord = std::make_shared<QMAVAudioRecorder>();
    fzplayStauts = 0;
    isTargetCell = true;
    playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    if (fzVideoPlayView && fzVideoPlayView->getPlayer()) {
        recordButton->setEnabled(true);
        playButton->setEnabled(true);
    }
    if (fzVideoPlayView) fzVideoPlayView->playerVoiceToMute(false);
    if (recordModel && fzDiskCacheManager) {
        recordedAudioPath = fzDiskCacheManager->documentsDirectory + "/" + format("%@.caf", recordModel->index);
        backgroudAudioPath = fzDiskCacheManager->documentsDirectory + "/" + format("temp%@.caf", recordModel->index);
        autoBlackPlaer = AVAudioPlayer::playerWithContentsOfURL(backgroudAudioPath);
        if (autoBlackPlaer) autoBlackPlaer->numberOfLoops = 0;
        refreshTakeFromBackup();
    }
    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback, AVAudioSessionCategoryOptionMixWithOthers);
    evaluationManager = QMDubEvaluationManager::sharedManager();
    evaluationManager->setEvaluationSupplier(1);
    evaluationManager->delegate = self<QMDubbingTableViewCell>();
    evaluateResultOK = true;
}

void QMDubbingTableViewCell::refreshTakeFromBackup() {
    // A take is refreshed through "old%@.caf": an existing take always replaces the backup, a
    // backup is restored only when the take is missing, and no backup outlives this step.
    const std::string backup = fzDiskCacheManager->documentsDirectory + "/" + format("old%@.caf", recordModel->index);
    std::error_code error;
    if (takeExists(recordedAudioPath)) {
        std::filesystem::remove(backup, error);
        if (takeFileSize(recordedAudioPath) > kPlayableTakeBytes - 1) std::filesystem::copy_file(recordedAudioPath, backup, error);
    } else if (takeExists(backup)) {
        std::filesystem::copy_file(backup, recordedAudioPath, error);
    }
    if (takeExists(backup)) {
        auto take = AVAudioPlayer::playerWithContentsOfURL(backup);
        std::filesystem::remove(backup, error);
        playButton->setHidden(false);
        recordPrograssBar->beginTime = recordModel->beginSeconds();
        recordPrograssBar->endTime = recordModel->endSeconds();
        recordPrograssBar->recordDuration = take ? float(take->duration()) : 0;
        recordPrograssBar->redraw();
    }
}

void QMDubbingTableViewCell::resignTargetCell() {
    isTargetCell = false;
    // Only the target records: a row that is no longer it offers no microphone, so a cell
    // handed to another row keeps no working button from the line it showed before.
    recordButton->setEnabled(false);
    playButton->setEnabled(false);
    if (fzAudioRecord) fzAudioRecord->pausePlayer();
    if (fzVideoPlayView) {
        fzVideoPlayView->pauseAction();
        fzVideoPlayView->playerVoiceToMute(false);
    }
}

void QMDubbingTableViewCell::enableRecodeButton() { recordButton->setEnabled(true); }

void QMDubbingTableViewCell::stopTimer() {
    stopRecordClock();
    if (evaluationManager) evaluationManager->stopRecord();
}

bool QMDubbingTableViewCell::headsetPlugged() const {
    auto route = AVAudioSession::sharedInstance()->currentRoute();
    if (!route) return false;
    for (const auto& port : route->outputs)
        if (port && port->portType == AVAudioSessionPortHeadphones) return true;
    return false;
}

bool QMDubbingTableViewCell::tableCanScroll() const {
    auto table = rootTable.lock();
    return !table || table->scrollEnabled();
}

void QMDubbingTableViewCell::seekClipToSentence(std::function<void()> completion) {
    auto player = fzVideoPlayView ? fzVideoPlayView->getPlayer() : nullptr;
    auto item = player ? player->currentItem() : nullptr;
    if (!player || !item) return completion();
    const CMTime target = CMTimeMakeWithSeconds(double(recordModel->beginSeconds()), item->duration().timescale);
    player->seekToTime(target, kCMTimeZero, kCMTimeZero, guarded(this, [completion](QMDubbingTableViewCell&, bool) {
        completion();
    }));
}

// --- recording ---

void QMDubbingTableViewCell::recordButtonTaped() {
    // The take and its score belong to the target's line; another row's button records nothing.
    if (!isTargetCell) return;
    const long long freeBytes = QMCommonTool::freeSpace();
    const long long freeMiB = static_cast<long long>(std::floor(float(freeBytes) / 1024.0f / 1024.0f));
    if (freeMiB < 230) {
        auto alert = std::make_shared<UIAlertView>("磁盘快满啦!", "请去设置中管理你的磁盘空间!", nullptr, std::string("确定"));
        alert->show();
        return;
    }
    std::weak_ptr<QMDubbingTableViewCell> weak = self<QMDubbingTableViewCell>();
    AVAudioSession::sharedInstance()->requestRecordPermission([weak](bool granted) {
        RunLoop::main().post([weak, granted] {
            auto cell = weak.lock();
            if (!cell) return;
            if (!granted) {
                showMicrophoneAlert();
                return;
            }
            cell->startRecording();
        });
    });
}

void QMDubbingTableViewCell::stopHeadsetMonitor() {
    // A take that ends early also ends what plays into the headset.
    if (!headsetPlugged()) return;
    if (autoBlackPlaer) autoBlackPlaer->stop();
    QMAudioController::sharedInstance()->stopIOUnit();
}

void QMDubbingTableViewCell::cancelTake() {
    if (recordModel && recordModel->evaluateType != 0 && evaluationManager) evaluationManager->cancelEvaluation();
    evaluateResultOK = true;
    recordButton->setStadus(0);
    stopRecordClock();
    if (fzVideoPlayView) fzVideoPlayView->playerVoiceToMute(false);
    if (fzAudioRecord) fzAudioRecord->stopRecorder();
    stopHeadsetMonitor();
    fzplayStauts = 0;
    playButton->setHidden(false);
}

void QMDubbingTableViewCell::startRecording() {
    if (fzVideoPlayView) fzVideoPlayView->pauseAction();
    if (recordButton->stadus() == 1) return cancelTake();
    if (recordModel)
        QMTakeBeginning::announce({long(recordButton->tag), recordModel->enText,
                                   double(recordModel->endSeconds() - recordModel->beginSeconds())});
    useSessionForPlayback();
    if (auto table = rootTable.lock()) table->setScrollEnabled(false);
    if (autoPlayerBegin) autoPlayerBegin->play();
    dispatch_after(0.1, dispatch_get_main_queue(), guarded(this, [](QMDubbingTableViewCell& cell) {
        if (!cell.recordModel) return;
        if (!cell.fzAudioRecord) cell.fzAudioRecord = std::make_shared<QMAVAudioRecorder>();
        cell.fzAudioRecord->prepareToRecorder(std::static_pointer_cast<AVAudioRecorderDelegate>(sharedFromThis(&cell)), cell.recordedAudioPath);
        cell.recordButton->setStadus(1);
        cell.seekClipToSentence(guarded(&cell, [](QMDubbingTableViewCell& c) {
            c.recordingStarted();
        }));
    }));
}

void QMDubbingTableViewCell::recordingStarted() {
    if (fzVideoPlayView) {
        fzVideoPlayView->playAction();
        fzVideoPlayView->playerVoiceToMute(true);
    }
    startRecordClock();
    if (fzplayStauts != 0 && fzAudioRecord) {
        fzAudioRecord->stopPlayer();
        fzplayStauts = 0;
        playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    }
    if (fzAudioRecord) {
        fzAudioRecord->beginRecorder();
        fzAudioRecord->updateMeters();   // the meter starts with this take
    }
    if (headsetPlugged()) {
        if (autoBlackPlaer) autoBlackPlaer->play();
        QMAudioController::sharedInstance()->startIOUnit();
    }
    if (!evaluateResultOK || !recordModel || !evaluationManager) return;
    if (recordModel->evaluateType == 1 || recordModel->evaluateType == 2) {
        evaluationManager->startRecordWithText(recordModel->chivoxText, recordModel->scoreBonusArray, 0);
        evaluateResultOK = false;
    } else if (recordModel->evaluateType == 3 || recordModel->evaluateType == 4) {
        evaluationManager->startRecordWithText(recordModel->chivoxText, recordModel->scoreBonusArray, 1);
        evaluateResultOK = false;
    }
}

void QMDubbingTableViewCell::startRecordClock() {
    if (auto table = rootTable.lock()) table->setScrollEnabled(false);
    playButton->setEnabled(false);
    DisplayLinkTimeLast = 0;
    if (displayLink) displayLink->invalidate();
    displayLink = CADisplayLink::create(guarded(this, [](QMDubbingTableViewCell& cell, CADisplayLink&) {
        cell.clockTick();
    }));
    displayLink->addToRunLoop(RunLoopMode::Common);
}

void QMDubbingTableViewCell::stopRecordClock() {
    if (displayLink) {
        displayLink->invalidate();
        displayLink.reset();
    }
    if (auto table = rootTable.lock()) table->setScrollEnabled(true);
    playButton->setEnabled(true);
    recordButton->setEnabled(true);
}

void QMDubbingTableViewCell::clockTick() {
    if (!recordModel) return;
    DisplayLinkTimeLast += kRecordClockStep;
    const float length = recordModel->endSeconds() - recordModel->beginSeconds();
    // The take is written as it is heard: the meter takes in what the microphone gave since the
    // last refresh.
    if (fzAudioRecord && fzAudioRecord->recorder && fzAudioRecord->recorder->isRecording()) fzAudioRecord->updateMeters();
    if (fzAudioRecord) {
        recordPrograssBar->beginTime = recordModel->beginSeconds();
        recordPrograssBar->endTime = recordModel->endSeconds();
        recordPrograssBar->recordDuration = DisplayLinkTimeLast;
        recordPrograssBar->redraw();
    }
    if (DisplayLinkTimeLast > length) {
        playButton->setHidden(false);
        RunLoop::main().post(guarded(this, [](QMDubbingTableViewCell& cell) {
            cell.finishRecording();
        }));
        if (displayLink) displayLink->invalidate();
    }
}

void QMDubbingTableViewCell::barCompleted() {
    playButton->setHidden(false);
    if (showPlayButtonBlcok) showPlayButtonBlcok();
    // The engine scores whatever the take holds, a quiet one too.
    if (recordButton->stadus() == 1 && recordModel && recordModel->evaluateType != 0 && evaluationManager)
        evaluationManager->stopRecord();
}

void QMDubbingTableViewCell::finishRecording() {
    if (fzVideoPlayView) fzVideoPlayView->pauseAction();
    if (recordButton->stadus() != 1) return;
    useSessionForPlayback();
    if (autoPlayerEnd) autoPlayerEnd->play();
    recordButton->setStadus(0);
    if (fzVideoPlayView) {
        fzVideoPlayView->pauseAction();
        fzVideoPlayView->playerVoiceToMute(false);
    }
    if (fzAudioRecord) fzAudioRecord->stopRecorder();
    stopHeadsetMonitor();
    fzplayStauts = 0;
    playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    dispatch_after(0.3, dispatch_get_main_queue(), guarded(this, [](QMDubbingTableViewCell& cell) {
        if (!cell.isTargetCell) return;
        cell.playButton->setImage(UIImage::imageNamed("dub_btn_pause"), UIControlStateNormal);
        cell.playButtonTaped();
    }));
    stopRecordClock();
}

// --- playback ---

void QMDubbingTableViewCell::playButtonTaped() {
    if (fzVideoPlayView) fzVideoPlayView->pauseAction();
    if (recordButton->stadus() == 1) {
        useSessionForPlayback();
        recordButton->setStadus(0);
        stopRecordClock();
        if (fzVideoPlayView) {
            fzVideoPlayView->pauseAction();
            fzVideoPlayView->playerVoiceToMute(false);
        }
        if (fzAudioRecord) fzAudioRecord->stopRecorder();
        stopHeadsetMonitor();
        recordButton->setEnabled(true);
        AVAudioSession::sharedInstance()->setActive(false);
    }
    if (!fzAudioRecord) fzAudioRecord = std::make_shared<QMAVAudioRecorder>();
    if (fzplayStauts == 2) {
        fzplayStauts = 1;
        fzAudioRecord->pausePlayer();
        if (fzVideoPlayView) {
            fzVideoPlayView->pauseAction();
            fzVideoPlayView->playerVoiceToMute(false);
        }
        playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    } else if (fzplayStauts == 0) {
        fzAudioRecord->prepareToPlayer(self<QMDubbingTableViewCell>(),
                                       recordedAudioPath);
        fzplayStauts = 2;
        playButton->setImage(UIImage::imageNamed("dub_btn_pause"), UIControlStateNormal);
        useSessionForPlayback();
        seekClipToSentence(guarded(this, [](QMDubbingTableViewCell& cell) {
            if (cell.fzVideoPlayView) cell.fzVideoPlayView->playAction();
            cell.fzAudioRecord->beginPlayer();
            if (cell.fzVideoPlayView) cell.fzVideoPlayView->playerVoiceToMute(true);
        }));
    } else {
        fzplayStauts = 2;
        if (fzVideoPlayView) fzVideoPlayView->playAction();
        useSessionForPlayback();
        playButton->setImage(UIImage::imageNamed("dub_btn_pause"), UIControlStateNormal);
        fzAudioRecord->beginPlayer();
        if (fzVideoPlayView) fzVideoPlayView->playerVoiceToMute(true);
    }
}

void QMDubbingTableViewCell::audioPlayerDidFinishPlaying(AVAudioPlayer&, bool) {
    if (fzVideoPlayView) {
        fzVideoPlayView->pauseAction();
        fzVideoPlayView->playerVoiceToMute(false);
    }
    playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
    fzplayStauts = 0;
}

void QMDubbingTableViewCell::audioPlayerDecodeErrorDidOccur(AVAudioPlayer&, const NSError& error) {
    Log::error("take decode error: %@", error.localizedDescription);
}

// --- scoring ---

void QMDubbingTableViewCell::dubEvaluationRecordToken(const std::string& token) {
    if (recordModel) recordModel->chivoxToken = token;
}

void QMDubbingTableViewCell::dubEvaluationSuccess(const std::shared_ptr<QMDubEvaluationScoreModel>& score) {
    evaluateResultOK = true;
    if (!score) return;
    if (recordModel && score->chivoxToken == recordModel->chivoxToken) {
        recordModel->score = score;
        setCellScore(score);
    } else if (findRecordAndSetScoreBlock) {
        // The cell shows another sentence now: the screen stores the score with its sentence.
        findRecordAndSetScoreBlock(score);
    }
}

void QMDubbingTableViewCell::dubEvaluationStatusChanged(unsigned long status, const std::string& message) {
    if (status == 2 || status == 5 || status == 8) evaluateResultOK = true;
    if (status == 8 && evaluateStatusBlock) evaluateStatusBlock(8, message);
}

// --- taps ---

void QMDubbingTableViewCell::tapAction(CGPoint pointInCell) {
    if (!tableCanScroll()) return;
    if (isTargetCell) {
        handleTap(convertPoint(pointInCell, subTitleTextView));
        return;
    }
    if (backgroundBlock) backgroundBlock();
}

void QMDubbingTableViewCell::handleTap(CGPoint point) {
    selectionView->setAlpha(1);
    const CGPoint offset = subTitleTextView->contentOffset();
    if (point.y < offset.y || point.y > offset.y + subTitleTextView->bounds().size.height) return dismissSelection();
    const unsigned long index = UITextView_Extras::closestCharacterIndexToPoint(*subTitleTextView, point);
    auto word = UITextView_Extras::substringWithGranularity(*subTitleTextView, UITextGranularity::Word, point);
    if (!word) return dismissSelection();
    if (word->empty()) {
        dismissSelection();
        selectionView->setAlpha(0);
        return;
    }
    auto path = UITextView_Extras::selectionPathWithGranularity(*subTitleTextView, UITextGranularity::Word, index);
    const CGRect box = path ? subTitleTextView->convertRect(path->bounds(), sharedAs<UIView>()) : CGRectZero;
    UIView::animateWithDuration(0.0001, [view = selectionView, box] { view->setFrame(box); });
    const char16_t first = Utf16::characterAtIndex(*word, 0);
    if (first < 0x4E01 || first > 0x9FFE) {
        MobClick::event("click_word");
        NSNotificationCenter::defaultCenter().post(kWordToTransNote, nullptr, Json{{"word", *word}});
    } else {
        selectionView->setAlpha(0);
        dismissSelection();
    }
}

void QMDubbingTableViewCell::dismissSelection() {
    NSNotificationCenter::defaultCenter().post(kSelectedBlockDismiss);
    UIView::animateWithDuration(0.001, [view = selectionView] { view->setFrame(CGRectZero); });
}

void QMDubbingTableViewCell::scrollViewDidEndDragging(UIScrollView& scrollView, bool) {
    if (!tableCanScroll() || !scrollBlock) return;
    const double offset = scrollView.contentOffset().y;
    if (offset > scrollView.contentSize().height + 20 - scrollView.bounds().size.height) scrollBlock(true);
    else if (offset < -20) scrollBlock(false);
}
