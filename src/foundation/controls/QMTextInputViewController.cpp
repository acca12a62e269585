#include "src/foundation/controls/QMTextInputViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"

QMTextInputViewController::QMTextInputViewController() {
    minInputTextCount = 10;
    maxInputTextCount = 400;
}

void QMTextInputViewController::setPreText(const std::string& text) {
    preText_ = text;
    inputText = text;
}

void QMTextInputViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto style = QMStyleSheet::currentStyleSheet();
    auto root = view();
    // The screen's own layout: the text view and the counter in a scroll view.
    scrollView = std::make_shared<UIScrollView>(root->bounds());
    scrollView->alwaysBounceVertical = true;
    root->addSubview(scrollView);
    textView = QMPlaceholderTextView::create({15, 15, root->bounds().size.width - 30, 200});
    markView(*textView, QMTextInputIds::text);
    scrollView->addSubview(textView);
    maxCountLabel = std::make_shared<UILabel>(CGRect{15, 220, root->bounds().size.width - 30, 20});
    markView(*maxCountLabel, QMTextInputIds::count);
    maxCountLabel->setTextAlignment(NSTextAlignment::Right);
    maxCountLabel->setFont(style->fontOfH4);
    maxCountLabel->setTextColor(style->color_6);
    scrollView->addSubview(maxCountLabel);
    scrollView->setDelegate<UITextViewDelegate>(this);

    root->setBackgroundColor(style->color_8);
    textView->setPlaceholderColor(style->color_6);
    textView->setFont(style->fontOfH2);
    textView->textColor = style->color_4;
    setTitle(tipTitle);
    textView->setPlaceholder(placeholder);
    if (inputText) {
        textView->setTextViewText(*inputText);
        maxCountLabel->setText(format("%ld/%ld", long(Utf16::length(*inputText)), maxInputTextCount));
    } else {
        maxCountLabel->setText(format("0/%ld", maxInputTextCount));
    }
    textView->setDelegate(this);

    auto submit = UIButton::buttonWithType(UIButtonType::Custom);
    submit->setTitle("确定", UIControlStateNormal);
    submit->titleLabel()->setFont(style->fontOfH2);
    submit->setTitleColor(style->color_1, UIControlStateNormal);
    submit->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    submit->setFrame({0, 0, 44, 44});
    submit->addTarget(this, &QMTextInputViewController::onSubmitButton, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(submit)));
}

void QMTextInputViewController::updateCounter() {
    maxCountLabel->setText(format("%ld/%ld", long(inputText ? Utf16::length(*inputText) : 0), maxInputTextCount));
}

bool QMTextInputViewController::textViewShouldChangeTextInRange(UITextView& view, NSRange, const std::string& text) {
    if (long(Utf16::length(view.text()) + Utf16::length(text)) > maxInputTextCount) {
        showHUDHintWithText(format("最多输入%ld个字", maxInputTextCount));
        return false;
    }
    return true;
}

void QMTextInputViewController::textViewDidChange(UITextView& view) {
    inputText = NSString_Enhanced::stringToTrimWhiteSpace(view.text());
    const long length = inputText ? long(Utf16::length(*inputText)) : 0;
    if (length <= maxInputTextCount) {
        updateCounter();
        if (didChangeInputTextBlock) didChangeInputTextBlock(inputText);
        return;
    }
    const auto weighed = BVUtil::stringLengthWithString(inputText, maxInputTextCount * 2);
    if (weighed.size() < 2 || weighed[0] <= maxInputTextCount * 2) return;
    inputText = Utf16::substringToIndex(*inputText, std::size_t(weighed[1]));
    textView->setText(*inputText);
    updateCounter();
    if (didChangeInputTextBlock) didChangeInputTextBlock(inputText);
    showHUDHintWithText(format("最多输入%ld个字", maxInputTextCount));
}

void QMTextInputViewController::scrollViewWillBeginDragging(UIScrollView&) { textView->resignFirstResponder(); }

bool QMTextInputViewController::checkBeforeLeaving() {
    const long length = inputText ? long(Utf16::length(*inputText)) : 0;
    if (!inputText || inputText->empty() || length >= minInputTextCount) return true;
    auto alert = std::make_shared<UIAlertView>("", format("%@至少输入%d个字", tipTitle, int(minInputTextCount)), nullptr,
                                               std::string("继续编辑"));
    alert->addButtonWithTitle("退出", guarded(this, [](auto& screen) {
        screen.inputText.reset();
        if (screen.didChangeInputTextBlock) screen.didChangeInputTextBlock(std::nullopt);
        if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
    }));
    alert->show();
    return false;
}

void QMTextInputViewController::onSubmitButton() {
    if (!checkBeforeLeaving()) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMTextInputViewController::doBack() {
    if (!checkBeforeLeaving()) return;
    QMCommonViewController::doBack();
}
