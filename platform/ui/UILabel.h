#pragma once
// A label: plain or attributed text, lines, truncation and shrinking to fit. Labels take no
// touches unless asked (userInteractionEnabled is false by default).
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIView.h"

#include <optional>

class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(CGRect frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The attributed text; setting it also sets `text` to its characters. Plain text set
    // later replaces it.
    const std::optional<NSAttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<NSAttributedString> text);

    UIFontPtr font() const { return font_; }
    void setFont(UIFontPtr font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color) { textColor_ = color; setNeedsDisplay(); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment a) { alignment_ = a; setNeedsDisplay(); }
    NSInteger numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(NSInteger n) { numberOfLines_ = n; setNeedsDisplay(); }
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode m) { lineBreakMode_ = m; lineBreakModeChosen_ = true; setNeedsDisplay(); }
    // The screen chose how its text ends (the default tail truncation is no choice): a label
    // set to truncate may show part of its text by design.
    bool lineBreakModeChosen() const { return lineBreakModeChosen_; }

    bool adjustsFontSizeToFitWidth = false;
    CGFloat minimumScaleFactor = 0;
    CGFloat minimumFontSize = 0;          // the older form of minimumScaleFactor, in points
    std::optional<UIColor> highlightedTextColor;
    bool highlighted = false;
    bool enabled = true;
    std::optional<UIColor> shadowColor;
    CGSize shadowOffset{0, -1};
    CGFloat preferredMaxLayoutWidth = 0;

    // The text as drawn: the attributed text, or the plain text with the label's font,
    // colour, alignment and line break mode.
    NSAttributedString effectiveAttributedText() const;
    // The font size used to draw in the current bounds (smaller than the font when the
    // label shrinks its text to fit the width).
    CGFloat effectiveFontSize() const;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    // Where the text is drawn within `bounds` (vertically centred, as labels draw; a first line
    // taller than the bounds reaches past them).
    virtual CGRect textRectForBounds(CGRect bounds, NSInteger numberOfLines) const;
    void drawContent(CGContext& context) override;
    // Drawing in the current bounds leaves part of the text out: an ellipsis, lines past the
    // line limit or the height, or a line wider than the bounds clipped.
    bool textIsCut() const;
    // The share of the text's characters (spaces and line breaks left out) that drawing in the
    // current bounds shows: 1 for a text drawn whole, less for one ended in an ellipsis or with
    // lines left out.
    double shownTextShare() const;
    // Where the drawn text's lines that show characters lie, in the label's bounds space (empty
    // for a label without visible text; blank lines, such as trailing line breaks, left out).
    CGRect drawnTextRect() const;
    // The part of drawnTextRect that glyphs ink: each line from its tallest glyphs (0.92 of the
    // font size above the baseline) down to its descenders (0.25 below), without the room a
    // font's line keeps above and below them.
    CGRect drawnGlyphRect() const;

private:
    friend class UIButton;   // a button's title label takes the button's own default mode

    std::string text_;
    std::optional<NSAttributedString> attributed_;
    UIFontPtr font_;
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    NSInteger numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    bool lineBreakModeChosen_ = false;
};
