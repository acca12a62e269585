#include "src/activities/contests/QMDCTableHeaderView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"

std::shared_ptr<QMDCTableHeaderView> QMDCTableHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMDCTableHeaderView>(frame);
    std::weak_ptr<QMDCTableHeaderView> weak = header;
    header->nameTextField->delegate = header;
    header->iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [weak](const std::shared_ptr<UIGestureRecognizer>&) {
            auto h = weak.lock();
            if (h && h->touchAddIconImageBlock) h->touchAddIconImageBlock();
        }));
    header->replaceImageButon->addAction(
        [weak] {
            auto h = weak.lock();
            if (h && h->touchAddIconImageBlock) h->touchAddIconImageBlock();
        },
        UIControlEventTouchUpInside);
    header->changeObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        [weak](const NSNotification&) {
            // The cut happens on the main thread, whichever thread told of the change.
            dispatch_async(dispatch_get_main_queue(), [weak] {
                if (auto h = weak.lock()) h->nameDidChange();
            });
        },
        header->nameTextField);
    return header;
}

QMDCTableHeaderView::QMDCTableHeaderView(CGRect frame) : UIView(frame) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->setImage(UIImage::imageNamed("dc_cover_add"));
    iconImageView->setBackgroundColor(css->color_9);
    iconImageView->contentMode = UIViewContentMode::Center;
    iconImageView->setClipsToBounds(true);
    iconImageView->userInteractionEnabled = true;
    addSubview(iconImageView);
    replaceImageButon = UIButton::buttonWithType(UIButtonType::Custom);
    replaceImageButon->setTitle(std::string("更换封面"));
    replaceImageButon->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    replaceImageButon->titleLabel()->setFont(css->fontOfH2);
    replaceImageButon->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    replaceImageButon->setClipsToBounds(true);
    replaceImageButon->setHidden(true);
    addSubview(replaceImageButon);
    prefixNameLabel = std::make_shared<UILabel>();
    prefixNameLabel->setText("大赛名称");
    prefixNameLabel->setTextColor(css->color_3);
    prefixNameLabel->setFont(css->fontOfH2);
    addSubview(prefixNameLabel);
    nameTextField = std::make_shared<UITextField>();
    nameTextField->placeholder = "请输入大赛名称";
    nameTextField->textColor = css->color_6;
    nameTextField->setFont(css->fontOfH2);
    nameTextField->textAlignment = NSTextAlignment::Right;
    addSubview(nameTextField);
    bottomSeperatorView = std::make_shared<UIView>();
    bottomSeperatorView->setBackgroundColor(css->color_7);
    addSubview(bottomSeperatorView);
}

void QMDCTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat W = bounds().size.width;
    const CGFloat cover = bounds().size.height - 50;
    iconImageView->setFrame(CGRectMake(0, 0, W, cover));
    replaceImageButon->setFrame(CGRectMake((W - 90) / 2, (cover - 90) / 2, 90, 90));
    replaceImageButon->layer().cornerRadius = 45;
    prefixNameLabel->setFrame(CGRectMake(15, cover, 90, 50));
    nameTextField->setFrame(CGRectMake(105, cover, W - 120, 50));
    bottomSeperatorView->setFrame(CGRectMake(0, cover + 49.5, W, 0.5));
}

void QMDCTableHeaderView::setIconImage(const std::shared_ptr<UIImage>& image) {
    iconImage = image;
    iconImageView->contentMode = image ? UIViewContentMode::ScaleAspectFill : UIViewContentMode::Center;
    iconImageView->setImage(image ? image : UIImage::imageNamed("dc_cover_add"));
    replaceImageButon->setHidden(!image);
}

void QMDCTableHeaderView::hideKeyBoard() { nameTextField->resignFirstResponder(); }

std::string QMDCTableHeaderView::cutName(const std::string& text, long limit) {
    const auto measured = BVUtil::stringLengthWithString(text, limit);
    if (measured.size() < 2 || measured[0] <= limit) return text;
    std::size_t units = static_cast<std::size_t>(std::max(0L, measured[1]));
    // Never inside a character: a cut that falls within a composed sequence (a surrogate pair,
    // an emoji with its modifier, a letter with its marks) goes back to the sequence's start.
    const NSRange sequence = Utf16::rangeOfComposedCharacterSequence(text, units);
    if (sequence.location < units && units < sequence.location + sequence.length) units = sequence.location;
    if (units > 0) {
        const NSRange before = Utf16::rangeOfComposedCharacterSequence(text, units - 1);
        if (before.location + before.length > units) units = before.location;
    }
    return Utf16::substringToIndex(text, units);
}

void QMDCTableHeaderView::nameDidChange() {
    const std::string text = nameTextField->text();
    const std::string cut = cutName(text, kNameLimit);
    if (cut == text) return;
    nameTextField->setText(cut);
    if (showMessageBlock) showMessageBlock("限制在16个字以内");
}

bool QMDCTableHeaderView::textFieldShouldChangeCharactersInRange(UITextField&, NSRange, const std::string& string) {
    // One change inserts at most 32 characters: a longer paste is refused whole.
    return Utf16::length(string) <= static_cast<std::size_t>(kNameLimit);
}

void QMDCTableHeaderView::finishName() {
    const std::string trimmed = Text::trimWhitespaceAndNewlines(nameTextField->text());
    dcName = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    if (didInputDCNameBlock) didInputDCNameBlock(dcName);
}

void QMDCTableHeaderView::textFieldDidEndEditing(UITextField&) { finishName(); }

bool QMDCTableHeaderView::textFieldShouldReturn(UITextField&) {
    finishName();
    return false;
}
