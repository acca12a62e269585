#include "platform/graphics/NSAttributedString.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>

// --- UTF-8 / UTF-16 ---

namespace TextUtf16 {
// The same reading of ill-formed UTF-8 as the rest of the app (one U+FFFD per maximal
// ill-formed subsequence), so lengths agree with text fields and regular expressions.
std::u16string fromUtf8(const std::string& s) { return Utf16::toUtf16(s); }
std::string toUtf8(const std::u16string& s) { return Utf16::fromUtf16(s); }
}  // namespace TextUtf16

// --- paragraph style, attachment, attributes ---

const NSParagraphStyle& NSParagraphStyle::defaultParagraphStyle() {
    static const NSParagraphStyle style;
    return style;
}

CGSize NSTextAttachment::displaySize() const {
    if (bounds.size.width != 0 || bounds.size.height != 0) return bounds.size;
    return image ? image->size() : CGSizeZero;
}

void NSStringAttributes::merge(const NSStringAttributes& o) {
    if (o.font) font = o.font;
    if (o.foregroundColor) foregroundColor = o.foregroundColor;
    if (o.backgroundColor) backgroundColor = o.backgroundColor;
    if (o.underlineStyle) underlineStyle = o.underlineStyle;
    if (o.underlineColor) underlineColor = o.underlineColor;
    if (o.strikethroughStyle) strikethroughStyle = o.strikethroughStyle;
    if (o.strikethroughColor) strikethroughColor = o.strikethroughColor;
    if (o.kern) kern = o.kern;
    if (o.paragraphStyle) paragraphStyle = o.paragraphStyle;
    if (o.attachment) attachment = o.attachment;
    if (o.baselineOffset) baselineOffset = o.baselineOffset;
    if (o.link) link = o.link;
    if (o.strokeColor) strokeColor = o.strokeColor;
    if (o.strokeWidth) strokeWidth = o.strokeWidth;
}

void NSStringAttributes::remove(NSAttributeKey key) {
    switch (key) {
    case NSAttributeKey::Font: font.reset(); break;
    case NSAttributeKey::ForegroundColor: foregroundColor.reset(); break;
    case NSAttributeKey::BackgroundColor: backgroundColor.reset(); break;
    case NSAttributeKey::UnderlineStyle: underlineStyle.reset(); break;
    case NSAttributeKey::UnderlineColor: underlineColor.reset(); break;
    case NSAttributeKey::StrikethroughStyle: strikethroughStyle.reset(); break;
    case NSAttributeKey::StrikethroughColor: strikethroughColor.reset(); break;
    case NSAttributeKey::Kern: kern.reset(); break;
    case NSAttributeKey::ParagraphStyle: paragraphStyle.reset(); break;
    case NSAttributeKey::Attachment: attachment.reset(); break;
    case NSAttributeKey::BaselineOffset: baselineOffset.reset(); break;
    case NSAttributeKey::Link: link.reset(); break;
    case NSAttributeKey::StrokeColor: strokeColor.reset(); break;
    case NSAttributeKey::StrokeWidth: strokeWidth.reset(); break;
    }
}

bool NSStringAttributes::has(NSAttributeKey key) const {
    switch (key) {
    case NSAttributeKey::Font: return font.has_value();
    case NSAttributeKey::ForegroundColor: return foregroundColor.has_value();
    case NSAttributeKey::BackgroundColor: return backgroundColor.has_value();
    case NSAttributeKey::UnderlineStyle: return underlineStyle.has_value();
    case NSAttributeKey::UnderlineColor: return underlineColor.has_value();
    case NSAttributeKey::StrikethroughStyle: return strikethroughStyle.has_value();
    case NSAttributeKey::StrikethroughColor: return strikethroughColor.has_value();
    case NSAttributeKey::Kern: return kern.has_value();
    case NSAttributeKey::ParagraphStyle: return paragraphStyle.has_value();
    case NSAttributeKey::Attachment: return attachment.has_value();
    case NSAttributeKey::BaselineOffset: return baselineOffset.has_value();
    case NSAttributeKey::Link: return link.has_value();
    case NSAttributeKey::StrokeColor: return strokeColor.has_value();
    case NSAttributeKey::StrokeWidth: return strokeWidth.has_value();
    }
    return false;
}

bool NSStringAttributes::empty() const { return *this == NSStringAttributes{}; }

bool NSStringAttributes::operator==(const NSStringAttributes& o) const {
    auto sameFont = [](const std::optional<UIFontPtr>& a, const std::optional<UIFontPtr>& b) {
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        if (*a == *b) return true;
        return *a && *b && **a == **b;
    };
    return sameFont(font, o.font) && foregroundColor == o.foregroundColor && backgroundColor == o.backgroundColor &&
           underlineStyle == o.underlineStyle && underlineColor == o.underlineColor &&
           strikethroughStyle == o.strikethroughStyle && strikethroughColor == o.strikethroughColor &&
           kern == o.kern && paragraphStyle == o.paragraphStyle && attachment == o.attachment &&
           baselineOffset == o.baselineOffset && link == o.link && strokeColor == o.strokeColor &&
           strokeWidth == o.strokeWidth;
}

UIFontPtr NSStringAttributes::effectiveFont() const {
    if (font && *font) return *font;
    static const UIFontPtr fallback = UIFont::systemFontOfSize(12);
    return fallback;
}

const NSParagraphStyle& NSStringAttributes::effectiveParagraphStyle() const {
    return paragraphStyle ? *paragraphStyle : NSParagraphStyle::defaultParagraphStyle();
}

// --- the string ---

NSAttributedString::NSAttributedString(const std::string& utf8, const NSStringAttributes& attributes)
    : NSAttributedString(TextUtf16::fromUtf8(utf8), attributes) {}

NSAttributedString::NSAttributedString(std::u16string utf16, const NSStringAttributes& attributes)
    : text_(std::move(utf16)) {
    if (!text_.empty()) runs_.push_back({NSMakeRange(0, text_.size()), attributes});
}

NSAttributedString NSAttributedString::attributedStringWithAttachment(std::shared_ptr<NSTextAttachment> attachment) {
    NSStringAttributes attrs;
    attrs.attachment = std::move(attachment);
    return NSAttributedString(std::u16string(1, NSAttachmentCharacter), attrs);
}

std::string NSAttributedString::string() const { return TextUtf16::toUtf8(text_); }

void NSAttributedString::checkRange(NSRange& range) const {
    if (range.location > text_.size()) {
        range.location = text_.size();
        range.length = 0;
    }
    range.length = std::min<unsigned long>(range.length, text_.size() - range.location);
}

void NSAttributedString::normalize() {
    // In place, moving rather than copying attributes: text edited piece by piece (a message
    // with hundreds of pictures) runs this once per edit.
    std::size_t kept = 0;
    unsigned long loc = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const unsigned long length = runs_[i].range.length;
        if (length == 0) continue;
        if (kept > 0 && runs_[kept - 1].attributes == runs_[i].attributes) {
            runs_[kept - 1].range.length += length;
        } else {
            if (kept != i) runs_[kept].attributes = std::move(runs_[i].attributes);
            runs_[kept].range = NSMakeRange(loc, length);
            ++kept;
        }
        loc += length;
    }
    runs_.erase(runs_.begin() + static_cast<long>(kept), runs_.end());
}

namespace {
// Splits the run that contains `index` strictly inside it; returns the position of the first
// run starting at or after `index`.
size_t splitRuns(std::vector<NSAttributedString::Run>& runs, unsigned long index) {
    for (size_t i = 0; i < runs.size(); ++i) {
        auto& r = runs[i];
        if (r.range.location == index) return i;
        if (r.range.location < index && index < r.range.location + r.range.length) {
            NSAttributedString::Run tail{NSMakeRange(index, r.range.location + r.range.length - index), r.attributes};
            r.range.length = index - r.range.location;
            runs.insert(runs.begin() + static_cast<long>(i) + 1, tail);
            return i + 1;
        }
    }
    return runs.size();
}
}  // namespace

NSStringAttributes NSAttributedString::attributesAtIndex(unsigned long index, NSRange* effectiveRange) const {
    for (auto& r : runs_) {
        if (index >= r.range.location && index < r.range.location + r.range.length) {
            if (effectiveRange) *effectiveRange = r.range;
            return r.attributes;
        }
    }
    if (effectiveRange) *effectiveRange = NSMakeRange(std::min<unsigned long>(index, text_.size()), 0);
    return {};
}

void NSAttributedString::enumerateAttributesInRange(
    NSRange range, const std::function<void(const NSStringAttributes&, NSRange, bool&)>& block) const {
    if (!block) return;
    checkRange(range);
    unsigned long end = range.location + range.length;
    bool stop = false;
    for (auto& r : runs_) {
        unsigned long a = std::max(range.location, r.range.location);
        unsigned long b = std::min(end, r.range.location + r.range.length);
        if (a >= b) continue;
        block(r.attributes, NSMakeRange(a, b - a), stop);
        if (stop) break;
    }
}

NSAttributedString NSAttributedString::attributedSubstringFromRange(NSRange range) const {
    checkRange(range);
    NSAttributedString out;
    out.text_ = text_.substr(range.location, range.length);
    unsigned long end = range.location + range.length;
    for (auto& r : runs_) {
        unsigned long a = std::max(range.location, r.range.location);
        unsigned long b = std::min(end, r.range.location + r.range.length);
        if (a < b) out.runs_.push_back({NSMakeRange(a - range.location, b - a), r.attributes});
    }
    out.normalize();
    return out;
}

bool NSAttributedString::isEqualToAttributedString(const NSAttributedString& o) const {
    if (text_ != o.text_ || runs_.size() != o.runs_.size()) return false;
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].range != o.runs_[i].range || !(runs_[i].attributes == o.runs_[i].attributes)) return false;
    return true;
}

void NSAttributedString::appendAttributedString(const NSAttributedString& other) {
    insertAttributedString(other, text_.size());
}

void NSAttributedString::insertAttributedString(const NSAttributedString& other, unsigned long index) {
    if (other.text_.empty()) return;
    index = std::min<unsigned long>(index, text_.size());
    NSAttributedString copy = other;   // `other` may be *this
    size_t pos = splitRuns(runs_, index);
    runs_.insert(runs_.begin() + static_cast<long>(pos), copy.runs_.begin(), copy.runs_.end());
    text_.insert(index, copy.text_);
    normalize();
}

void NSAttributedString::deleteCharactersInRange(NSRange range) {
    checkRange(range);
    if (range.length == 0) return;
    size_t first = splitRuns(runs_, range.location);
    size_t last = splitRuns(runs_, range.location + range.length);
    runs_.erase(runs_.begin() + static_cast<long>(first), runs_.begin() + static_cast<long>(last));
    text_.erase(range.location, range.length);
    normalize();
}

void NSAttributedString::replaceCharactersInRange(NSRange range, const std::string& utf8) {
    checkRange(range);
    NSStringAttributes attrs;
    if (range.length > 0) attrs = attributesAtIndex(range.location);
    else if (range.location > 0) attrs = attributesAtIndex(range.location - 1);
    else if (!text_.empty()) attrs = attributesAtIndex(0);
    NSAttributedString replacement(utf8, attrs);
    deleteCharactersInRange(range);
    insertAttributedString(replacement, range.location);
}

void NSAttributedString::replaceCharactersInRange(NSRange range, const NSAttributedString& other) {
    checkRange(range);
    NSAttributedString copy = other;
    deleteCharactersInRange(range);
    insertAttributedString(copy, range.location);
}

void NSAttributedString::setAttributes(const NSStringAttributes& attributes, NSRange range) {
    checkRange(range);
    if (range.length == 0) return;
    size_t first = splitRuns(runs_, range.location);
    size_t last = splitRuns(runs_, range.location + range.length);
    for (size_t i = first; i < last; ++i) runs_[i].attributes = attributes;
    normalize();
}

void NSAttributedString::addAttributes(const NSStringAttributes& attributes, NSRange range) {
    checkRange(range);
    if (range.length == 0) return;
    size_t first = splitRuns(runs_, range.location);
    size_t last = splitRuns(runs_, range.location + range.length);
    for (size_t i = first; i < last; ++i) runs_[i].attributes.merge(attributes);
    normalize();
}

void NSAttributedString::removeAttribute(NSAttributeKey key, NSRange range) {
    checkRange(range);
    if (range.length == 0) return;
    size_t first = splitRuns(runs_, range.location);
    size_t last = splitRuns(runs_, range.location + range.length);
    for (size_t i = first; i < last; ++i) runs_[i].attributes.remove(key);
    normalize();
}
