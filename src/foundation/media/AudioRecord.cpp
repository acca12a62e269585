#include "src/foundation/media/AudioRecord.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/CoreAudioTypes.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/QMAlertWindow.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <cmath>
#include <filesystem>

namespace {
const char* const kAudioRecordHintRecording = "手指上滑  取消发送";
const char* const kAudioRecordHintCancel = "松开手指  取消发送";
const char* const kAudioRecordHintTooShort = "说话时间太短";

CGSize audioRecordWindowSize() {
    if (auto window = UIApplication::sharedApplication().keyWindow()) return window->bounds().size;
    return UIScreen::mainScreen()->bounds().size;
}

// The step of the level picture for a display level of 0 to 120.
int audioRecordMeterStep(float value) {
    if (value == 0) return 0;
    for (int step = 1; step <= 9; ++step)
        if (value > 15.0f * float(step - 1) && value <= 15.0f * float(step)) return step;
    return 0;
}
}  // namespace

std::shared_ptr<QMVoiceRecordView> QMVoiceRecordView::create() {
    auto view = std::make_shared<QMVoiceRecordView>();
    view->build();
    return view;
}

QMVoiceRecordView::QMVoiceRecordView() = default;

void QMVoiceRecordView::build() {
    const CGSize window = audioRecordWindowSize();
    setFrame({0, 0, window.width, window.height - 44});
    setBackgroundColor(UIColor::clearColor());
    auto dim = std::make_shared<UIView>(bounds());
    dim->setBackgroundColor(UIColor::blackColor());
    dim->setAlpha(0.5);
    addSubview(dim);

    contentView = std::make_shared<UIView>(CGRect{0, 0, 145, 145});
    contentView->setBackgroundColor(UIColor::whiteColor());
    contentView->layer().cornerRadius = 8;
    contentView->layer().setMasksToBounds(true);
    contentView->setCenter({frame().size.width / 2, frame().size.height / 2});
    addSubview(contentView);

    audioMeterBackgroundView = std::make_shared<UIImageView>(CGRect{44, 33, 56, 56});
    contentView->addSubview(audioMeterBackgroundView);
    warningView = std::make_shared<UIImageView>(CGRect{44, 33, 56, 56});
    warningView->contentMode = UIViewContentMode::Center;
    contentView->addSubview(warningView);

    tipsLabel = std::make_shared<UILabel>();
    auto font = UIFont::systemFontOfSize(14);
    tipsLabel->setFont(font);
    const double height = std::ceil(font->lineHeight());
    tipsLabel->setFrame({10, 130 - height, 125, height});
    tipsLabel->setBackgroundColor(UIColor::clearColor());
    tipsLabel->setTextColor(QMStyleSheet::defaultStyleSheet()->color_3);
    tipsLabel->setTextAlignment(NSTextAlignment::Center);
    contentView->addSubview(tipsLabel);

    setState(0);
    setAudioMeterProgress(0.1f);
    setAudioMeterProgress(0.5f);
    setDuration(0);
}

void QMVoiceRecordView::setState(long state) {
    if (state == state_) return;
    state_ = state;
    switch (state) {
        case 0:
            audioMeterBackgroundView->setHidden(false);
            warningView->setHidden(true);
            tipsLabel->setText(kAudioRecordHintRecording);
            break;
        case 1:
            audioMeterBackgroundView->setHidden(true);
            warningView->setHidden(false);
            warningView->setImage(UIImage::imageNamed("sms_voice_delete"));
            tipsLabel->setText(kAudioRecordHintCancel);
            break;
        case 2:
            audioMeterBackgroundView->setHidden(true);
            warningView->setHidden(false);
            warningView->setImage(UIImage::imageNamed("sms_voice_alert"));
            tipsLabel->setText(kAudioRecordHintTooShort);
            break;
        default: break;
    }
}

void QMVoiceRecordView::setAudioMeterProgress(float progress) {
    if (progress == meter_) return;
    meter_ = progress;
    audioMeterBackgroundView->setImage(UIImage::imageNamed(format("sms_voice_record_%d", audioRecordMeterStep(progress))));
}

void QMVoiceRecordView::setDuration(long duration) {
    if (duration == duration_) return;
    duration_ = duration;
    if (duration < 50) return;
    if (duration <= 58) tipsLabel->setText(format("%lds", 60 - duration));
    else tipsLabel->setText("说话时间超长");
}

void QMVoiceRecordView::show() {
    if (showing_) return;
    audioMeterBackgroundView->setHidden(false);
    warningView->setHidden(true);
    tipsLabel->setText(kAudioRecordHintRecording);
    showing_ = true;
    auto window = QMAlertWindow::sharedWindow();
    window->showView(self<QMVoiceRecordView>());
    CGRect frame = window->frame();
    frame.size.height = this->frame().size.height;
    window->setFrame(frame);
}

void QMVoiceRecordView::dismiss() {
    if (!showing_) return;
    showing_ = false;
    auto window = QMAlertWindow::sharedWindow();
    window->dismissView(self<QMVoiceRecordView>());
    CGRect frame = window->frame();
    frame.size.height = audioRecordWindowSize().height;
    window->setFrame(frame);
}

RecordIconView::RecordIconView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

void RecordIconView::updateRecordMeterLevel(float level) {
    lineMeterLevel = level;
    setNeedsDisplay();
}

float RecordIconView::lineDataToCurve(float x) { return std::fabs(std::sqrt(1 - (1 - x) * (1 - x))); }

long RecordIconView::ringCount() const {
    const long c = long(10 * lineDataToCurve(lineMeterLevel));
    if (c < 0) return 0;
    return (c == 0 ? 1 : c) + 1;
}

void RecordIconView::drawContent(CGContext& context) {
    const long rings = ringCount();
    const double middle = bounds().size.width / 2;
    for (long i = 0; i < rings; ++i) {
        double alpha = 0.6 - double(i) / 10;
        if (alpha < 0.1 - 1e-9) alpha = 0.05;
        const double radius = 3.45 * double(i) + 42 + 1.725;
        context.beginPath();
        context.addArc(middle, middle, radius, 0, 2 * M_PI, false);
        context.setLineWidth(3.45);
        context.setStrokeColor(UIColor::colorWithRed(137 / 255.0, 202 / 255.0, 48 / 255.0, alpha));
        context.strokePath();
    }
}

meterLevellabel::meterLevellabel(CGRect frame) : UILabel(frame) {}

void meterLevellabel::setLineMeterLevel(float level) {
    level_ = level;
    setNeedsDisplay();
}

void meterLevellabel::drawContent(CGContext& context) {
    UILabel::drawContent(context);
    context.beginPath();
    context.moveToPoint(0, 22);
    context.addLineToPoint(320.0 * level_, 22);
    context.setLineWidth(44);
    context.setStrokeColor(UIColor::blueColor());
    context.strokePath();
}

AudioRecord::AudioRecord() { setUp(); }

AudioRecord::AudioRecord(const std::shared_ptr<UIViewController>& controller) : fromController(controller) { setUp(); }

AudioRecord::~AudioRecord() { stopTimers(); }

void AudioRecord::setUp() {
    voiceRecordView = QMVoiceRecordView::create();
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    recordView = std::make_shared<UIView>(CGRect{0, 0, screen.width, screen.height - 50});
    recordView->setBackgroundColor(UIColor::colorWithRed(20 / 255.0, 20 / 255.0, 20 / 255.0, 0.7));
    metelevelLabel = std::make_shared<meterLevellabel>(CGRect{0, 0, 320, 44});
    metelevelLabel->setBackgroundColor(UIColor::grayColor());
    metelevelLabel->setText("meterlevel");
    tmpFileUrl = (std::filesystem::path(Sandbox::cachesPath()) / "tmpAudioRecordFileUrl.aac").string();
    removeDeleteIconAndAddMicIcon();
}

void AudioRecord::stopTimers() {
    if (showTimer_) showTimer_->invalidate();
    showTimer_.reset();
    if (displayLink_) displayLink_->invalidate();
    displayLink_.reset();
}

void AudioRecord::recordBegin() {
    recordBeginWithSettings({{AVFormatIDKey, kAudioFormatMPEG4AAC}, {AVSampleRateKey, 8000.0}, {AVNumberOfChannelsKey, 2}});
}

void AudioRecord::recordBeginWithRongyunSetting() {
    tmpFileUrl = (std::filesystem::path(Sandbox::cachesPath()) / "tmpAudioRecordFileUrl.caf").string();
    recordBeginWithSettings({{AVFormatIDKey, kAudioFormatLinearPCM},
                             {AVSampleRateKey, 8000.0},
                             {AVNumberOfChannelsKey, 1},
                             {AVLinearPCMBitDepthKey, 16},
                             {AVLinearPCMIsNonInterleaved, false},
                             {AVLinearPCMIsFloatKey, false},
                             {AVLinearPCMIsBigEndianKey, false}});
}

void AudioRecord::recordBeginWithSettings(const Json& settings) {
    voiceRecordView->setState(0);
    voiceRecordView->show();
    timeOut60s_ = false;
    if (showTimer_) showTimer_->invalidate();
    secendsCount_ = 0;
    showTimer_ = NSTimer::scheduledTimer(1.0, true, guarded(this, [](AudioRecord& record, NSTimer&) { record.secondTick(); }));
    showTimer_->setFireDate(NSTimer::distantFuture());

    auto files = NSFileManager::defaultManager();
    if (files->fileExistsAtPath(tmpFileUrl)) {
        NSError error;
        if (!files->removeItemAtPath(tmpFileUrl, &error)) Log::warn("old recording not deleted: %@", error.localizedDescription);
    }
    if (displayLink_) displayLink_->invalidate();
    displayLink_ = CADisplayLink::create(guarded(this, [](AudioRecord& record, CADisplayLink&) { record.meterTick(); }));
    displayLink_->frameInterval = 7;
    displayLink_->addToRunLoop(RunLoopMode::Common);

    NSError error;
    recorder_ = AVAudioRecorder::recorderWithURL(tmpFileUrl, settings, &error);
    if (!recorder_) Log::warn("recorder not created: %@", error.localizedDescription);
    if (recorder_) recorder_->prepareToRecord();
    auto session = AVAudioSession::sharedInstance();
    session->setCategory(AVAudioSessionCategoryRecord);
    session->setActive(true);
    if (recorder_) {
        recorder_->meteringEnabled = true;
        recorder_->record();
    }
    // The first count comes at once, the next ones every second.
    showTimer_->setFireDate(Clock::now());
    removeDeleteIconAndAddMicIcon();
}

void AudioRecord::secondTick() {
    ++secendsCount_;
    voiceRecordView->setDuration(secendsCount_);
    if (secendsCount_ >= 60) {
        recordComplete();
        timeOut60s_ = true;
        if (showTimer_) showTimer_->invalidate();
    }
}

void AudioRecord::meterTick() {
    if (!recorder_) return;
    recorder_->updateMeters();
    const float power = recorder_->averagePowerForChannel(0);
    float level = 0;
    if (power >= 0) level = 120;
    else if (power >= -80) level = 120.0f * std::sqrt((std::pow(10.0f, 0.05f * power) - 0.0001f) * 1.0001f);
    voiceRecordView->setAudioMeterProgress(level);
    const float linear = std::pow(10.0f, power / 20.0f);
    metelevelLabel->setLineMeterLevel(linear);
    if (recordIconView) recordIconView->updateRecordMeterLevel(linear);
}

void AudioRecord::recordComplete() {
    if (timeOut60s_) return;
    stopTimers();
    recordView->removeFromSuperview();
    if (recorder_) recorder_->stop();
    if (secendsCount_ < 1) {
        showTooShortSign();
        return;
    }
    AVAudioSession::sharedInstance()->setActive(false, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
    double duration = 0;
    if (auto player = AVAudioPlayer::playerWithContentsOfURL(tmpFileUrl)) duration = player->duration();
    if (duration >= 59) duration = 60;
    const bool success = duration >= 1;
    if (success) voiceRecordView->dismiss();
    else showTooShortSign();
    mediaLenth = format("%.1f", duration);
    if (completeBlock) completeBlock(success, tmpFileUrl);
}

void AudioRecord::recordCancel() {
    if (showTimer_) showTimer_->invalidate();
    showTimer_.reset();
    secendsCount_ = 0;
    voiceRecordView->setState(1);
    if (displayLink_) displayLink_->invalidate();
    displayLink_.reset();
    recordView->removeFromSuperview();
    voiceRecordView->dismiss();
    if (recorder_) recorder_->stop();
    AVAudioSession::sharedInstance()->setActive(false, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
}

void AudioRecord::showTooShortSign() {
    voiceRecordView->setState(2);
    secendsCount_ = 0;
    RunLoop::main().postAfter(1.0, guarded(this, [](AudioRecord& record) { record.voiceRecordView->dismiss(); }));
}

void AudioRecord::replaceRecordViewContent(const std::shared_ptr<UIView>& content, const std::string& picture,
                                           const std::string& hint) {
    const auto old = recordView->subviews();
    for (const auto& view : old) view->removeFromSuperview();
    content->setCenter({recordView->bounds().size.width / 2, recordView->bounds().size.height / 2});
    auto icon = std::make_shared<UIImageView>(CGRect{0, 0, 85, 85});
    icon->setImage(UIImage::imageNamed(picture + "@2x.png"));
    icon->setCenter({82, 82});
    content->addSubview(icon);
    if (auto rings = std::dynamic_pointer_cast<RecordIconView>(content)) rings->iconImageView = icon;
    auto hintView = std::make_shared<UIImageView>(CGRect{0, 0, 130, 25});
    hintView->setImage(UIImage::imageNamed(hint + "@2x.png"));
    hintView->setCenter({82, 82 + 80});
    content->addSubview(hintView);
    content->setAlpha(0);
    recordView->addSubview(content);
    UIView::animateWithDuration(0.5, 0, UIViewAnimationOptionCurveLinear, [content] { content->setAlpha(1); }, nullptr);
}

void AudioRecord::removeMicIconAndAddDeleteIcon() {
    recordStatus = 2;
    voiceRecordView->setState(1);
    deleteIconView = std::make_shared<UIView>(CGRect{0, 0, 164, 164});
    deleteIconView->setBackgroundColor(UIColor::clearColor());
    replaceRecordViewContent(deleteIconView, "删除灰", "上滑取消发送-删除");
}

void AudioRecord::removeDeleteIconAndAddMicIcon() {
    recordStatus = 1;
    voiceRecordView->setState(0);
    recordIconView = std::make_shared<RecordIconView>(CGRect{0, 0, 164, 164});
    replaceRecordViewContent(recordIconView, "麦克风", "上滑取消发送");
}
