#pragma once
// The voice recorder of press-and-hold buttons: records into a temporary file in Caches
// ("tmpAudioRecordFileUrl.aac", AAC 8000 Hz, 2 channels; or, for IM voice messages,
// "tmpAudioRecordFileUrl.caf", 16-bit linear PCM 8000 Hz mono) with a recording display over
// the screen (level picture, hint line, the cancel and too-short states), counts seconds from
// the start (the first count at once) and ends a recording by itself at the 60th count.
// Completing reports (success, file URL) with `mediaLenth` the length in seconds ("%.1f",
// 59 seconds or more read as 60); a recording shorter than a second shows "说话时间太短" for
// a second and reports NO. The level also drives a ring view and a level bar that a caller
// may show (`recordView`, `metelevelLabel`).
#include "platform/core/JsonFwd.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class AVAudioRecorder;
class CADisplayLink;
class NSTimer;
class UIImageView;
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

// Rings around the microphone, as many as the level asks (at least two).
class RecordIconView : public UIView {
public:
    explicit RecordIconView(CGRect frame);
    float lineMeterLevel = 0;   // linear, 0 to 1
    std::shared_ptr<UIImageView> iconImageView;
    void updateRecordMeterLevel(float level);
    // y = |sqrt(1 - (1 - x)^2)|
    static float lineDataToCurve(float x);
    // The rings the next drawing shows; 0 when none is drawn.
    long ringCount() const;
    void drawContent(CGContext& context) override;
};

// A 320 x 44 bar as long as the linear level.
class meterLevellabel : public UILabel {
public:
    explicit meterLevellabel(CGRect frame);
    float lineMeterLevel() const { return level_; }
    void setLineMeterLevel(float level);
    void drawContent(CGContext& context) override;

private:
    float level_ = 0;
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
    // An overlay of the screen's width and height - 50 holding the ring view or the cancel
    // picture; never placed by the recorder, taken off its superview when a recording ends.
    std::shared_ptr<UIView> recordView;
    std::shared_ptr<RecordIconView> recordIconView;
    std::shared_ptr<UIView> deleteIconView;
    std::shared_ptr<meterLevellabel> metelevelLabel;

    void recordBegin();
    // Linear PCM for IM voice messages; the ".caf" file becomes this recorder's file.
    void recordBeginWithRongyunSetting();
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
    void replaceRecordViewContent(const std::shared_ptr<UIView>& content, const std::string& picture, const std::string& hint);
    std::shared_ptr<AVAudioRecorder> recorder_;
    std::shared_ptr<NSTimer> showTimer_;
    std::shared_ptr<CADisplayLink> displayLink_;
    long secendsCount_ = 0;
    bool timeOut60s_ = false;
};
