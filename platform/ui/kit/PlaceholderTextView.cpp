#include "platform/ui/kit/PlaceholderTextView.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

#include <algorithm>

PlaceholderTextView::PlaceholderTextView() { setUp(); }
PlaceholderTextView::PlaceholderTextView(CGRect frame) : UITextView(frame) { setUp(); }

void PlaceholderTextView::setUp() {
    label_ = std::make_shared<UILabel>();
    label_->setNumberOfLines(0);
    label_->setTextColor(UIColor::colorWithWhite(0.7, 1));
    label_->setFont(font());
}

std::shared_ptr<UILabel> PlaceholderTextView::placeholderLabel() {
    if (!label_->superview()) {
        addSubview(label_);
        update();
    }
    if (!observer_) {
        // Text typed by the user arrives through the change notice of this very view.
        std::weak_ptr<PlaceholderTextView> weak = sharedAs<PlaceholderTextView>();
        observer_ = NSNotificationCenter::defaultCenter().addObserver(
            UITextViewTextDidChangeNotification,
            [weak](const NSNotification&) {
                if (auto self = weak.lock()) self->update();
            },
            sharedAs<Object>());
    }
    return label_;
}

void PlaceholderTextView::didMoveToSuperview() {
    UITextView::didMoveToSuperview();
    placeholderLabel();
}

std::string PlaceholderTextView::placeholder() const { return label_->text(); }

void PlaceholderTextView::setPlaceholder(const std::string& text) {
    placeholderLabel()->setText(text);
    setNeedsLayout();
    update();
}

void PlaceholderTextView::setPlaceholderColor(const UIColor& color) { label_->setTextColor(color); }

void PlaceholderTextView::setTextAndUpdate(const std::string& text) {
    setText(text);
    placeholderLabel();
    update();
}

bool PlaceholderTextView::isShowingPlaceholder() const { return !label_->isHidden() && label_->superview() && !label_->text().empty(); }

void PlaceholderTextView::update() { label_->setHidden(hasText()); }

void PlaceholderTextView::layoutSubviews() {
    UITextView::layoutSubviews();
    UIEdgeInsets t = textContainerInset;
    CGFloat width = std::max<CGFloat>(0, bounds().size.width - t.left - t.right - 2 * lineFragmentPadding);
    CGFloat height = label_->sizeThatFits({width, 1e6}).height;
    label_->setFont(font());
    label_->setFrame({{t.left + lineFragmentPadding, t.top}, {width, height}});
    update();
}
