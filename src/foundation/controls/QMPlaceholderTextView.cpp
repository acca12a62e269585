#include "src/foundation/controls/QMPlaceholderTextView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"

std::shared_ptr<QMPlaceholderTextView> QMPlaceholderTextView::create(CGRect frame) {
    auto view = std::make_shared<QMPlaceholderTextView>(frame);
    view->setup();
    return view;
}

QMPlaceholderTextView::QMPlaceholderTextView(CGRect frame) : UITextView(frame) {}

void QMPlaceholderTextView::setup() {
    placeholderLabel = std::make_shared<UILabel>(CGRect{5, 5, frame().size.width - 10, 30});
    markView(*placeholderLabel, QMPlaceholderTextIds::placeholder);
    placeholderLabel->setNumberOfLines(0);
    placeholderLabel->setTextColor(UIColor_Hex::colorWithHexString("666666"));
    placeholderLabel->setFont(UIFont::systemFontOfSize(15));
    placeholderLabel->setBackgroundColor(UIColor::clearColor());
    addSubview(placeholderLabel);
    // Any text view's change makes this one look at its own text again; the observation ends
    // with the view.
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), UITextViewTextDidChangeNotification,
                                                      [this](const NSNotification&) { updateText(); });
}

std::string QMPlaceholderTextView::placeholder() const { return placeholderLabel->text(); }
void QMPlaceholderTextView::setPlaceholder(const std::string& text) { placeholderLabel->setText(text); }
void QMPlaceholderTextView::setPlaceholderColor(const UIColor& color) { placeholderLabel->setTextColor(color); }

void QMPlaceholderTextView::setTextViewText(const std::string& text) {
    setText(text);
    updateText();
}

void QMPlaceholderTextView::updateText() { placeholderLabel->setHidden(!text().empty()); }
