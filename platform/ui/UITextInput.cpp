#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"

#include <algorithm>
#include <cmath>

namespace {

// Replaces the UTF-16 range of `text`; false when the range lies outside the text.
bool spliceUtf16(std::string& text, NSRange range, const std::string& with) {
    auto bytes = Utf16::byteRange(text, range);
    if (!bytes) return false;
    text.replace(bytes->offset, bytes->length, with);
    return true;
}

NSRange clampRange(const std::string& text, NSRange r) {
    std::size_t len = Utf16::length(text);
    std::size_t loc = std::min<std::size_t>(r.location, len);
    return {loc, std::min<std::size_t>(r.length, len - loc)};
}

// The range Backspace removes: the selection, else the whole character before the cursor.
std::optional<NSRange> backspaceRange(const std::string& text, NSRange selection) {
    if (selection.length > 0) return selection;
    if (selection.location == 0) return std::nullopt;
    std::size_t end = selection.location, index = end - 1;
    // Start from the lead unit of a surrogate pair, so the lookup sees a whole character.
    char16_t unit = Utf16::characterAtIndex(text, index);
    if (unit >= 0xDC00 && unit <= 0xDFFF && index > 0) --index;
    NSRange r = Utf16::rangeOfComposedCharacterSequence(text, index);
    if (r.location + r.length != end || r.location > index) r = {index, end - index};
    return r;
}

// Shows the keyboard for a responder that just became first, unless it stayed up while
// another input handed over to it.
void keyboardForBegin(bool handOver, const std::shared_ptr<UIView>& inputView) {
    if (handOver && UIKeyboard::isVisible()) return;
    UIKeyboard::show(inputView ? inputView->frame().size.height : UIKeyboard::kDefaultHeight);
}

void keyboardForEnd() {
    if (UIKeyboard::inHandOver()) return;
    UIKeyboard::hide();
}

// Makes `self` first responder; the previous input hands the keyboard over.
template <class F> bool becomeWithHandOver(UIResponder& self, F&& base) {
    bool handOver = false;
    if (auto current = UIResponder::currentFirstResponder(); current && current.get() != &self)
        handOver = dynamic_cast<UIKeyInput*>(current.get()) != nullptr;
    if (handOver) UIKeyboard::beginHandOver();
    bool ok = base();
    if (handOver) UIKeyboard::endHandOver();
    return ok;
}

}  // namespace

// ================================================================ UITextField

UITextField::Appearance& UITextField::appearance() {
    static Appearance proxy;
    return proxy;
}
UITextField::UITextField() : font_(UIFont::systemFontOfSize(17)) {
    if (appearance().tintColor) setTintColor(appearance().tintColor);
}
UITextField::UITextField(CGRect frame) : UIControl(frame), font_(UIFont::systemFontOfSize(17)) {
    if (appearance().tintColor) setTintColor(appearance().tintColor);
}

void UITextField::setText(const std::string& t) {
    text_ = t;
    attributed_.reset();
    marked_.reset();
    selection_ = {Utf16::length(text_), 0};
    setNeedsDisplay();
    setNeedsLayout();
}

std::optional<NSAttributedString> UITextField::attributedText() const {
    if (attributed_) return attributed_;
    NSStringAttributes a;
    a.font = font_;
    a.foregroundColor = textColor;
    return NSAttributedString(text_, a);
}

void UITextField::setAttributedText(const std::optional<NSAttributedString>& t) {
    attributed_ = t;
    text_ = t ? t->string() : std::string();
    marked_.reset();
    selection_ = {Utf16::length(text_), 0};
    setNeedsDisplay();
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedAs<UITextField>();
    if (auto d = delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    bool handOver = UIResponder::currentFirstResponder() && dynamic_cast<UIKeyInput*>(UIResponder::currentFirstResponder().get());
    if (!becomeWithHandOver(*this, [&] { return UIControl::becomeFirstResponder(); })) return false;
    editing_ = true;
    if (clearsOnBeginEditing && !text_.empty()) {
        text_.clear();
        attributed_.reset();
    }
    selection_ = {Utf16::length(text_), 0};
    if (auto d = delegate.lock()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, self);
    keyboardForBegin(handOver, inputView);
    setNeedsLayout();
    setNeedsDisplay();
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate.lock(); d && !d->textFieldShouldEndEditing(*this)) return false;
    auto self = sharedAs<UITextField>();
    if (!UIControl::resignFirstResponder()) return false;
    editing_ = false;
    marked_.reset();
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidEndEditingNotification, self);
    keyboardForEnd();
    setNeedsLayout();
    setNeedsDisplay();
    return true;
}

bool UITextField::canPerformAction(const std::string& action, const std::shared_ptr<Object>&) const {
    bool hasSelection = selection_.length > 0;
    if (action == "copy:" || action == "cut:") return hasSelection && !secureTextEntry;
    if (action == "paste:") return editing_;
    if (action == "select:" || action == "selectAll:") return !text_.empty() && !hasSelection;
    return false;
}

void UITextField::didChangeText() {
    attributed_.reset();
    setNeedsDisplay();
    setNeedsLayout();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, sharedAs<UITextField>());
}

bool UITextField::replace(NSRange range, const std::string& with, bool askDelegate, bool keepMarked) {
    range = clampRange(text_, range);
    if (askDelegate)
        if (auto d = delegate.lock(); d && !d->textFieldShouldChangeCharactersInRange(*this, range, with)) return false;
    if (!spliceUtf16(text_, range, with)) return false;
    std::size_t added = Utf16::length(with);
    if (keepMarked) marked_ = NSRange{range.location, added};
    else marked_.reset();
    selection_ = {range.location + added, 0};
    didChangeText();
    return true;
}

bool UITextField::insertText(const std::string& text) {
    if (!editing_) return false;
    NSRange r = marked_ ? *marked_ : selection_;
    return replace(r, text, true, false);
}

bool UITextField::deleteBackward() {
    if (!editing_) return false;
    NSRange r;
    if (marked_) r = *marked_;
    else if (auto b = backspaceRange(text_, selection_)) r = *b;
    else return false;
    return replace(r, "", true, false);
}

void UITextField::returnKeyPressed() {
    if (!editing_) return;
    bool ok = true;
    if (auto d = delegate.lock()) ok = d->textFieldShouldReturn(*this);
    if (ok) sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

void UITextField::setMarkedText(const std::string& text, NSRange) {
    if (!editing_) return;
    NSRange r = marked_ ? *marked_ : selection_;
    if (text.empty()) {
        replace(r, "", true, false);
        return;
    }
    replace(r, text, true, true);
}

void UITextField::unmarkText() {
    marked_.reset();
    setNeedsDisplay();
}

void UITextField::setSelectedRange(NSRange r) { selection_ = clampRange(text_, r); }

void UITextField::clearButtonTapped() {
    if (auto d = delegate.lock(); d && !d->textFieldShouldClear(*this)) return;
    if (!editing_) becomeFirstResponder();
    text_.clear();
    marked_.reset();
    selection_ = {0, 0};
    didChangeText();
}

bool UITextField::showsMode(UITextFieldViewMode m) const {
    switch (m) {
    case UITextFieldViewMode::Never: return false;
    case UITextFieldViewMode::Always: return true;
    case UITextFieldViewMode::WhileEditing: return editing_;
    case UITextFieldViewMode::UnlessEditing: return !editing_;
    }
    return false;
}

namespace {
// The clear button: a grey disc with a white cross, drawn to the button's size.
class ClearTextButton : public UIButton {
public:
    void drawContent(CGContext& ctx) override {
        UIButton::drawContent(ctx);
        const CGRect b = bounds();
        const CGFloat side = std::min(b.size.width, b.size.height);
        if (side <= 0) return;
        const CGRect disc{{(b.size.width - side) / 2, (b.size.height - side) / 2}, {side, side}};
        ctx.saveGState();
        ctx.setFillColor(UIColor::colorWithWhite(isHighlighted() ? 0.6 : 0.78, 1));
        ctx.fillEllipseInRect(disc);
        const CGFloat arm = side * 0.17;
        const CGPoint c{CGRectGetMidX(disc), CGRectGetMidY(disc)};
        ctx.setStrokeColor(UIColor::whiteColor());
        ctx.setLineWidth(std::max<CGFloat>(1, side * 0.085));
        ctx.setLineCap(CGLineCap::Round);
        ctx.strokeLineSegments({{c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}});
        ctx.restoreGState();
    }
};
}  // namespace

CGRect UITextField::leftViewRectForBounds(CGRect b) const {
    if (!leftView) return CGRectZero;
    CGSize s = leftView->frame().size;
    return {{0, (b.size.height - s.height) / 2}, s};
}

CGRect UITextField::rightViewRectForBounds(CGRect b) const {
    if (!rightView) return CGRectZero;
    CGSize s = rightView->frame().size;
    return {{b.size.width - s.width, (b.size.height - s.height) / 2}, s};
}

CGRect UITextField::clearButtonRectForBounds(CGRect b) const {
    return {{b.size.width - 24, (b.size.height - 19) / 2}, {19, 19}};
}

CGRect UITextField::textRectForBounds(CGRect b) const {
    CGFloat left = borderStyle == UITextBorderStyle::RoundedRect ? 7 : (borderStyle == UITextBorderStyle::None ? 0 : 2);
    CGFloat right = left;
    if (leftView && showsMode(leftViewMode)) left = std::max(left, leftViewRectForBounds(b).size.width);
    if (rightView && showsMode(rightViewMode)) right = std::max(right, rightViewRectForBounds(b).size.width);
    else if (showsMode(clearButtonMode) && !text_.empty()) right = std::max<CGFloat>(right, 29);
    return {{left, 0}, {std::max<CGFloat>(0, b.size.width - left - right), b.size.height}};
}

void UITextField::layoutSubviews() {
    UIControl::layoutSubviews();
    CGRect b = bounds();
    if (leftView) {
        bool show = showsMode(leftViewMode);
        if (show && leftView->superview().get() != this) addSubview(leftView);
        if (!show && leftView->superview().get() == this) leftView->removeFromSuperview();
        if (show) leftView->setFrame(leftViewRectForBounds(b));
    }
    if (rightView) {
        bool show = showsMode(rightViewMode);
        if (show && rightView->superview().get() != this) addSubview(rightView);
        if (!show && rightView->superview().get() == this) rightView->removeFromSuperview();
        if (show) rightView->setFrame(rightViewRectForBounds(b));
    }
    bool clear = showsMode(clearButtonMode) && !text_.empty() && !(rightView && showsMode(rightViewMode));
    if (clear) {
        if (!clearButton_) {
            clearButton_ = std::make_shared<ClearTextButton>();
            clearButton_->accessibilityLabel = "Clear text";
            std::weak_ptr<UITextField> weak = sharedAs<UITextField>();
            clearButton_->addAction([weak] { if (auto s = weak.lock()) s->clearButtonTapped(); }, UIControlEventTouchUpInside);
        }
        if (clearButton_->superview().get() != this) addSubview(clearButton_);
        clearButton_->setFrame(clearButtonRectForBounds(b));
    } else if (clearButton_ && clearButton_->superview().get() == this) {
        clearButton_->removeFromSuperview();
    }
}

void UITextField::drawContent(CGContext& ctx) {
    CGRect b = bounds();
    if (background && !background->isBlank()) background->drawInRect(b);
    if (borderStyle == UITextBorderStyle::RoundedRect || borderStyle == UITextBorderStyle::Line ||
        borderStyle == UITextBorderStyle::Bezel) {
        ctx.beginPath();
        CGRect r = CGRectInset(b, 0.5, 0.5);
        if (borderStyle == UITextBorderStyle::RoundedRect) ctx.addPath(UIBezierPath::bezierPathWithRoundedRect(r, 5)->CGPath());
        else ctx.addRect(r);
        ctx.setStrokeColor(UIColor::colorWithWhite(0.8, 1));
        ctx.setLineWidth(1);
        ctx.strokePath();
    }
    CGRect tr = textRectForBounds(b);
    NSAttributedString shown;
    if (text_.empty()) {
        if (attributedPlaceholder) shown = *attributedPlaceholder;
        else {
            NSStringAttributes a;
            a.font = font_;
            // The phone's placeholder grey: a faint blue-black, #C7C7CD on white, lighter than
            // the grey texts fields are given.
            a.foregroundColor = UIColor::colorWithRed(0, 0, 0.098, 0.22);
            shown = NSAttributedString(placeholder, a);
        }
    } else if (secureTextEntry) {
        NSStringAttributes a;
        a.font = font_;
        a.foregroundColor = textColor;
        std::string dots;
        for (std::size_t i = 0; i < Utf16::graphemeCount(text_); ++i) dots += "\u2022";
        shown = NSAttributedString(dots, a);
    } else {
        shown = *attributedText();
    }
    if (shown.length() == 0) return;
    NSParagraphStyle ps;
    ps.alignment = textAlignment;
    ps.lineBreakMode = NSLineBreakMode::ByClipping;
    NSStringAttributes pa;
    pa.paragraphStyle = ps;
    shown.addAttributes(pa, {0, shown.length()});
    TextLayoutOptions o;
    o.size = {tr.size.width, CGFLOAT_MAX};
    o.wraps = false;
    CGFloat h = TextMeasurer::current().layout(shown, o).size.height;
    shown.drawInRect({{tr.origin.x, tr.origin.y + (tr.size.height - h) / 2}, {tr.size.width, h}});
}

CGSize UITextField::sizeThatFits(CGSize) const {
    NSStringAttributes a;
    a.font = font_;
    CGSize s = NSAttributedString(text_.empty() ? placeholder : text_, a).size();
    return {std::ceil(s.width) + 14, std::ceil(std::max(s.height, font_->lineHeight())) + 8};
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    bool was = isFirstResponder();
    UIControl::touchesEnded(touches, event);
    if (!was && isEnabled() && !touches.empty()) {
        CGPoint p = touches.front()->locationInView(sharedAs<UIView>());
        if (CGRectContainsPoint(bounds(), p)) becomeFirstResponder();
    }
}

// ================================================================ UITextView

UITextView::UITextView() : font_(UIFont::systemFontOfSize(12)) { setBackgroundColor(UIColor::whiteColor()); }
UITextView::UITextView(CGRect frame) : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)) {
    setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<UITextViewDelegate> UITextView::textViewDelegate() const {
    return std::dynamic_pointer_cast<UITextViewDelegate>(delegate.lock());
}

void UITextView::setText(const std::string& t) {
    text_ = t;
    attributed_.reset();
    marked_.reset();
    selection_ = {Utf16::length(text_), 0};
    updateContentSize();
    setNeedsDisplay();
}

std::optional<NSAttributedString> UITextView::attributedText() const { return displayText(); }

void UITextView::setAttributedText(const std::optional<NSAttributedString>& t) {
    attributed_ = t;
    text_ = t ? t->string() : std::string();
    marked_.reset();
    selection_ = {Utf16::length(text_), 0};
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::setFont(UIFontPtr font) {
    font_ = font ? std::move(font) : UIFont::systemFontOfSize(12);
    updateContentSize();
    setNeedsDisplay();
}

NSAttributedString UITextView::displayText() const {
    if (attributed_) return *attributed_;
    NSStringAttributes a;
    a.font = font_;
    a.foregroundColor = textColor;
    NSParagraphStyle ps;
    ps.alignment = textAlignment;
    a.paragraphStyle = ps;
    return NSAttributedString(text_, a);
}

CGSize UITextView::sizeThatFits(CGSize size) const {
    CGFloat pad = textContainerInset.left + textContainerInset.right + 2 * lineFragmentPadding;
    CGFloat width = size.width > 0 ? size.width : bounds().size.width;
    TextLayoutOptions o;
    o.size = {std::max<CGFloat>(1, width - pad), CGFLOAT_MAX};
    NSAttributedString t = displayText();
    if (t.length() == 0 || text_.back() == '\n') {
        // An empty last line still takes a line's height.
        NSStringAttributes a;
        a.font = font_;
        t.appendAttributedString(NSAttributedString(std::string("x"), a));
    }
    CGFloat h = TextMeasurer::current().layout(t, o).size.height;
    return {width, std::ceil(h + textContainerInset.top + textContainerInset.bottom)};
}

void UITextView::updateContentSize() {
    CGSize s = sizeThatFits({bounds().size.width, 0});
    setContentSize({bounds().size.width, s.height});
}

void UITextView::boundsSizeDidChange(CGSize oldSize) {
    UIScrollView::boundsSizeDidChange(oldSize);
    if (oldSize.width != bounds().size.width) updateContentSize();
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto d = textViewDelegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    bool handOver = UIResponder::currentFirstResponder() && dynamic_cast<UIKeyInput*>(UIResponder::currentFirstResponder().get());
    if (!becomeWithHandOver(*this, [&] { return UIScrollView::becomeFirstResponder(); })) return false;
    editing_ = true;
    if (auto d = textViewDelegate()) d->textViewDidBeginEditing(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, sharedAs<UITextView>());
    keyboardForBegin(handOver, inputView);
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = textViewDelegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    if (!UIScrollView::resignFirstResponder()) return false;
    editing_ = false;
    marked_.reset();
    if (auto d = textViewDelegate()) d->textViewDidEndEditing(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, sharedAs<UITextView>());
    keyboardForEnd();
    return true;
}

bool UITextView::replace(NSRange range, const std::string& with, bool keepMarked) {
    range = clampRange(text_, range);
    auto d = textViewDelegate();
    if (d && !d->textViewShouldChangeTextInRange(*this, range, with)) return false;
    if (attributed_) {
        attributed_->replaceCharactersInRange(range, with);
        text_ = attributed_->string();
    } else if (!spliceUtf16(text_, range, with)) {
        return false;
    }
    std::size_t added = Utf16::length(with);
    if (keepMarked) marked_ = NSRange{range.location, added};
    else marked_.reset();
    selection_ = {range.location + added, 0};
    updateContentSize();
    setNeedsDisplay();
    if (d) d->textViewDidChange(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, sharedAs<UITextView>());
    return true;
}

bool UITextView::insertText(const std::string& text) {
    if (!editing_) return false;
    return replace(marked_ ? *marked_ : selection_, text, false);
}

bool UITextView::deleteBackward() {
    if (!editing_) return false;
    NSRange r;
    if (marked_) r = *marked_;
    else if (auto b = backspaceRange(text_, selection_)) r = *b;
    else return false;
    return replace(r, "", false);
}

void UITextView::setMarkedText(const std::string& text, NSRange) {
    if (!editing_) return;
    replace(marked_ ? *marked_ : selection_, text, !text.empty());
}

void UITextView::unmarkText() { marked_.reset(); }

void UITextView::setSelectedRange(NSRange r) {
    selection_ = clampRange(text_, r);
    if (auto d = textViewDelegate()) d->textViewDidChangeSelection(*this);
}

void UITextView::scrollRangeToVisible(NSRange) {
    // The text's end is what callers bring into view (chat inputs growing line by line).
    CGFloat y = std::max<CGFloat>(0, contentSize().height - bounds().size.height);
    setContentOffset({0, y});
}

void UITextView::drawContent(CGContext&) {
    if (text_.empty()) return;
    CGRect b = bounds();
    CGFloat pad = textContainerInset.left + lineFragmentPadding;
    displayText().drawInRect({{pad, textContainerInset.top},
                              {std::max<CGFloat>(0, b.size.width - pad - textContainerInset.right - lineFragmentPadding),
                               std::max<CGFloat>(0, contentSize().height - textContainerInset.top - textContainerInset.bottom)}});
}

void UITextView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (editable && !isFirstResponder()) {
        becomeFirstResponder();
        return;
    }
    UIScrollView::touchesEnded(touches, event);
}
