#pragma once
// The top of a voice-teacher call record's detail page: a strip with the other party's round
// portrait, name, call length, money (or the missed call) and date, and under it a playback
// strip for the call's recording (play button, progress slider, elapsed and remaining time).
//
// The header plays nothing: it reports the play button, slider moves and taps on the user
// strip through its callbacks, and its owner sets the button's state and the position back.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class QMChattingRecordModel;
class QMIconImageView;
class UIButton;
class UIGestureRecognizer;
class UIImage;
class UILabel;
class UISlider;

struct QMChattingRecordHeaderIds {
    static constexpr UIViewId<QMIconImageView> avatar{"chattingRecordHeader.iconImageView"};
    static constexpr UIViewId<UILabel> name{"chattingRecordHeader.nameLabel"};
    static constexpr UIViewId<UILabel> duration{"chattingRecordHeader.chatTimeLabel"};
    static constexpr UIViewId<UILabel> time{"chattingRecordHeader.createTimeLabel"};
    static constexpr UIViewId<UILabel> consume{"chattingRecordHeader.consumeLabel"};
    static constexpr UIViewId<UIView> separator{"chattingRecordHeader.separatorView"};
    static constexpr UIViewId<UIView> recording{"chattingRecordHeader.recordAudioBackgroundView"};
    static constexpr UIViewId<UIButton> playButton{"chattingRecordHeader.playButton"};
    static constexpr UIViewId<UISlider> progress{"chattingRecordHeader.progressSlider"};
    static constexpr UIViewId<UILabel> played{"chattingRecordHeader.startPlayTimeLabel"};
    static constexpr UIViewId<UILabel> left{"chattingRecordHeader.leftPlayTimeLabel"};
};

class QMChattingRecordDetailHeaderView : public UICollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "QMChattingRecordDetailHeaderView";
    static constexpr CGFloat kUserInfoHeight = 70;
    static constexpr CGFloat kRecordAudioHeight = 65;

    // The header as its layout resource builds it, set up (awakeFromNib).
    static std::shared_ptr<QMChattingRecordDetailHeaderView> create(CGRect frame = {0, 0, 375, 135.5});
    explicit QMChattingRecordDetailHeaderView(CGRect frame);

    std::shared_ptr<QMChattingRecordModel> recordModel;
    bool recordAudioHidden() const { return recordAudioHidden_; }
    // Hides the playback strip (its height becomes 0) or shows it 65 high.
    void setRecordAudioHidden(bool hidden);

    std::function<void(const std::shared_ptr<UIButton>& button)> playButtonBlock;
    std::function<void(double progress)> progressChangedBlock;
    std::function<void(const std::shared_ptr<UIImage>& image)> iconImageCompletedBlcok;
    std::function<void()> iconImageActionBlock;

    // Subviews (held by the view tree).
    std::shared_ptr<UIView> userInfoBackgroundView;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nameLabel, chatTimeLabel, createTimeLabel, consumeLabel;
    std::shared_ptr<UIView> separatorView;
    CGFloat separatorHeightConstraint = 0.5;
    std::shared_ptr<UIView> recordAudioBackgroundView;
    CGFloat recordAudioHeightConstrait = kRecordAudioHeight;
    std::shared_ptr<UIButton> playButton;
    std::shared_ptr<UISlider> progressSlider;
    std::shared_ptr<UILabel> startPlayTimeLabel, leftPlayTimeLabel;

    // Shows a record; none changes nothing.
    void updateRecordInfo(const std::shared_ptr<QMChattingRecordModel>& record);
    // YES: the play picture; NO: the stop picture, then the position goes to the end.
    void setPlayButtonStatus(bool play);
    // Moves the slider, then the elapsed and remaining texts.
    void setProgressValue(double value);
    // The elapsed and remaining texts at a position from 0 to 1; other positions are ignored.
    void updateRecordProgress(double progress);

    void onPlayButton(const std::shared_ptr<UIButton>& button);
    void onProgressSliderValueChanged(const std::shared_ptr<UISlider>& slider);
    void onTapIconImageGesture(const std::shared_ptr<UIGestureRecognizer>& gesture);

    // The header's height for a width-filling layout.
    CGFloat preferredHeight() const { return kUserInfoHeight + separatorHeightConstraint + recordAudioHeightConstrait; }
    void layoutSubviews() override;

private:
    void awakeFromNib();
    bool recordAudioHidden_ = false;
};
