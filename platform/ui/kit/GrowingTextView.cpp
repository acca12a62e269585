#include "platform/ui/kit/GrowingTextView.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

bool GrowingInternalTextView::canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const {
    if (action == "paste:" && canPasteHook && canPasteHook()) return true;
    return UITextView::canPerformAction(action, sender);
}

void GrowingInternalTextView::paste(const std::optional<std::string>& pasteboardText) {
    if (pasteHook && pasteHook()) return;
    if (pasteboardText && !pasteboardText->empty()) insertText(*pasteboardText);
}

GrowingTextView::GrowingTextView(CGRect frame) : UIView(frame) {
    inner_ = std::make_shared<GrowingInternalTextView>(CGRect{{0, 0}, frame.size});
    inner_->setFont(UIFont::systemFontOfSize(13));
    inner_->setScrollEnabled(false);
    inner_->setBackgroundColor(UIColor::clearColor());
    inner_->showsHorizontalScrollIndicator = false;
    placeholder_ = std::make_shared<UILabel>();
    placeholder_->setTextColor(UIColor::lightGrayColor());
    placeholder_->setFont(inner_->font());
}

void GrowingTextView::ensureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    inner_->delegate = sharedAs<GrowingTextView>();
    addSubview(inner_);
    inner_->addSubview(placeholder_);
    layoutSubviews();
}

std::shared_ptr<GrowingInternalTextView> GrowingTextView::internalTextView() {
    ensureSetUp();
    return inner_;
}

void GrowingTextView::setMinNumberOfLines(NSInteger lines) {
    minLines_ = std::max<NSInteger>(1, lines);
    maxLines_ = std::max(maxLines_, minLines_);
    refreshHeight();
}

void GrowingTextView::setMaxNumberOfLines(NSInteger lines) {
    maxLines_ = std::max<NSInteger>(1, lines);
    minLines_ = std::min(minLines_, maxLines_);
    refreshHeight();
}

CGFloat GrowingTextView::heightForLines(NSInteger lines) {
    // Measured on a separate text view set up like the inner one, so fonts and insets count
    // exactly as shown and the text being typed (marked text of an input method included)
    // is never touched.
    std::string probe = "|";
    for (NSInteger i = 1; i < lines; ++i) probe += "\n|";
    auto measure = std::make_shared<UITextView>(inner_->bounds());
    measure->setFont(inner_->font());
    measure->textContainerInset = inner_->textContainerInset;
    measure->lineFragmentPadding = inner_->lineFragmentPadding;
    measure->setText(probe);
    return measure->sizeThatFits({inner_->bounds().size.width, 1e6}).height;
}

CGFloat GrowingTextView::minHeight() { return heightForLines(minLines_); }
CGFloat GrowingTextView::maxHeight() { return heightForLines(maxLines_); }

void GrowingTextView::setContentInset(UIEdgeInsets insets) {
    contentInset_ = insets;
    layoutSubviews();
    refreshHeight();
}

std::string GrowingTextView::text() { return inner_->text(); }

void GrowingTextView::setText(const std::string& text) {
    ensureSetUp();
    inner_->setText(text);
    updatePlaceholder();
    refreshHeight();
}

void GrowingTextView::setFont(UIFontPtr font) {
    inner_->setFont(font);
    placeholder_->setFont(font);
    refreshHeight();
}

void GrowingTextView::setPlaceholder(const std::string& placeholder) {
    ensureSetUp();
    placeholder_->setText(placeholder);
    updatePlaceholder();
}

std::string GrowingTextView::placeholder() const { return placeholder_->text(); }
bool GrowingTextView::hasText() { return inner_->hasText(); }
bool GrowingTextView::becomeFirstResponder() {
    ensureSetUp();
    return inner_->becomeFirstResponder();
}
bool GrowingTextView::resignFirstResponder() { return inner_->resignFirstResponder(); }
bool GrowingTextView::isEditing() { return inner_->isFirstResponder(); }

void GrowingTextView::updatePlaceholder() { placeholder_->setHidden(inner_->hasText() || placeholder_->text().empty()); }

void GrowingTextView::layoutSubviews() {
    UIView::layoutSubviews();
    CGRect b = bounds();
    CGRect inner{{contentInset_.left, contentInset_.top},
                  {std::max<CGFloat>(0, b.size.width - contentInset_.left - contentInset_.right),
                   std::max<CGFloat>(0, b.size.height - contentInset_.top - contentInset_.bottom)}};
    if (inner_->frame() != inner) inner_->setFrame(inner);
    UIEdgeInsets t = inner_->textContainerInset;
    placeholder_->setFrame({{t.left + inner_->lineFragmentPadding, t.top},
                            {std::max<CGFloat>(0, inner.size.width - t.left - t.right - 2 * inner_->lineFragmentPadding),
                             placeholder_->sizeThatFits({inner.size.width, 1e6}).height}});
}

void GrowingTextView::refreshHeight() {
    ensureSetUp();
    CGFloat lo = minHeight(), hi = maxHeight();
    CGFloat content = inner_->sizeThatFits({inner_->bounds().size.width, 1e6}).height;
    CGFloat wanted = std::clamp(content, lo, hi);
    // Past the maximum the text scrolls inside the view instead of growing it.
    inner_->setScrollEnabled(content > hi + 0.5);
    CGFloat total = wanted + contentInset_.top + contentInset_.bottom;
    if (std::fabs(total - frame().size.height) < 0.5) return;
    auto self = sharedAs<GrowingTextView>();
    if (auto d = delegate.lock()) d->growingTextViewWillChangeHeight(*this, total);
    auto resize = [this, total] {
        CGRect f = frame();
        f.size.height = total;
        setFrame(f);
        layoutSubviews();
    };
    if (animateHeightChange && animationDuration > 0) UIView::animateWithDuration(animationDuration, resize);
    else resize();
    if (auto d = delegate.lock()) d->growingTextViewDidChangeHeight(*this, total);
}

bool GrowingTextView::textViewShouldBeginEditing(UITextView&) {
    auto d = delegate.lock();
    return !d || d->growingTextViewShouldBeginEditing(*this);
}

void GrowingTextView::textViewDidBeginEditing(UITextView&) {
    if (auto d = delegate.lock()) d->growingTextViewDidBeginEditing(*this);
}

void GrowingTextView::textViewDidEndEditing(UITextView&) {
    if (auto d = delegate.lock()) d->growingTextViewDidEndEditing(*this);
}

bool GrowingTextView::textViewShouldChangeTextInRange(UITextView&, NSRange range, const std::string& text) {
    auto d = delegate.lock();
    return !d || d->growingTextViewShouldChangeTextInRange(*this, range, text);
}

void GrowingTextView::textViewDidChange(UITextView&) {
    updatePlaceholder();
    refreshHeight();
    if (auto d = delegate.lock()) d->growingTextViewDidChange(*this);
}
