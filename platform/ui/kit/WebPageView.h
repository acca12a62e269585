#pragma once
// What the web view draws of a page: a small, tolerant HTML reader that turns a page into boxes
// (the body, paragraphs, headings, lists, divisions, tables with their rows and cells) holding
// blocks of text, pictures and rules, styled by the page's style sheets (WebStyle), and the view
// that lays those boxes out at its width as a plain mobile browser would. Scripts and styles are
// never shown; tags the reader does not know show their text. In a box, the first child's top
// margin and the last child's bottom margin are not kept (a card's padding is its own).
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"
#include "platform/ui/kit/WebStyle.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

class UIImageView;
class UILabel;

namespace WebPage {

// How a stretch of text looks. A page's runs share their looks: each look is held once.
struct Look {
    bool bold = false;
    bool italic = false;
    std::string link;   // the href of the enclosing link ("" when none)
    UIColor color = UIColor::colorWithWhite(0.13, 1);
    double fontSize = 16;
    std::optional<UIColor> background;   // of the inline element around the text (a marked word)
    bool operator==(const Look&) const = default;
};

// A stretch of text with one look: Document::text from `start` up to the next run's start (the
// runs follow one another in the text with nothing between them, the last running to its end;
// UTF-8, "\n" is a line break), looking as Document::looks[look].
struct Run {
    std::uint32_t start = 0;
    std::uint32_t look = 0;
};

// What a picture's tag says: the src as written and the size it asks for (0 when not given).
struct Picture {
    std::string source;
    double width = 0, height = 0;
    std::string alt;
};

struct Block {
    enum class Kind : std::uint8_t { Text, Image, Rule };
    // The block's runs: Document::runs from `firstRun`, `runCount` of them (a block is never
    // longer than a piece of a long text, so its runs are few).
    std::uint32_t firstRun = 0;
    // The look of the element the block comes from (its alignment and line height; a picture's
    // or a rule's margins and width), of Document::styles.
    std::uint32_t style = 0;
    union {
        std::int32_t item = 0;     // text: a list item's marker, 0 none, -1 a bullet, n "n."
        std::uint32_t picture;     // pictures: of Document::pictures
    };
    std::uint16_t runCount = 0;
    // Nesting of the list a list item belongs to (0: not a list item), up to kMaxListDepth.
    std::uint16_t listDepth : 9 = 0;
    std::uint16_t heading : 3 = 0;   // 1 to 6 for <h1>..<h6>, 0 otherwise
    Kind kind : 2 = Kind::Text;
    bool preformatted : 1 = false;
    // A piece of a text too long to lay out at once, after the piece before it: it goes on on
    // the next line, with no margin between.
    bool continued : 1 = false;
    static constexpr int kMaxListDepth = (1 << 9) - 1;

    // "•" or "3." for list items, "" otherwise.
    std::string marker() const;
};

static_assert(sizeof(Block) == 16, "a page holds a block for every paragraph and piece of text");

// A box of the page: an element laid out as a block, with its margins, padding, border and
// background, holding blocks and other boxes in order.
struct Box {
    enum class Kind : std::uint8_t { Flow, Table, Row, Cell };
    struct Child {
        std::uint32_t index : 31;   // of Document::boxes or Document::blocks
        std::uint32_t box : 1;      // a box, else a block
    };
    // What the box holds, itself and in the boxes it holds: the blocks from `firstBlock` up to
    // `endBlock`, and the boxes after it up to `endBox`. Boxes and blocks are numbered in reading
    // order, so a box's children are the blocks and boxes of that stretch that no box inside it
    // holds (Document::childrenOf); nothing lists them.
    std::uint32_t firstBlock = 0, endBlock = 0, endBox = 0;
    std::uint32_t style = 0;   // of Document::styles
    // Of Document::tags; a page naming more than kMaxTags kinds of box has the rest without a
    // name ("").
    std::uint16_t tag = 0;
    Kind kind = Kind::Flow;
    std::uint8_t colspan = 1;  // cells
    static constexpr std::size_t kMaxTags = 0xFFFF;
};

static_assert(sizeof(Box) == 20, "a page holds a box for every element laid out as a block");

// A page as read: its blocks and boxes, and what they refer to by index, each held once (the
// text of all runs in one buffer, every distinct look and style once).
struct Document {
    std::vector<Block> blocks;   // the text, pictures and rules in reading order
    std::vector<Box> boxes;      // boxes[0] is the page's body, the others nest in it
    std::optional<UIColor> background;   // the body's (or the page's) background colour

    std::string text;                    // the runs' texts
    std::vector<Run> runs;
    std::vector<Look> looks;
    std::vector<WebStyle::Style> styles;
    std::vector<std::string> tags;       // lower case
    std::vector<Picture> pictures;

    std::span<const Run> runsOf(const Block& block) const;
    // The run's text (`run` one of `runs`).
    std::string_view textOf(const Run& run) const;
    const Look& lookOf(const Run& run) const;
    // The block's text without looks.
    std::string textOf(const Block& block) const;
    const WebStyle::Style& styleOf(const Block& block) const;
    const WebStyle::Style& styleOf(const Box& box) const;
    // A box's children in order (`box` one of `boxes`): its blocks, and the boxes it holds
    // with each box's blocks and boxes passed over.
    class Children {
    public:
        class iterator {
        public:
            using value_type = Box::Child;
            using difference_type = std::ptrdiff_t;
            Box::Child operator*() const;
            iterator& operator++();
            iterator operator++(int) {
                iterator was = *this;
                ++*this;
                return was;
            }
            bool operator==(std::default_sentinel_t) const { return !atBox() && block_ >= endBlock_; }

        private:
            friend struct Document;
            bool atBox() const;
            const Document* document_ = nullptr;
            std::uint32_t block_ = 0, endBlock_ = 0, box_ = 0, endBox_ = 0;
        };
        iterator begin() const { return begin_; }
        std::default_sentinel_t end() const { return {}; }
        bool empty() const { return begin_ == std::default_sentinel; }

    private:
        friend struct Document;
        iterator begin_;
    };
    Children childrenOf(const Box& box) const;
    Children childrenOf(std::size_t box) const;
    const std::string& tagOf(const Box& box) const;
    const Picture& pictureOf(const Block& block) const;
    // The heap the document holds, in bytes.
    std::size_t bytesHeld() const;
};

// Reads any text as HTML; never fails (what cannot be read as markup is text).
Document read(const std::string& html);
// A CSS or HTML colour (see WebStyle::parseColor).
inline std::optional<UIColor> parseColor(const std::string& text) { return WebStyle::parseColor(text); }

}  // namespace WebPage

// The page as drawn: one label per text block, one image view per picture and one view per box
// that shows a background or border, laid out at the view's width. Its height follows its
// content (`contentHeight()` after each layout).
//
// A long page costs what is seen of it: the first part of a page (kMeasuredUpFront bytes of
// text) and whatever lies where the page is seen (`setVisibleRect`) or a screen around it are
// made and measured exactly; text further on takes an estimated height, and its views, like
// the pictures and boxes there, are made when a layout finds them in view.
class WebPageView : public UIView {
public:
    WebPageView();
    // Shows the document; pictures are fetched relative to `baseURL` through the image cache.
    void setDocument(WebPage::Document document, const std::string& baseURL);
    const WebPage::Document& document() const { return document_; }
    // Lays the blocks out at `width` and returns the height they need.
    CGFloat layoutAtWidth(CGFloat width);
    CGFloat contentHeight() const { return height_; }
    // Where the page is seen, in this view's coordinates, for the layouts to come (until it is
    // set, the first two screens of the page).
    void setVisibleRect(CGRect visible);
    // Whether something in `visible` (or half a screen around it) was laid out by estimate or
    // has no view yet: a layout at the same width then makes and measures it.
    bool needsLayoutToShow(CGRect visible) const;
    // Where a block lies as laid out, whether its view is made or not.
    CGRect blockFrame(std::size_t block) const;
    // The first block (in reading order) reaching below `y`, to keep what is seen in place when
    // a layout measures what lies above it.
    std::optional<std::size_t> blockReachingBelow(CGFloat y) const;
    // Called with the (resolved) address of a link the user tapped.
    std::function<void(const std::string& href)> onLink;
    // Called when a picture arrived and the height changed.
    std::function<void()> onContentHeightChange;
    // The address the block's link at `point` (in this view's coordinates) leads to, or "".
    std::string linkAtPoint(CGPoint point) const;
    // The views of the blocks made so far, in reading order (labels, image views and rules),
    // for whoever inspects the page.
    std::vector<std::shared_ptr<UIView>> blockViews() const;
    // The view drawing a box's background and border (null for boxes that show neither, and
    // for boxes not yet made).
    std::shared_ptr<UIView> boxView(std::size_t box) const;
    // Text measured exactly so far for the document at this width (bytes, each block counting
    // kMeasureCost more and each stretch of its text in a look of its own after the first
    // kRunCost more: a label holds the attributes of every run, and laying a text out costs more
    // the more runs it has), and the views made: what a page costs, for whoever bounds it.
    std::size_t bytesMeasured() const { return bytesMeasured_; }
    std::size_t viewsMade() const { return viewsMade_; }
    // The heap the page holds in bytes: its document and what its layout keeps of every block
    // and box (the views made, counted by viewsMade, aside).
    std::size_t bytesHeld() const;

    static constexpr std::size_t kMeasuredUpFront = 64 * 1024;
    static constexpr std::size_t kMeasureCost = 128;
    static constexpr std::size_t kRunCost = 64;
    static constexpr CGFloat kMargin = 12;
    static constexpr CGFloat kBodyFontSize = 16;
    static constexpr int kMaxTableColumns = 32;

private:
    struct Extent {
        CGFloat min = 0, max = 0;
    };
    struct TableCell;
    struct TableColumns;
    void tapped(CGPoint point);
    CGFloat flow(std::size_t box, CGFloat x, CGFloat y, CGFloat width);
    CGFloat placeBox(std::size_t box, CGFloat x, CGFloat y, CGFloat width);
    CGFloat placeBlock(std::size_t block, CGFloat x, CGFloat y, CGFloat width);
    // The columns of a table `width` wide (or narrower when it is not `fixed` and its content
    // needs less), then the table placed at that width.
    TableColumns tableColumns(std::size_t box, CGFloat width, bool fixed);
    CGSize placeTable(std::size_t box, CGFloat x, CGFloat y, CGFloat width);
    // Moves what a box holds down by `dy` (a cell's content to its vertical alignment).
    void moveContent(std::size_t box, CGFloat dy);
    // Goes through a table's rows in order, handing `visit` each row's box and its cells (the
    // column each starts at, up to kMaxTableColumns); returns how many columns the table has.
    // Nothing is kept of them: a table of many rows is walked again whenever it is wanted.
    template <class Visit>
    int eachRow(std::size_t table, Visit visit) const;
    // Hands `visit` each box of the table that is no row (its captions), in order.
    template <class Visit>
    void eachCaption(std::size_t table, Visit visit) const;
    Extent boxExtent(std::size_t box);
    Extent blockExtent(std::size_t block);
    CGSize pictureSize(std::size_t block, CGFloat column) const;
    // Whether what lies from `top` to `bottom` is to be made and measured now.
    bool wanted(CGFloat top, CGFloat bottom) const;
    // Takes `bytes` of the exact measuring left for the page's first part.
    void spend(std::size_t bytes);
    // The view of a block, made when first wanted.
    std::shared_ptr<UIView> blockView(std::size_t block);
    // The block's view when made, else null (good until another view is made).
    const std::shared_ptr<UIView>* madeView(std::size_t block) const;
    // Keeps the view as the block's (made_ stays in block order).
    void keepView(std::size_t block, const std::shared_ptr<UIView>& view);
    void placeBoxView(std::size_t box, CGRect frame);
    // A text block's height at `width` by estimate, from its font's line height.
    CGFloat estimatedHeight(std::size_t block, CGFloat width);
    // Where what lies laid out by estimate or without its view is, group by group, for
    // needsLayoutToShow.
    void noteDeferred();

    // Where a block lies as last laid out; for text, its height is for that width, measured
    // or estimated. Its top as laid out; across, the block's place only matters to whoever asks
    // for its frame. The top is kept as a float from the top of its group of blocks (tops_),
    // which holds it exactly as a rule; a top a float cannot hold exactly (NaN here) is kept
    // aside in full. Whether the block was laid out at `width` and whether its text was measured
    // are kept apart, a bit each (placed_, exact_), and so is its view (made_).
    struct Laid {
        float y = 0;
        float x = 0, width = 0;
        float height = 0;   // whole points (text is measured up to the next point)
    };
    static_assert(sizeof(Laid) == 16, "a page keeps where each of its blocks lies");
    // A box that shows a background or border: where it lies and its view once made.
    struct Shown {
        std::size_t box = 0;
        CGRect frame{};
        std::shared_ptr<UIView> view;
    };
    // Where a box is in shown_ (shown_.size() when it shows nothing).
    std::size_t shownAt(std::size_t box) const;
    // A block's view, made when it was first wanted.
    struct Made {
        std::uint32_t block = 0;
        std::shared_ptr<UIView> view;
    };
    // Whether the block was laid out by estimate or has no view yet.
    bool isDeferred(std::size_t block) const;
    // From the top of what lies in a group of blocks (or of shown boxes) laid out by estimate or
    // without its view to the bottom of it; top > bottom when there is none.
    struct Span {
        CGFloat top = std::numeric_limits<CGFloat>::infinity(), bottom = -std::numeric_limits<CGFloat>::infinity();
        void add(CGFloat from, CGFloat to) {
            top = std::min(top, from);
            bottom = std::max(bottom, to);
        }
        bool meets(CGFloat from, CGFloat to) const { return top <= to && bottom >= from; }
    };

    WebPage::Document document_;
    std::string baseURL_;
    std::vector<Laid> laid_;                        // by block
    std::vector<bool> placed_, exact_;              // by block (see Laid)
    static constexpr std::size_t kTopGroup = 64;     // blocks that share one top to count from
    std::vector<CGFloat> tops_;                      // by group; NaN until one of it is laid out
    std::unordered_map<std::size_t, CGFloat> inexactTops_;   // by block, NaN y in laid_
    CGFloat blockTop(std::size_t block) const;
    void setBlockTop(std::size_t block, CGFloat y);
    std::vector<Made> made_;                        // the blocks' views, by block
    std::vector<Shown> shown_;                      // by box
    std::vector<std::size_t> boxesMade_;   // the boxes with views, in order (their views' order)
    // Of boxes, as long as nothing arrives; only pages with tables need them. Widths are kept as
    // floats where a float holds them exactly (as it does whole points), others aside in full.
    struct KeptExtent {
        float min = std::numeric_limits<float>::quiet_NaN(), max = 0;   // min NaN: not known yet
    };
    std::vector<KeptExtent> extents_;
    std::unordered_map<std::size_t, Extent> inexactExtents_;   // min infinite in extents_
    void keepExtent(std::size_t box, Extent e);
    void forgetExtents();
    // What is laid out by estimate or without its view, a span for each group of kTopGroup blocks
    // and one for each group of kTopGroup shown boxes, as the last layout left it.
    std::vector<Span> deferredBlocks_, deferredBoxes_;
    // What a line's height depends on: the text's font, and the paragraph's heading and line height.
    using LineLook = std::tuple<double, bool, bool, int, double, double, int>;
    std::map<LineLook, std::pair<CGFloat, CGFloat>> lineHeights_;   // one line, and each more
    std::optional<CGRect> window_;   // what is made and measured wherever it is on the page
    std::size_t upFront_ = 0;        // of kMeasuredUpFront, what is left
    std::size_t bytesMeasured_ = 0, viewsMade_ = 0;
    CGFloat width_ = 0, height_ = 0;
};
