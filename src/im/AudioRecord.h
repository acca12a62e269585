#pragma once
// The voice recorder of press-and-hold buttons: records into one temporary file in Caches
// ("tmpAudioRecordFileUrl.aac", AAC 8000 Hz, 2 channels) with a recording display over the
// screen (level picture, hint line, the cancel and too-short states), counts seconds from
// the start (the first count at once) and ends a recording by itself at 60. Completing
// reports (success, file URL) with `mediaLenth` the length in seconds ("%.1f"); a recording
// shorter than a second shows "说话时间太短" for a second and reports NO.
//
// Least form: the AAC recording, the display and the completion rules; the linear-PCM
// recording for IM voice messages and the ring level view are completed by the messages
// feature.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class AVAudioRecorder;
class CADisplayLink;
class NSTimer;
class UIImageView;
class UILabel;
class UIViewController;

// The recording display: 0 recording, 1 release to cancel, 2 too short.
class QMVoiceRecordView : public UIView {
public:
    static std::shared_ptr<QMVoiceRecordView> create();
    QMVoiceRecordView();

    long state() const { return state_; }
    void setState(long state);
    float audioMeterProgress() const { return meter_; }
    void setAudioMeterProgress(float progress);
    long duration() const { return duration_; }
    void setDuration(long duration);
    void show();
    void dismiss();
    bool isShowing() const { return showing_; }

    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UIImageView> audioMeterBackgroundView;
    std::shared_ptr<UIImageView> warningView;
    std::shared_ptr<UILabel> tipsLabel;

private:
    void build();
    long state_ = -1;
    float meter_ = -1;
    long duration_ = -1;
    bool showing_ = false;
};

class AudioRecord : public Object {
public:
    using CompleteBlock = std::function<void(bool success, const std::string& fileUrl)>;

    AudioRecord();
    explicit AudioRecord(const std::shared_ptr<UIViewController>& fromController);
    ~AudioRecord() override;

    CompleteBlock completeBlock;
    void setCompleteBlock(CompleteBlock block) { completeBlock = std::move(block); }
    std::string tmpFileUrl;       // the recording's file
    std::string audioPath() const { return tmpFileUrl; }
    std::string mediaLenth;       // the last recording's length in seconds, "%.1f"
    unsigned long recordStatus = 1;   // 1 release sends, 2 release cancels
    long secondsCount() const { return secendsCount_; }
    std::weak_ptr<UIViewController> fromController;
    std::shared_ptr<QMVoiceRecordView> voiceRecordView;
    std::shared_ptr<UIView> recordView;   // the microphone or cancel picture with its hint

    void recordBegin();
    void recordBeginWithSettings(const Json& settings);
    void recordComplete();
    void recordCancel();
    void showTooShortSign();
    void removeMicIconAndAddDeleteIcon();
    void removeDeleteIconAndAddMicIcon();

private:
    void setUp();
    void stopTimers();
    void secondTick();
    void meterTick();
    void replaceRecordViewContent(const std::string& picture, const std::string& hint);
    std::shared_ptr<AVAudioRecorder> recorder_;
    std::shared_ptr<NSTimer> showTimer_;
    std::shared_ptr<CADisplayLink> displayLink_;
    long secendsCount_ = 0;
    bool timeOut60s_ = false;
};
