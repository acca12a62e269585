#include "src/foundation/controls/TapNameLabel.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/TextMeasurer.h"
#include "src/foundation/screens/NSArray+Extension.h"

TapNameLabel::TapNameLabel() { userInteractionEnabled = true; }

TapNameLabel::TapNameLabel(CGRect frame) : UILabel(frame) { userInteractionEnabled = true; }

void TapNameLabel::setNameRanges(const std::vector<NSRange>& ranges) {
    ranges_ = ranges;
    modelCount = int(ranges.size());
}

void TapNameLabel::setNameRangesWithModel(const Json& models) {
    std::vector<NSRange> ranges;
    if (models.is_array())
        for (const auto& m : models)
            ranges.push_back({static_cast<unsigned long>(unsignedLongLongValue(jsonAt(m, "location"))),
                              static_cast<unsigned long>(unsignedLongLongValue(jsonAt(m, "length")))});
    setNameRanges(ranges);
}

unsigned long TapNameLabel::characterIndexAtPoint(CGPoint point) const {
    return TextMeasure::characterIndexAtPoint(effectiveAttributedText(), frame().size.width, point);
}

void TapNameLabel::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    (void)event;
    if (touches.empty()) return;
    const unsigned long index = characterIndexAtPoint(touches.front()->locationInView(self<UIView>()));
    touched_ = -1;
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        if (ranges_[i].location <= index && index < ranges_[i].location + ranges_[i].length) {
            touched_ = long(i);
            break;
        }
    }
    Log::debug("characterindex: %ld", long(index));
    Log::debug("name: %ld", touched_);
    if (touched_ < 0 || touched_ >= modelCount) {
        touched_ = -1;
        return;
    }
    if (!hilightColor) hilightColor = UIColor::colorWithWhite(0.73, 1);
    NSAttributedString text = effectiveAttributedText();
    NSStringAttributes grey;
    grey.backgroundColor = *hilightColor;
    text.addAttributes(grey, ranges_[std::size_t(touched_)]);
    setAttributedText(text);
}

// The names can be replaced while a finger is down (a reply sets the label anew): a name the
// finger touched that is no longer there is tapped as nothing.
void TapNameLabel::clearHighlight() {
    const auto range = NSArray_Extension::mr_valueAtIndex(ranges_, touched_);
    if (!range) return;
    NSAttributedString text = effectiveAttributedText();
    text.removeAttribute(NSAttributeKey::BackgroundColor, *range);
    setAttributedText(text);
}

void TapNameLabel::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    (void)touches; (void)event;
    if (touched_ < 0) return;
    const long index = touched_;
    const auto range = NSArray_Extension::mr_valueAtIndex(ranges_, index);
    clearHighlight();
    touched_ = -1;
    if (!range) return;
    if (auto d = delegate.lock()) d->tapNameLabel(*this, index, *range);
}

void TapNameLabel::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    (void)touches; (void)event;
    if (touched_ < 0) return;
    clearHighlight();
    touched_ = -1;
}
