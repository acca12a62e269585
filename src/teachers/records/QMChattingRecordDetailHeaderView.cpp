#include "src/teachers/records/QMChattingRecordDetailHeaderView.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMRecordCellParts.h"

#include <cmath>

namespace {

constexpr int kIncomeColour = 0x2EA457;
constexpr int kExpenseColour = 0xFC504D;
constexpr CGFloat kPlayButtonSize = 40;
constexpr CGFloat kTimeLabelWidth = 70;


}  // namespace

std::shared_ptr<QMChattingRecordDetailHeaderView> QMChattingRecordDetailHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMChattingRecordDetailHeaderView>(frame);
    header->awakeFromNib();
    return header;
}

QMChattingRecordDetailHeaderView::QMChattingRecordDetailHeaderView(CGRect frame) : UICollectionReusableView(frame) {
    reuseIdentifier = kReuseIdentifier;
}

void QMChattingRecordDetailHeaderView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto me = self<QMChattingRecordDetailHeaderView>();

    userInfoBackgroundView = std::make_shared<UIView>();
    userInfoBackgroundView->setBackgroundColor(UIColor::whiteColor());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me, &QMChattingRecordDetailHeaderView::onTapIconImageGesture);
    userInfoBackgroundView->addGestureRecognizer(tap);
    addSubview(userInfoBackgroundView);

    iconImageView = QMIconImageView::create({13, 13, kRecordAvatarSize, kRecordAvatarSize}, QMIconImageView::Circle);
    markView(*iconImageView, QMChattingRecordHeaderIds::avatar);
    iconImageView->setBorderWidth(0);
    userInfoBackgroundView->addSubview(iconImageView);
    nameLabel = recordLabel(userInfoBackgroundView, css->fontOfH2, css->colorOfListTitle);
    markView(*nameLabel, QMChattingRecordHeaderIds::name);
    chatTimeLabel = recordLabel(userInfoBackgroundView, css->fontOfH4, css->colorOfListSubtitle);
    markView(*chatTimeLabel, QMChattingRecordHeaderIds::duration);
    createTimeLabel = recordLabel(userInfoBackgroundView, css->fontOfH4, css->colorOfListSubtitle);
    markView(*createTimeLabel, QMChattingRecordHeaderIds::time);
    createTimeLabel->setTextAlignment(NSTextAlignment::Right);
    consumeLabel = recordLabel(userInfoBackgroundView, css->fontOfH4, UIColor_Hex::colorWithHex(kExpenseColour));
    markView(*consumeLabel, QMChattingRecordHeaderIds::consume);
    consumeLabel->setTextAlignment(NSTextAlignment::Right);

    separatorView = std::make_shared<UIView>();
    markView(*separatorView, QMChattingRecordHeaderIds::separator);
    separatorView->setBackgroundColor(css->colorOfSeperatorOnLightBackground);
    addSubview(separatorView);

    recordAudioBackgroundView = std::make_shared<UIView>();
    markView(*recordAudioBackgroundView, QMChattingRecordHeaderIds::recording);
    recordAudioBackgroundView->setBackgroundColor(UIColor_Hex::colorWithHex(0xF8F8F8));
    recordAudioBackgroundView->setClipsToBounds(true);
    addSubview(recordAudioBackgroundView);

    playButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*playButton, QMChattingRecordHeaderIds::playButton);
    playButton->setImage(UIImage::imageNamed("call_call-history_play"), UIControlStateNormal);
    playButton->addTarget(me, &QMChattingRecordDetailHeaderView::onPlayButton, UIControlEventTouchUpInside);
    recordAudioBackgroundView->addSubview(playButton);

    progressSlider = std::make_shared<UISlider>();
    markView(*progressSlider, QMChattingRecordHeaderIds::progress);
    progressSlider->setTintColor(css->colorOfMainTint);
    progressSlider->minimumTrackTintColor = css->colorOfMainTint;
    progressSlider->thumbTintColor = css->colorOfMainTint;
    progressSlider->setThumbImage(UIImage::imageNamed("call_call-history_btn_progressbar_dot"), UIControlStateNormal);
    progressSlider->setThumbImage(UIImage::imageNamed("call_call-history_btn_progressbar_dot"), UIControlStateHighlighted);
    progressSlider->addTarget(me, &QMChattingRecordDetailHeaderView::onProgressSliderValueChanged, UIControlEventValueChanged);
    recordAudioBackgroundView->addSubview(progressSlider);

    const auto timeColour = UIColor_Hex::colorWithHex(0x888888);
    startPlayTimeLabel = recordLabel(recordAudioBackgroundView, css->fontOfH6, timeColour);
    markView(*startPlayTimeLabel, QMChattingRecordHeaderIds::played);
    leftPlayTimeLabel = recordLabel(recordAudioBackgroundView, css->fontOfH6, timeColour);
    markView(*leftPlayTimeLabel, QMChattingRecordHeaderIds::left);
    leftPlayTimeLabel->setTextAlignment(NSTextAlignment::Right);
}

void QMChattingRecordDetailHeaderView::setRecordAudioHidden(bool hidden) {
    recordAudioHidden_ = hidden;
    recordAudioBackgroundView->setHidden(hidden);
    recordAudioHeightConstrait = hidden ? 0 : kRecordAudioHeight;
    setNeedsLayout();
}

void QMChattingRecordDetailHeaderView::updateRecordInfo(const std::shared_ptr<QMChattingRecordModel>& record) {
    if (!record) return;
    recordModel = record;
    nameLabel->setText(record->nickname);
    chatTimeLabel->setText(NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(record->minutes));

    consumeLabel->setAttributedText(std::nullopt);
    if (record->fundType == 1) {
        consumeLabel->setTextColor(UIColor_Hex::colorWithHex(kIncomeColour));
        consumeLabel->setAttributedText(recordMoneyText("收入：￥" + record->price, UIColor_Hex::colorWithHex(kIncomeColour)));
    } else {
        consumeLabel->setTextColor(UIColor_Hex::colorWithHex(kExpenseColour));
        if (record->fundType == 2)
            consumeLabel->setAttributedText(recordMoneyText("消费：￥" + record->price, UIColor_Hex::colorWithHex(kExpenseColour)));
        else
            consumeLabel->setText("未接电话");
    }

    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(
        iconImageView, record->avatar, CGSize{kRecordAvatarSize, kRecordAvatarSize},
        guarded(this, [](QMChattingRecordDetailHeaderView& header, const std::shared_ptr<UIImage>& image,
                         const std::optional<NSError>&, ImageCacheType, const std::string&) {
            if (image && header.iconImageCompletedBlcok) header.iconImageCompletedBlcok(image);
        }));

    createTimeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(record->createTime));
    setProgressValue(0);
    setNeedsLayout();
}

void QMChattingRecordDetailHeaderView::setPlayButtonStatus(bool play) {
    if (play) {
        playButton->setImage(UIImage::imageNamed("call_call-history_play"), UIControlStateNormal);
    } else {
        playButton->setImage(UIImage::imageNamed("call_call-history_stop"), UIControlStateNormal);
        setProgressValue(1);
    }
}

void QMChattingRecordDetailHeaderView::setProgressValue(double value) {
    progressSlider->setValue(static_cast<float>(value));
    updateRecordProgress(value);
}

void QMChattingRecordDetailHeaderView::updateRecordProgress(double progress) {
    if (progress < 0 || progress > 1) return;
    const double length = recordModel ? static_cast<double>(recordModel->minutes) : 0;
    // Halves round away from zero on both sides, so 62.5 of 125 s shows 63 and 63.
    const long long elapsed = std::llround(length * progress);
    const long long left = std::llround(length - length * progress);
    startPlayTimeLabel->setText(NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(elapsed));
    leftPlayTimeLabel->setText(NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(left));
}

void QMChattingRecordDetailHeaderView::onPlayButton(const std::shared_ptr<UIButton>& button) {
    if (playButtonBlock) playButtonBlock(button);
}

void QMChattingRecordDetailHeaderView::onProgressSliderValueChanged(const std::shared_ptr<UISlider>& slider) {
    const double value = (slider ? slider : progressSlider)->value();
    updateRecordProgress(value);
    if (progressChangedBlock) progressChangedBlock(value);
}

void QMChattingRecordDetailHeaderView::onTapIconImageGesture(const std::shared_ptr<UIGestureRecognizer>&) {
    if (iconImageActionBlock) iconImageActionBlock();
}

void QMChattingRecordDetailHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    userInfoBackgroundView->setFrame({0, 0, W, kUserInfoHeight});
    iconImageView->setFrame({13, 13, kRecordAvatarSize, kRecordAvatarSize});
    const CGFloat right = W - 13;
    createTimeLabel->setFrame({right - 150, 40, 150, 18});
    consumeLabel->setFrame({right - 150, 12, 150, 20});
    nameLabel->setFrame({kRecordTextLeft, 12, right - 150 - 8 - kRecordTextLeft, 20});
    chatTimeLabel->setFrame({kRecordTextLeft, 40, 120, 18});
    separatorView->setFrame({0, kUserInfoHeight, W, separatorHeightConstraint});
    const CGFloat top = kUserInfoHeight + separatorHeightConstraint;
    recordAudioBackgroundView->setFrame({0, top, W, recordAudioHeightConstrait});
    playButton->setFrame({13, (kRecordAudioHeight - kPlayButtonSize) / 2, kPlayButtonSize, kPlayButtonSize});
    const CGFloat sliderLeft = 13 + kPlayButtonSize + 12;
    progressSlider->setFrame({sliderLeft, 8, W - sliderLeft - 15, 31});
    startPlayTimeLabel->setFrame({sliderLeft, 40, kTimeLabelWidth, 14});
    leftPlayTimeLabel->setFrame({W - 15 - kTimeLabelWidth, 40, kTimeLabelWidth, 14});
}
