#pragma once
// What the web view draws of a page: a small, tolerant HTML reader that turns a page into a
// column of blocks (headings, paragraphs, list items, pictures), and the view that lays those
// blocks out at its width, as a plain reader would. Styles are not applied beyond the body's
// background colour; scripts and styles are never shown; tags the reader does not know show
// their text.
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImageView;
class UILabel;

namespace WebPage {

// A stretch of text with one look.
struct Run {
    std::string text;   // UTF-8; "\n" is a line break
    bool bold = false;
    bool italic = false;
    std::string link;   // the href of the enclosing link ("" when none)
};

struct Block {
    enum class Kind { Text, Image, Rule };
    Kind kind = Kind::Text;
    int heading = 0;    // 1 to 6 for <h1>..<h6>, 0 otherwise
    int listDepth = 0;  // nesting of the list a list item belongs to (0: not a list item)
    std::string marker; // "•" or "3." for list items
    bool preformatted = false;
    std::vector<Run> runs;
    // Pictures: the src as written and the size the tag asks for (0 when not given).
    std::string source;
    double width = 0, height = 0;
    std::string alt;

    // The block's text without looks.
    std::string text() const;
};

struct Document {
    std::vector<Block> blocks;
    std::optional<UIColor> background;   // from the body's style or bgcolor, when simple
};

// Reads any text as HTML; never fails (what cannot be read as markup is text).
Document read(const std::string& html);
// A CSS or HTML colour ("#rgb", "#rrggbb", "rgb(r, g, b)", a few names); nullopt otherwise.
std::optional<UIColor> parseColor(const std::string& text);

}  // namespace WebPage

// The page as drawn: one label per text block and one image view per picture, stacked at the
// view's width. Its height follows its content (`contentHeight()` after each layout).
class WebPageView : public UIView {
public:
    WebPageView();
    // Shows the document; pictures are fetched relative to `baseURL` through the image cache.
    void setDocument(WebPage::Document document, const std::string& baseURL);
    const WebPage::Document& document() const { return document_; }
    // Lays the blocks out at `width` and returns the height they need.
    CGFloat layoutAtWidth(CGFloat width);
    CGFloat contentHeight() const { return height_; }
    // Called with the (resolved) address of a link the user tapped.
    std::function<void(const std::string& href)> onLink;
    // Called when a picture arrived and the height changed.
    std::function<void()> onContentHeightChange;
    // The address the block's link at `point` (in this view's coordinates) leads to, or "".
    std::string linkAtPoint(CGPoint point) const;
    // The views of the blocks, in order (labels and image views), for whoever inspects the page.
    const std::vector<std::shared_ptr<UIView>>& blockViews() const { return views_; }

    static constexpr CGFloat kMargin = 12;
    static constexpr CGFloat kBodyFontSize = 16;

private:
    void tapped(CGPoint point);
    WebPage::Document document_;
    std::string baseURL_;
    std::vector<std::shared_ptr<UIView>> views_;
    CGFloat width_ = 0, height_ = 0;
};
