#pragma once
// Attributed text: a string with runs of attributes over UTF-16 ranges (the platform's
// character indices), paragraph styles and image attachments. Values, copied like the
// platform's immutable and mutable strings; NSMutableAttributedString is the same class.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;

enum class NSTextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class NSLineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

// Underline and strike-through styles (NSUnderlineStyle values).
enum class NSUnderlineStyle { None = 0x00, Single = 0x01, Thick = 0x02, Double = 0x09 };

class NSParagraphStyle {
public:
    CGFloat lineSpacing = 0;             // extra space between lines of one paragraph
    CGFloat paragraphSpacing = 0;        // extra space after a paragraph
    CGFloat paragraphSpacingBefore = 0;
    NSTextAlignment alignment = NSTextAlignment::Natural;
    CGFloat firstLineHeadIndent = 0;
    CGFloat headIndent = 0;
    CGFloat tailIndent = 0;              // > 0 from the leading edge, <= 0 from the trailing edge
    NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping;
    CGFloat minimumLineHeight = 0;       // 0 = no limit
    CGFloat maximumLineHeight = 0;       // 0 = no limit
    CGFloat lineHeightMultiple = 0;      // 0 = the font's own line height

    static const NSParagraphStyle& defaultParagraphStyle();
    bool operator==(const NSParagraphStyle&) const = default;
};
using NSMutableParagraphStyle = NSParagraphStyle;

// An inline image. `bounds` in points: origin.y moves the image relative to the baseline
// (negative = lower); a zero bounds uses the image's own size sitting on the baseline.
class NSTextAttachment {
public:
    std::shared_ptr<UIImage> image;
    CGRect bounds = CGRectZero;
    // Free-form tag an app may use to remember what the attachment stands for ("[smile]").
    std::string tag;

    NSTextAttachment() = default;
    explicit NSTextAttachment(std::shared_ptr<UIImage> img, CGRect b = CGRectZero)
        : image(std::move(img)), bounds(b) {}
    // The size the attachment takes in a line.
    CGSize displaySize() const;
};

// The character that stands for an attachment in the text (U+FFFC).
inline constexpr char16_t NSAttachmentCharacter = 0xFFFC;

// Attribute keys, for removeAttribute and attribute lookups.
enum class NSAttributeKey {
    Font,               // NSFontAttributeName
    ForegroundColor,    // NSForegroundColorAttributeName
    BackgroundColor,    // NSBackgroundColorAttributeName
    UnderlineStyle,     // NSUnderlineStyleAttributeName
    UnderlineColor,
    StrikethroughStyle, // NSStrikethroughStyleAttributeName
    StrikethroughColor,
    Kern,               // NSKernAttributeName
    ParagraphStyle,     // NSParagraphStyleAttributeName
    Attachment,         // NSAttachmentAttributeName
    BaselineOffset,     // NSBaselineOffsetAttributeName
    Link,               // NSLinkAttributeName
    StrokeColor,
    StrokeWidth,
};

// An attributes dictionary: each member set is a key present.
struct NSStringAttributes {
    std::optional<UIFontPtr> font{};
    std::optional<UIColor> foregroundColor{};
    std::optional<UIColor> backgroundColor{};
    std::optional<NSUnderlineStyle> underlineStyle{};
    std::optional<UIColor> underlineColor{};
    std::optional<NSUnderlineStyle> strikethroughStyle{};
    std::optional<UIColor> strikethroughColor{};
    std::optional<CGFloat> kern{};
    std::optional<NSParagraphStyle> paragraphStyle{};
    std::optional<std::shared_ptr<NSTextAttachment>> attachment{};
    std::optional<CGFloat> baselineOffset{};
    std::optional<std::string> link{};
    std::optional<UIColor> strokeColor{};
    std::optional<CGFloat> strokeWidth{};

    // Copies every key present in `other` over this one.
    void merge(const NSStringAttributes& other);
    void remove(NSAttributeKey key);
    bool has(NSAttributeKey key) const;
    bool empty() const;
    bool operator==(const NSStringAttributes& other) const;

    // The font in effect: the one set, else the platform default (system 12, as the
    // platform draws attributed text without a font).
    UIFontPtr effectiveFont() const;
    const NSParagraphStyle& effectiveParagraphStyle() const;
};

// Options of boundingRectWithSize (NSStringDrawingOptions).
enum NSStringDrawingOptions : unsigned {
    NSStringDrawingTruncatesLastVisibleLine = 1u << 5,
    NSStringDrawingUsesLineFragmentOrigin = 1u << 0,
    NSStringDrawingUsesFontLeading = 1u << 1,
    NSStringDrawingUsesDeviceMetrics = 1u << 3,
};

// Context argument of the measuring calls; kept for the shape of the calls, unused.
struct NSStringDrawingContext {
    CGFloat minimumScaleFactor = 0;
    CGFloat actualScaleFactor = 1;
    CGRect totalBounds = CGRectZero;
};

class NSAttributedString {
public:
    struct Run {
        NSRange range;
        NSStringAttributes attributes;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(const std::string& utf8, const NSStringAttributes& attributes = {});
    explicit NSAttributedString(std::u16string utf16, const NSStringAttributes& attributes = {});
    // One attachment character carrying the attachment.
    static NSAttributedString attributedStringWithAttachment(std::shared_ptr<NSTextAttachment> attachment);

    // Length in UTF-16 units; the text in UTF-8 and UTF-16.
    unsigned long length() const { return text_.size(); }
    std::string string() const;
    const std::u16string& utf16() const { return text_; }

    // Attributes at a UTF-16 index; `effectiveRange` receives the run's range.
    // An index past the end is a programming error on the platform: here it gives the
    // empty attributes and an empty range.
    NSStringAttributes attributesAtIndex(unsigned long index, NSRange* effectiveRange = nullptr) const;
    // Runs in order covering the range (clipped to the text), each clipped to it.
    void enumerateAttributesInRange(NSRange range,
                                    const std::function<void(const NSStringAttributes&, NSRange, bool& stop)>& block) const;
    const std::vector<Run>& runs() const { return runs_; }

    // Ranges are clipped to the text; an empty range past the end gives the empty string.
    NSAttributedString attributedSubstringFromRange(NSRange range) const;
    bool isEqualToAttributedString(const NSAttributedString& other) const;
    bool operator==(const NSAttributedString& other) const { return isEqualToAttributedString(other); }

    // --- mutation (NSMutableAttributedString) ---
    void appendAttributedString(const NSAttributedString& other);
    void insertAttributedString(const NSAttributedString& other, unsigned long index);
    // Replaced text takes the attributes of the first replaced character (or of the character
    // before an insertion point), as the platform does.
    void replaceCharactersInRange(NSRange range, const std::string& utf8);
    void replaceCharactersInRange(NSRange range, const NSAttributedString& other);
    void deleteCharactersInRange(NSRange range);
    void setAttributedString(const NSAttributedString& other) { *this = other; }
    // Sets exactly these attributes over the range.
    void setAttributes(const NSStringAttributes& attributes, NSRange range);
    // Adds (overwrites) the keys present in `attributes` over the range.
    void addAttributes(const NSStringAttributes& attributes, NSRange range);
    void removeAttribute(NSAttributeKey key, NSRange range);

    // Measuring, through the current TextMeasurer. `size` limits width and height
    // (CGFLOAT_MAX or a large value for no limit).
    //  - With NSStringDrawingUsesLineFragmentOrigin the text wraps at the width and the
    //    rect starts at (0, 0) with the height of all lines.
    //  - Without it the text is one line (no wrapping) and the rect starts at
    //    (0, -ascender): its origin is the baseline of the first line.
    //  - With NSStringDrawingUsesFontLeading line heights include the fonts' leading.
    CGRect boundingRectWithSize(CGSize size, unsigned options, const NSStringDrawingContext* context = nullptr) const;
    // One-line size, no limit.
    CGSize size() const;

    // Drawing into the current context (see CGContext.h): at a point (top left of the first
    // line, no wrapping), or wrapped in a rect with the paragraph's alignment and line break
    // mode, clipped to the rect.
    void drawAtPoint(CGPoint point) const;
    void drawInRect(CGRect rect) const;
    void drawWithRect(CGRect rect, unsigned options, const NSStringDrawingContext* context = nullptr) const;

private:
    void normalize();
    void checkRange(NSRange& range) const;

    std::u16string text_;
    std::vector<Run> runs_;   // contiguous, cover the whole text, no empty runs
};
using NSMutableAttributedString = NSAttributedString;

// Plain-string measuring and drawing (the platform's NSString drawing additions).
namespace NSStringDrawing {
// One line in the font: width of the text, height = font line height.
CGSize sizeWithFont(const std::string& text, const UIFontPtr& font);
// Wrapped at the width of `constrainedSize`, no more lines than fit its height.
CGSize sizeWithFont(const std::string& text, const UIFontPtr& font, CGSize constrainedSize,
                    NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping);
CGSize sizeWithAttributes(const std::string& text, const NSStringAttributes& attributes);
CGRect boundingRectWithSize(const std::string& text, CGSize size, unsigned options,
                            const NSStringAttributes& attributes,
                            const NSStringDrawingContext* context = nullptr);
void drawAtPoint(const std::string& text, CGPoint point, const NSStringAttributes& attributes);
void drawInRect(const std::string& text, CGRect rect, const NSStringAttributes& attributes);
}  // namespace NSStringDrawing

// UTF-8 <-> UTF-16 as the text classes convert (platform/core/Utf16.h; ill-formed UTF-8
// becomes U+FFFD).
namespace TextUtf16 {
std::u16string fromUtf8(const std::string& s);
std::string toUtf8(const std::u16string& s);
}  // namespace TextUtf16
