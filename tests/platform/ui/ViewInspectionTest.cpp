#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/graphics/CGImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewInspection.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Views put straight on the key window, whose points are the screen's (375 x 667). Every
// character advances its font size, so widths are exact.
class ViewInspectionTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
        font = UIFont::systemFontOfSize(10);
        NSStringAttributes a;
        a.font = font;
        lineHeight = std::ceil(TextMeasurer::current().layout(NSAttributedString(std::string("字"), a), {}).size.height);
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        PlatformScreenTest::TearDown();
    }

public:   // the case tables make their views through these
    std::shared_ptr<UILabel> label(const std::string& text, CGRect frame, NSInteger lines = 1) {
        auto l = std::make_shared<UILabel>(frame);
        l->setFont(font);
        l->setText(text);
        l->setNumberOfLines(lines);
        return l;
    }
    std::shared_ptr<UIView> box(CGRect frame, bool coloured = true) {
        auto v = std::make_shared<UIView>(frame);
        if (coloured) v->setBackgroundColor(UIColor::redColor());
        return v;
    }
    std::vector<std::string> views(const std::vector<ViewInspection::Finding>& findings) {
        std::vector<std::string> out;
        for (const auto& f : findings) out.push_back(f.view.substr(0, f.view.find(" in ")));
        return out;
    }
    UIFontPtr font;
    CGFloat lineHeight = 0;
};

TEST_F(ViewInspectionTest, ALabelIsCutWhenItsTextDoesNotFitUnlessTheScreenChoseToTruncate) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>(ViewInspectionTest&)> make;
        bool cut;
    };
    const Case cases[] = {
        {"fits its width", [](auto& t) { return t.label("你好世界", {10, 100, 40, t.lineHeight}); }, false},
        {"narrower than its text", [](auto& t) { return t.label("你好世界", {10, 100, 30, t.lineHeight}); }, true},
        {"truncation chosen",
         [](auto& t) {
             auto l = t.label("你好世界", {10, 100, 30, t.lineHeight});
             l->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
             return l;
         },
         false},
        {"clipping chosen",
         [](auto& t) {
             auto l = t.label("你好世界", {10, 100, 30, t.lineHeight});
             l->setLineBreakMode(NSLineBreakMode::ByClipping);
             return l;
         },
         true},
        {"wraps into its height", [](auto& t) { return t.label("你好世界", {10, 100, 20, 2 * t.lineHeight}, 0); }, false},
        {"wraps past its height", [](auto& t) { return t.label("你好世界", {10, 100, 20, t.lineHeight}, 0); }, true},
        {"past its line limit", [](auto& t) { return t.label("你好世界你好", {10, 100, 20, 3 * t.lineHeight}, 2); }, true},
        // Its one line is drawn whole, reaching past the bounds above and below.
        {"lower than its line", [](auto& t) { return t.label("你好", {10, 100, 40, t.lineHeight / 2}); }, false},
        {"shrinks to fit",
         [](auto& t) {
             auto l = t.label("你好世界", {10, 100, 30, t.lineHeight});
             l->adjustsFontSizeToFitWidth = true;
             l->minimumScaleFactor = 0.5;
             return l;
         },
         false},
        {"hidden", [](auto& t) {
             auto l = t.label("你好世界", {10, 100, 30, t.lineHeight});
             l->setHidden(true);
             return l;
         },
         false},
        {"a button's title", [](auto&) {
             auto b = std::make_shared<UIButton>(CGRect{10, 100, 30, 30});
             b->setTitle(std::string("确定提交"));
             b->titleLabel()->setFont(UIFont::systemFontOfSize(10));
             return std::static_pointer_cast<UIView>(b);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = c.make(*this);
        window->addSubview(view);
        EXPECT_EQ(ViewInspection::cutTexts(window).size(), c.cut ? 1u : 0u);
        view->removeFromSuperview();
    }
}

TEST_F(ViewInspectionTest, ALabelScrolledOutOfItsClippingParentIsNotLookedAt) {
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 100, 375, 50});
    scroll->setContentSize({375, 500});
    scroll->addSubview(label("你好世界", {0, 300, 30, lineHeight}));
    window->addSubview(scroll);
    EXPECT_TRUE(ViewInspection::cutTexts(window).empty());
    scroll->setContentOffset({0, 290});
    const auto found = ViewInspection::cutTexts(window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].check, "cut text");
    EXPECT_EQ(views(found), std::vector<std::string>{"UILabel \"你好世界\""});
    EXPECT_NE(found[0].describe().find("in UIScrollView"), std::string::npos) << found[0].describe();
    EXPECT_EQ(found[0].frame, (CGRect{0, 110, 30, lineHeight}));
}

// Labels whose own frames fit their text, in a small tree: a clipping parent or the screen's
// edge may still cut what they draw.
TEST_F(ViewInspectionTest, ALabelThatFitsItsFrameIsCutByAClippingParentOrTheScreen) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>(ViewInspectionTest&)> make;
        const char* cutBy;   // nullptr: not cut
    };
    const Case cases[] = {
        {"a cell too low for its label",
         [](auto& t) {
             auto cell = t.box({0, 100, 375, t.lineHeight / 2}, false);
             cell->setClipsToBounds(true);
             cell->addSubview(t.label("你好世界", {10, 0, 40, t.lineHeight}));
             return cell;
         },
         "its clipping parent UIView"},
        {"a box too narrow for its label",
         [](auto& t) {
             auto outer = t.box({0, 100, 375, 100}, false);
             auto box = t.box({10, 10, 25, 40}, false);
             box->setClipsToBounds(true);
             box->addSubview(t.label("你好世界", {0, 0, 40, t.lineHeight}));
             outer->addSubview(box);
             return outer;
         },
         "its clipping parent UIView"},
        {"a truncating label cut by its parent all the same",
         [](auto& t) {
             auto box = t.box({10, 100, 25, 40}, false);
             box->setClipsToBounds(true);
             auto l = t.label("你好世界", {0, 0, 40, t.lineHeight});
             l->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
             box->addSubview(l);
             return box;
         },
         "its clipping parent UIView"},
        // A line keeps room above and below its glyphs; cutting that room cuts nothing drawn.
        {"a cell that cuts the room under a line but not its glyphs",
         [](auto& t) {
             auto l = t.label("你好世界", {10, 0, 40, t.lineHeight});
             auto cell = t.box({0, 100, 375, CGRectGetMaxY(l->drawnGlyphRect()) + 0.2}, false);
             cell->setClipsToBounds(true);
             cell->addSubview(l);
             return cell;
         },
         nullptr},
        {"a cell that cuts the bottom of a line's glyphs",
         [](auto& t) {
             auto l = t.label("你好世界", {10, 0, 40, t.lineHeight});
             auto cell = t.box({0, 100, 375, CGRectGetMaxY(l->drawnGlyphRect()) - 1.5}, false);
             cell->setClipsToBounds(true);
             cell->addSubview(l);
             return cell;
         },
         "its clipping parent UIView"},
        {"the same box without clipping",
         [](auto& t) {
             auto box = t.box({10, 100, 25, 40}, false);
             box->addSubview(t.label("你好世界", {0, 0, 40, t.lineHeight}));
             return box;
         },
         nullptr},
        {"a row scrolled half out of its list",
         [](auto& t) {
             auto scroll = std::make_shared<UIScrollView>(CGRect{0, 100, 375, 50});
             scroll->setContentSize({375, 500});
             scroll->addSubview(t.label("你好世界", {10, 50 - t.lineHeight / 2, 40, t.lineHeight}));
             return std::static_pointer_cast<UIView>(scroll);
         },
         nullptr},
        {"a row wider than a list that scrolls only up and down",
         [](auto& t) {
             auto scroll = std::make_shared<UIScrollView>(CGRect{0, 100, 30, 50});
             scroll->setContentSize({30, 500});
             scroll->addSubview(t.label("你好世界", {0, 0, 40, t.lineHeight}));
             return std::static_pointer_cast<UIView>(scroll);
         },
         "its clipping parent UIScrollView"},
        {"a row below the end of a list's content",
         [](auto& t) {
             auto scroll = std::make_shared<UIScrollView>(CGRect{0, 100, 375, 50});
             scroll->setContentSize({375, 40});
             scroll->addSubview(t.label("你好世界", {10, 45, 40, t.lineHeight}));
             return std::static_pointer_cast<UIView>(scroll);
         },
         "its clipping parent UIScrollView"},
        {"past the screen's right edge", [](auto& t) { return t.label("你好世界", {350, 300, 40, t.lineHeight}); },
         "the screen's edge"},
        {"past the screen's edge, but inside a parent that clips it there",
         [](auto& t) {
             auto box = t.box({300, 300, 75, 40}, false);
             box->setClipsToBounds(true);
             box->addSubview(t.label("你好", {0, 0, 20, t.lineHeight}));
             return box;
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = c.make(*this);
        window->addSubview(view);
        const auto found = ViewInspection::cutTexts(window);
        if (!c.cutBy) {
            EXPECT_TRUE(found.empty()) << found[0].describe();
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].check, "cut text");
            EXPECT_EQ(views(found)[0].rfind("UILabel \"", 0), 0u) << found[0].view;
            EXPECT_NE(found[0].view.find(std::string("(cut by ") + c.cutBy + ")"), std::string::npos) << found[0].view;
        }
        view->removeFromSuperview();
    }
}

TEST_F(ViewInspectionTest, AViewThatDrawsPartlyBeyondTheScreenIsReported) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>(ViewInspectionTest&)> make;
        bool outside;
    };
    const Case cases[] = {
        {"inside", [](auto& t) { return t.box({0, 0, 375, 667}); }, false},
        {"half off the left edge", [](auto& t) { return t.box({-20, 300, 40, 40}); }, true},
        {"a backdrop reaching below the bottom", [](auto& t) { return t.box({0, 64, 375, 667}); }, false},
        {"a backdrop reaching past the left edge", [](auto& t) { return t.box({-10, 64, 375, 400}); }, true},
        {"a bordered panel below the bottom",
         [](auto& t) {
             auto v = t.box({0, 64, 375, 667});
             v->layer().borderWidth = 1;
             return v;
         },
         true},
        {"a row of a backdrop reaching below the bottom",
         [](auto& t) {
             auto table = t.box({0, 64, 375, 667});
             table->addSubview(t.label("你好", {10, 590, 40, 30}));
             return table;
         },
         true},
        {"wholly outside", [](auto& t) { return t.box({400, 300, 40, 40}); }, false},
        {"drawing nothing", [](auto& t) { return t.box({-20, 300, 40, 40}, false); }, false},
        {"hidden",
         [](auto& t) {
             auto v = t.box({-20, 300, 40, 40});
             v->setHidden(true);
             return v;
         },
         false},
        {"a label past the right edge", [](auto& t) { return t.label("你好", {360, 300, 20, t.lineHeight}); }, true},
        // Its text shows inside the screen; only blank lines lie beyond it.
        {"a label whose blank lines reach past the bottom",
         [](auto& t) { return t.label("你好\n\n\n\n\n\n\n\n", {10, 560, 40, 200}, 0); }, false},
        {"a label whose text reaches past the bottom", [](auto& t) { return t.label("你好", {10, 650, 40, 30}); }, true},
        {"cut by a clipping parent inside the screen",
         [](auto& t) {
             auto parent = t.box({300, 300, 50, 50}, false);
             parent->setClipsToBounds(true);
             parent->addSubview(t.box({0, 0, 200, 20}));
             return parent;
         },
         false},
        {"past the edge inside a parent that does not clip",
         [](auto& t) {
             auto parent = t.box({300, 300, 50, 50}, false);
             parent->addSubview(t.box({0, 0, 200, 20}));
             return parent;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = c.make(*this);
        window->addSubview(view);
        const auto found = ViewInspection::viewsOutsideTheScreen(window);
        EXPECT_EQ(found.size(), c.outside ? 1u : 0u) << (found.empty() ? std::string() : found[0].describe());
        if (!found.empty()) { EXPECT_EQ(found[0].check, "outside the screen"); }
        view->removeFromSuperview();
    }
}

TEST_F(ViewInspectionTest, TheReportNamesTheViewByItsTextAndItsScreen) {
    auto screen = push<UIViewController>();
    auto spinner = box({-10, 300, 20, 20});
    screen->view()->addSubview(spinner);
    const auto found = ViewInspection::viewsOutsideTheScreen();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].view, "UIView in UIViewController");
    EXPECT_EQ(found[0].describe().rfind("outside the screen: UIView in UIViewController at (-10, ", 0), 0u) << found[0].describe();
}

// A label the screen lets end in an ellipsis is cut short when less than half of its text shows
// ("Emma …" for "Emma Wilson").
TEST_F(ViewInspectionTest, ATruncatingLabelShowingLessThanHalfOfItsTextIsCutShort) {
    struct Case {
        const char* name;
        CGFloat width;
        NSInteger lines;
        bool chosen;
        bool cutShort;
    };
    // "Emma Wilson" is 110 points wide; the ellipsis takes 10.
    const Case cases[] = {
        {"whole", 110, 1, true, false},
        {"most of it", 100, 1, true, false},
        {"its first name", 60, 1, true, true},
        {"a letter", 20, 1, true, true},
        {"cut by default, reported as a cut text instead", 60, 1, false, false},
        {"two lines, the second cut", 60, 2, true, false},
        {"two narrow lines", 30, 2, true, true},
        {"a long description ended after a dozen characters", 130, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.width == 130 ? "一起配音一起进步每周都有配音任务完成任务赚活跃度" : "Emma Wilson";
        auto l = label(text, {10, 100, c.width, c.lines * lineHeight}, c.lines);
        if (c.chosen) l->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        window->addSubview(l);
        const auto found = ViewInspection::textsCutShort(window);
        EXPECT_EQ(found.size(), c.cutShort ? 1u : 0u) << l->shownTextShare();
        if (!found.empty()) { EXPECT_EQ(found[0].check, "text cut short"); }
        l->removeFromSuperview();
    }
}

// A small round red mark drawn over the glyphs of a text hides them; one beside the text, under
// it, square, or holding its own count is no fault.
TEST_F(ViewInspectionTest, ARedDotDrawnOverTheGlyphsOfATextIsReported) {
    auto dot = [](CGRect frame, CGFloat radius, UIColor colour = UIColor::redColor()) {
        auto v = std::make_shared<UIView>(frame);
        v->setBackgroundColor(colour);
        v->layer().cornerRadius = radius;
        return v;
    };
    struct Case {
        const char* name;
        bool dotFirst;
        std::shared_ptr<UIView> mark;
        bool over;
    };
    const Case cases[] = {
        {"over the second character", false, dot({25, 100, 8, 8}, 4), true},
        {"beside the text", false, dot({32, 100, 8, 8}, 4), false},
        {"under the text", true, dot({25, 100, 8, 8}, 4), false},
        {"square", false, dot({25, 100, 8, 8}, 0), false},
        {"grey", false, dot({25, 100, 8, 8}, 4, UIColor::grayColor()), false},
        {"a large red button", false, dot({5, 95, 60, 30}, 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = label("私信", {10, 100, 20, lineHeight});
        if (c.dotFirst) window->addSubview(c.mark);
        window->addSubview(text);
        if (!c.dotFirst) window->addSubview(c.mark);
        const auto found = ViewInspection::dotsOverText(window);
        EXPECT_EQ(found.size(), c.over ? 1u : 0u);
        if (!found.empty()) {
            EXPECT_EQ(found[0].check, "red dot over text");
            EXPECT_NE(found[0].view.find(" over \"私信\""), std::string::npos) << found[0].describe();
        }
        text->removeFromSuperview();
        c.mark->removeFromSuperview();
    }
    // A view that draws its text itself is looked at through what the caller knows of it.
    auto strip = box({0, 400, 180, 44}, false);
    strip->tag = 77;
    window->addSubview(strip);
    auto tabDot = dot({75, 410, 8, 8}, 4);
    window->addSubview(tabDot);
    const ViewInspection::DrawnTexts drawnTexts = [](const UIView& v) {
        std::vector<std::pair<std::string, CGRect>> out;
        if (v.tag == 77) out.emplace_back("个人私信", CGRect{15, 10, 68, 24});
        return out;
    };
    EXPECT_TRUE(ViewInspection::dotsOverText(window).empty());
    const auto onStrip = ViewInspection::dotsOverText(window, drawnTexts);
    ASSERT_EQ(onStrip.size(), 1u);
    EXPECT_NE(onStrip[0].view.find("over \"个人私信\""), std::string::npos) << onStrip[0].view;
    tabDot->setFrame({84, 410, 8, 8});
    EXPECT_TRUE(ViewInspection::dotsOverText(window, drawnTexts).empty());
    strip->removeFromSuperview();
    tabDot->removeFromSuperview();
    // A text an opaque view covers is out of sight: a dot on that view lies over nothing.
    auto hidden = label("私信", {10, 300, 20, lineHeight});
    auto cover = box({0, 290, 375, 40});
    cover->setBackgroundColor(UIColor::whiteColor());
    auto mark = dot({25, 300, 8, 8}, 4);
    for (const auto& v : {std::static_pointer_cast<UIView>(hidden), cover, mark}) window->addSubview(v);
    EXPECT_TRUE(ViewInspection::dotsOverText(window).empty());
    for (const auto& v : {std::static_pointer_cast<UIView>(hidden), cover, mark}) v->removeFromSuperview();
    // A badge's own count is drawn on it, not under it.
    auto badge = dot({100, 200, 16, 16}, 8);
    badge->addSubview(label("3", {3, 0, 10, 16}));
    window->addSubview(badge);
    EXPECT_TRUE(ViewInspection::dotsOverText(window).empty());
    badge->removeFromSuperview();
}

// A picture whose pixels all come out nearly the colour it is drawn on cannot be seen (a white
// button picture on a white page); one that stands out, a template picture drawn in its tint,
// and one over another picture are no fault.
TEST_F(ViewInspectionTest, AnImageNearlyTheColourOfItsBackgroundIsReported) {
    auto picture = [](CGImage::RGBA ink, CGImage::RGBA ground = {0, 0, 0, 0}) {
        auto bitmap = CGImage::create(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) bitmap->setPixelAt(x, y, (x > 4 && x < 15 && y > 4 && y < 15) ? ink : ground);
        return UIImage::imageWithCGImage(bitmap);
    };
    const CGImage::RGBA white{255, 255, 255, 255}, nearlyWhite{245, 246, 247, 255}, green{40, 180, 60, 255};
    // A text box's frame: a one-pixel grey outline round a white inside, large enough to be
    // looked at in blocks.
    auto outline = [&] {
        auto bitmap = CGImage::create(600, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 600; ++x)
                bitmap->setPixelAt(x, y, (x == 0 || y == 0 || x == 599 || y == 79) ? CGImage::RGBA{200, 200, 200, 255} : white);
        return UIImage::imageWithCGImage(bitmap);
    };
    struct Case {
        const char* name;
        std::shared_ptr<UIImage> image;
        std::optional<UIColor> page;   // the background under the image view
        bool underPicture;
        bool lost;
    };
    const Case cases[] = {
        {"white on white", picture(white), UIColor::whiteColor(), false, true},
        {"nearly white on white, on a white ground", picture(nearlyWhite, white), UIColor::whiteColor(), false, true},
        {"green on white", picture(green), UIColor::whiteColor(), false, false},
        {"white on green", picture(white), UIColor::colorWithRed(40 / 255.0, 180 / 255.0, 60 / 255.0, 1), false, false},
        {"white as a template", picture(white)->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate), UIColor::whiteColor(), false, false},
        {"white over another picture", picture(white), UIColor::whiteColor(), true, false},
        {"light grey on white", picture({229, 229, 229, 255}), UIColor::whiteColor(), false, false},
        {"white, stretched as a backdrop", picture(white)->resizableImageWithCapInsets({4, 4, 4, 4}), UIColor::whiteColor(), false, false},
        {"a thin grey outline on white", outline(), UIColor::whiteColor(), false, false},
        {"white on a see-through green", picture(white), UIColor::colorWithRed(40 / 255.0, 180 / 255.0, 60 / 255.0, 0.7), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = box({0, 100, 375, 200}, false);
        page->setBackgroundColor(c.page);
        if (c.underPicture) {
            auto photo = std::make_shared<UIImageView>(CGRect{0, 0, 375, 200});
            photo->setImage(picture(green, green));
            page->addSubview(photo);
        }
        auto view = std::make_shared<UIImageView>(CGRect{100, 50, 40, 40});
        view->setImage(c.image);
        page->addSubview(view);
        window->addSubview(page);
        const auto found = ViewInspection::imagesLostInTheirBackground(window);
        EXPECT_EQ(found.size(), c.lost ? 1u : 0u);
        if (!found.empty()) { EXPECT_EQ(found[0].check, "image lost in its background"); }
        page->removeFromSuperview();
    }
    // A picture filling the view it is the first drawing of is that view's backdrop.
    {
        auto header = box({0, 100, 375, 200}, false);
        header->setBackgroundColor(UIColor::whiteColor());
        auto backdrop = std::make_shared<UIImageView>(header->bounds());
        backdrop->setImage(picture(white, white));
        header->addSubview(backdrop);
        window->addSubview(header);
        EXPECT_TRUE(ViewInspection::imagesLostInTheirBackground(window).empty());
        header->removeFromSuperview();
    }
    // A picture an opaque view drawn later covers is out of sight, not lost; a button's own
    // picture filling it is its face, and is judged.
    {
        auto page = box({0, 100, 375, 200}, false);
        page->setBackgroundColor(UIColor::whiteColor());
        auto under = std::make_shared<UIImageView>(CGRect{100, 50, 40, 40});
        under->setImage(picture(white));
        page->addSubview(under);
        auto cover = box({90, 40, 60, 60});
        page->addSubview(cover);
        window->addSubview(page);
        EXPECT_TRUE(ViewInspection::imagesLostInTheirBackground(window).empty());
        cover->removeFromSuperview();
        EXPECT_EQ(ViewInspection::imagesLostInTheirBackground(window).size(), 1u);
        under->removeFromSuperview();
        auto button = std::make_shared<UIButton>(CGRect{100, 50, 40, 40});
        button->setImage(picture(white, white));
        page->addSubview(button);
        button->layoutIfNeeded();
        EXPECT_EQ(ViewInspection::imagesLostInTheirBackground(window).size(), 1u);
        page->removeFromSuperview();
    }
    // A button's background picture is judged only when it is all the button shows.
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "with a title" : "without a title");
        auto page = box({0, 100, 375, 200}, false);
        page->setBackgroundColor(UIColor::whiteColor());
        auto button = std::make_shared<UIButton>(CGRect{100, 50, 60, 30});
        button->setBackgroundImage(picture(white, white), UIControlStateNormal);
        if (titled) button->setTitle(std::string("关注"));
        page->addSubview(button);
        window->addSubview(page);
        EXPECT_EQ(ViewInspection::imagesLostInTheirBackground(window).size(), titled ? 0u : 1u);
        page->removeFromSuperview();
    }
}

// A bar that paints no background is a fault over a screen that draws nothing where the bar is
// (the empty strip shows through), not over one that reaches under it to show its header there.
TEST_F(ViewInspectionTest, ATransparentBarOverAScreenThatDrawsNothingUnderItIsReported) {
    auto screen = std::make_shared<UIViewController>();
    screen->edgesForExtendedLayout = UIRectEdgeNone;
    pushScreen(screen);
    auto bar = navigation()->navigationBar();
    EXPECT_TRUE(ViewInspection::transparentBarsOverNothing(window).empty());
    bar->setBarTintColor(UIColor::clearColor());
    bar->setBackgroundColor(UIColor::clearColor());
    bar->backgroundOverlayColor = UIColor::colorWithWhite(1, 0);
    ASSERT_FALSE(bar->drawsBackground());
    const auto found = ViewInspection::transparentBarsOverNothing(window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].check, "transparent bar over nothing");
    EXPECT_NE(found[0].view.find("over UIViewController"), std::string::npos) << found[0].view;
    // A header the screen lets reach up under the bar shows through it by design.
    auto header0 = box({0, -64, 375, 200});
    screen->view()->addSubview(header0);
    EXPECT_TRUE(ViewInspection::transparentBarsOverNothing(window).empty());
    header0->removeFromSuperview();
    // So does a screen reaching under the bar with its own view.
    auto header = std::make_shared<UIViewController>();
    header->edgesForExtendedLayout = UIRectEdgeAll;
    header->view()->setBackgroundColor(UIColor::whiteColor());
    pushScreen(header);
    EXPECT_TRUE(ViewInspection::transparentBarsOverNothing(window).empty());
}

// A tab bar shown under a screen pushed to hide it, and a tab bar hidden without the screen
// taking its room, are reported; a screen pushed to hide it is not.
TEST_F(ViewInspectionTest, ATabBarUnderAScreenThatHidesItOrAnEmptyStripWhereItWasIsReported) {
    auto root = std::make_shared<UIViewController>();
    root->edgesForExtendedLayout = UIRectEdgeNone;
    auto stack = UINavigationController::create(root);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({stack});
    show(tabs);
    driver().runUntilIdle();
    EXPECT_TRUE(ViewInspection::tabBarsAmiss(window).empty());
    // Hidden under the root, whose view still stops above where it was.
    tabs->tabBar()->setHidden(true);
    auto found = ViewInspection::tabBarsAmiss(window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].check, "empty strip where the tab bar was");
    EXPECT_EQ(found[0].frame.size.height, UITabBarHeight);
    tabs->tabBar()->setHidden(false);
    auto pushed = std::make_shared<UIViewController>();
    pushed->edgesForExtendedLayout = UIRectEdgeNone;
    pushed->hidesBottomBarWhenPushed = true;
    stack->pushViewController(pushed, false);
    driver().runUntilIdle();
    EXPECT_TRUE(ViewInspection::tabBarsAmiss(window).empty());
    tabs->tabBar()->setHidden(false);
    found = ViewInspection::tabBarsAmiss(window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].check, "tab bar under a screen that hides it");
}

// A picture of `w` x `h` pixels: `ink` inside the box `inked` (pixels), see-through around it.
std::shared_ptr<UIImage> drawnPicture(int w, int h, CGImage::RGBA ink, CGRect inked) {
    auto bitmap = CGImage::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (CGRectContainsPoint(inked, {x + 0.5, y + 0.5})) bitmap->setPixelAt(x, y, ink);
    return UIImage::imageWithCGImage(bitmap);
}

// A tip, badge or label laid over the glyphs of a text covers it; one beside it, one whose
// see-through margin alone reaches over it, one under it, a bar across the whole screen, and
// what a dimming layer over the whole screen holds (an alert, a coach mark) do not.
TEST_F(ViewInspectionTest, AViewLaidOverTheGlyphsOfATextIsReported) {
    const CGImage::RGBA dark{60, 60, 60, 255};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>()> cover;   // laid over the page after the title
        bool underDimming;
        bool found;
    };
    auto tip = [&](CGRect frame, CGRect inked) {
        return [=] {
            auto view = std::make_shared<UIImageView>(frame);
            view->setImage(drawnPicture(int(frame.size.width), int(frame.size.height), dark, inked));
            return std::static_pointer_cast<UIView>(view);
        };
    };
    // The title's glyphs lie about (20, 104) to (120, 115) on the page.
    const Case cases[] = {
        {"a tip picture over the title", tip({60, 90, 120, 40}, {0, 0, 120, 40}), false, true},
        {"a tip picture beside the title", tip({200, 90, 120, 40}, {0, 0, 120, 40}), false, false},
        {"a tip whose see-through margin reaches the title", tip({60, 60, 120, 60}, {0, 0, 120, 30}), false, false},
        {"a small box over the title", [&] { return box({100, 100, 30, 20}); }, false, true},
        {"a label over the title", [&] { return std::static_pointer_cast<UIView>(label("overlapping", {90, 100, 110, 20})); }, false, true},
        {"a bar across the screen", [&] { return box({0, 100, 375, 20}); }, false, false},
        {"a side panel the screen's height", [&] { return box({50, 0, 325, 667}); }, false, false},
        {"a part of a side panel", [&] {
             auto panel = box({50, 0, 325, 667}, false);
             panel->addSubview(box({0, 90, 100, 40}));
             return panel;
         }, false, false},
        {"a box that paints nothing", [&] { return box({60, 90, 120, 40}, false); }, false, false},
        {"an alert box in a dimming layer", [&] { return box({60, 90, 200, 100}); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = box({0, 0, 375, 667}, false);
        page->addSubview(label("A Rainy Day", {20, 100, 200, 20}));
        auto cover = c.cover();
        if (c.underDimming) {
            auto dim = box({0, 0, 375, 667}, false);
            dim->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
            dim->addSubview(cover);
            page->addSubview(dim);
        } else {
            page->addSubview(cover);
        }
        window->addSubview(page);
        const auto found = ViewInspection::textsUnderOverlays(window);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].check, "text under an overlay");
            EXPECT_NE(found[0].view.find("over \"A Rainy Day\""), std::string::npos) << found[0].view;
        }
        page->removeFromSuperview();
    }
    // A view drawn first, under the title (its backdrop), covers nothing; nor does a box that
    // holds its own text.
    auto page = box({0, 0, 375, 667}, false);
    page->addSubview(box({10, 95, 150, 30}));
    auto card = box({20, 300, 150, 40});
    card->addSubview(label("On the card", {5, 10, 140, 20}));
    page->addSubview(card);
    page->addSubview(label("A Rainy Day", {20, 100, 200, 20}));
    window->addSubview(page);
    EXPECT_TRUE(ViewInspection::textsUnderOverlays(window).empty());
    page->removeFromSuperview();
}

// A single-line label cut (or shrunk) by design while its superview leaves free room beside it
// could show more; one whose neighbour or the superview's edge leaves no room, and one that fits,
// could not.
TEST_F(ViewInspectionTest, ALabelCutWithFreeRoomBesideItIsReported) {
    struct Case {
        const char* name;
        CGRect frame;
        NSTextAlignment alignment;
        bool shrinks;
        std::optional<CGRect> neighbour;
        bool found;
    };
    // "Bill of the morning" is 190 points wide at 10 points a character.
    const Case cases[] = {
        {"cut at 100 with the row free beside it", {15, 10, 100, 20}, NSTextAlignment::Left, false, std::nullopt, true},
        {"cut at 100 beside a price", {15, 10, 100, 20}, NSTextAlignment::Left, false, CGRect{120, 10, 80, 20}, false},
        {"cut at 100, the price well away", {15, 10, 100, 20}, NSTextAlignment::Left, false, CGRect{300, 10, 60, 20}, true},
        {"cut across the row", {15, 10, 345, 20}, NSTextAlignment::Left, false, std::nullopt, false},
        {"4 points short with 10 free", {15, 10, 186, 20}, NSTextAlignment::Left, false, CGRect{219, 10, 60, 20}, false},
        {"4 points short with 30 free", {15, 10, 186, 20}, NSTextAlignment::Left, false, CGRect{239, 10, 60, 20}, true},
        {"right aligned with room on its left", {250, 10, 110, 20}, NSTextAlignment::Right, false, std::nullopt, true},
        {"right aligned beside an icon on its left", {250, 10, 110, 20}, NSTextAlignment::Right, false, CGRect{200, 10, 44, 20}, false},
        {"shrunk to fit with the row free", {15, 10, 100, 20}, NSTextAlignment::Left, true, std::nullopt, true},
        {"a neighbour overlapping its line", {15, 10, 100, 20}, NSTextAlignment::Left, false, CGRect{100, 12, 40, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = box({0, 100, 375, 40}, false);
        auto title = label("Bill of the morning", c.frame);
        title->setTextAlignment(c.alignment);
        if (c.shrinks) {
            title->adjustsFontSizeToFitWidth = true;
            title->minimumScaleFactor = 0.3;
        } else {
            title->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        }
        row->addSubview(title);
        if (c.neighbour) row->addSubview(label("¥12.00", *c.neighbour));
        window->addSubview(row);
        const auto found = ViewInspection::textsCutWithRoomBeside(window);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].check, "text cut with room beside it");
        }
        row->removeFromSuperview();
    }
    // A hidden neighbour keeps its room for when it shows (an unread count).
    {
        auto row = box({0, 100, 375, 40}, false);
        auto title = label("Bill of the morning", {15, 10, 100, 20});
        title->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        row->addSubview(title);
        auto count = label("2", {125, 10, 20, 20});
        count->setHidden(true);
        row->addSubview(count);
        window->addSubview(row);
        EXPECT_TRUE(ViewInspection::textsCutWithRoomBeside(window).empty());
        row->removeFromSuperview();
    }
    // A label that fits is no fault, however much room it has.
    auto row = box({0, 100, 375, 40}, false);
    auto fits = label("Bill", {15, 10, 100, 20});
    fits->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    row->addSubview(fits);
    window->addSubview(row);
    EXPECT_TRUE(ViewInspection::textsCutWithRoomBeside(window).empty());
    row->removeFromSuperview();
}

// An empty field draws its placeholder clipped to its text room: a placeholder wider than that
// is cut, one that fits or a field holding text is not.
TEST_F(ViewInspectionTest, AnEmptyFieldWhosePlaceholderDoesNotFitIsReported) {
    struct Case {
        const char* name;
        CGFloat width;
        std::string text;
        bool found;
    };
    const Case cases[] = {
        {"a narrow field", 80, "", true},
        {"a wide field", 300, "", false},
        {"a narrow field holding text", 80, "42", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<UITextField>(CGRect{20, 100, c.width, 30});
        field->setFont(font);
        field->placeholder = "Your years of teaching";
        field->setText(c.text);
        window->addSubview(field);
        const auto found = ViewInspection::placeholdersCut(window);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].check, "placeholder cut");
            EXPECT_NE(found[0].view.find("Your years of teaching"), std::string::npos) << found[0].view;
        }
        field->removeFromSuperview();
    }
}

// The default head picture in a slot whose counterparts in the other rows show icons, or in
// a slot shaped as a picture, is out of place; in a list of heads, or alone in a square slot,
// it is where it belongs.
TEST_F(ViewInspectionTest, TheDefaultAvatarWhereAnIconOrPictureBelongsIsReported) {
    TempDir bundle;
    const std::string saved = UIImage::bundleDirectory();
    for (const char* name : {"default_avatar", "wallet_icon", "gift_icon"}) {
        const auto png = UIImagePNGRepresentation(drawnPicture(20, 20, {90, 140, 200, 255}, {2, 2, 16, 16}));
        ASSERT_TRUE(png);
        std::ofstream(bundle.file(std::string(name) + ".png"), std::ios::binary).write(reinterpret_cast<const char*>(png->data()), long(png->size()));
    }
    UIImage::setBundleDirectory(bundle.path().string());
    const std::vector<std::string> avatars = {"default_avatar"};
    // Three rows, each an icon and a title; `pictures` names each row's icon ("" for a
    // downloaded picture, which has no name).
    auto rows = [&](const std::vector<std::string>& pictures) {
        auto list = box({0, 100, 375, 200}, false);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            auto row = std::make_shared<UIView>(CGRect{0, CGFloat(i) * 50, 375, 50});
            auto icon = std::make_shared<UIImageView>(CGRect{15, 10, 30, 30});
            icon->setImage(pictures[i].empty() ? drawnPicture(30, 30, {200, 120, 90, 255}, {0, 0, 30, 30})
                                               : UIImage::imageNamed(pictures[i]));
            row->addSubview(icon);
            row->addSubview(label("Row", {60, 15, 100, 20}));
            list->addSubview(row);
        }
        return list;
    };
    struct Case {
        const char* name;
        std::vector<std::string> pictures;
        bool found;
    };
    const Case cases[] = {
        {"among icons", {"wallet_icon", "default_avatar", "gift_icon"}, true},
        {"among heads", {"", "default_avatar", ""}, false},
        {"all default heads", {"default_avatar", "default_avatar"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = rows(c.pictures);
        window->addSubview(list);
        const auto found = ViewInspection::defaultAvatarsOutOfPlace(window, avatars);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].check, "default avatar out of place");
        }
        list->removeFromSuperview();
    }
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "a cover's slot" : "a head's slot");
        auto slot = std::make_shared<UIImageView>(CGRect{20, 100, wide ? 160.0 : 60.0, wide ? 90.0 : 60.0});
        slot->setImage(UIImage::imageNamed("default_avatar"));
        window->addSubview(slot);
        EXPECT_EQ(ViewInspection::defaultAvatarsOutOfPlace(window, avatars).size(), wide ? 1u : 0u);
        slot->removeFromSuperview();
    }
    UIImage::setBundleDirectory(saved);
}

// A small icon of a pale grey on white can hardly be made out; a mid grey one or an empty
// star's light grey can, a large pale picture is no icon, and a white one is lost (a finding
// of its own). A picture over a view's own drawing (a video) is not judged.
TEST_F(ViewInspectionTest, AnIconOfTooLittleContrastWithItsBackgroundIsReported) {
    struct Case {
        const char* name;
        CGImage::RGBA ink;
        CGFloat side;
        bool found;
    };
    const Case cases[] = {
        {"pale grey", {235, 235, 235, 255}, 20, true},
        {"pale pink", {250, 228, 232, 255}, 20, true},
        {"mid grey", {150, 150, 150, 255}, 20, false},
        {"a chevron's grey", {199, 199, 204, 255}, 20, false},
        {"an empty star's light grey", {217, 217, 217, 255}, 20, false},
        {"white (lost)", {255, 255, 255, 255}, 20, false},
        {"a large pale picture", {235, 235, 235, 255}, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = box({0, 100, 375, 300}, false);
        page->setBackgroundColor(UIColor::whiteColor());
        auto icon = std::make_shared<UIImageView>(CGRect{50, 50, c.side, c.side});
        icon->setImage(drawnPicture(int(c.side), int(c.side), c.ink, {2, 2, c.side - 4, c.side - 4}));
        page->addSubview(icon);
        window->addSubview(page);
        const auto found = ViewInspection::iconsOfLowContrast(window);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].check, "icon of low contrast");
        }
        page->removeFromSuperview();
    }
    struct Drawn : UIView {
        using UIView::UIView;
        bool hasCustomDrawing() const override { return true; }
    };
    auto video = std::make_shared<Drawn>(CGRect{0, 100, 375, 200});
    video->setBackgroundColor(UIColor::whiteColor());
    auto icon = std::make_shared<UIImageView>(CGRect{50, 50, 20, 20});
    icon->setImage(drawnPicture(20, 20, {235, 235, 235, 255}, {2, 2, 16, 16}));
    video->addSubview(icon);
    window->addSubview(video);
    EXPECT_TRUE(ViewInspection::iconsOfLowContrast(window).empty());
    video->removeFromSuperview();
}

// The controls of a screen are told by kind with their colours; across screens, a kind drawn
// unlike the look most screens give it is reported on the screens that draw it so, colours a
// few steps apart counting as one.
TEST_F(ViewInspectionTest, OneKindOfControlDrawnTwoWaysAcrossScreensIsReported) {
    auto looksOf = [&](const std::function<void(UIView&)>& build) {
        auto page = box({0, 0, 375, 667}, false);
        build(*page);
        window->addSubview(page);
        auto looks = ViewInspection::controlLooks(window);
        page->removeFromSuperview();
        return looks;
    };
    auto toggle = [](UIColor colour) {
        return [colour](UIView& page) {
            auto s = std::make_shared<UISwitch>(CGRect{300, 100, 51, 31});
            s->onTintColor = colour;
            page.addSubview(s);
        };
    };
    auto filled = [](UIColor colour, bool enabled) {
        return [colour, enabled](UIView& page) {
            auto b = std::make_shared<UIButton>(CGRect{20, 500, 335, 44});
            b->setTitle(std::string("Next"));
            b->setBackgroundColor(colour);
            b->setEnabled(enabled);
            page.addSubview(b);
        };
    };
    const UIColor green = UIColor::colorWithRed(0.3, 0.85, 0.39, 1), nearGreen = UIColor::colorWithRed(0.31, 0.86, 0.39, 1),
                  otherGreen = UIColor::colorWithRed(0.1, 0.6, 0.3, 1);
    std::vector<std::pair<std::string, ViewInspection::ControlLook>> looks;
    auto gather = [&](const std::string& screen, const std::function<void(UIView&)>& build) {
        for (auto& look : looksOf(build)) looks.emplace_back(screen, look);
    };
    gather("Settings", toggle(green));
    gather("Privacy", toggle(nearGreen));
    gather("Notices", toggle(otherGreen));
    gather("LogIn", filled(green, true));
    gather("Register", filled(green, true));
    gather("Apply", filled(UIColor::colorWithWhite(0.8, 1), false));
    gather("Withdraw", filled(UIColor::colorWithWhite(0.6, 1), false));
    gather("Logout", filled(UIColor::redColor(), true));
    // What each screen gave.
    ASSERT_EQ(looks.size(), 7u);
    EXPECT_EQ(looks[0].second.kind, "switch");
    EXPECT_EQ(looks[0].second.look, "on #4DD963");
    EXPECT_EQ(looks[3].second.kind, "primary button");
    EXPECT_EQ(looks[5].second.kind, "disabled primary button");
    const auto apart = ViewInspection::controlsDrawnApart(looks);
    std::vector<std::string> screens;
    for (const auto& [screen, finding] : apart) {
        screens.push_back(screen);
        EXPECT_EQ(finding.check, "control drawn apart");
    }
    // The other green among the switches, and the second of two disabled greys.
    EXPECT_EQ(screens, (std::vector<std::string>{"Notices", "Withdraw"}));
    ASSERT_FALSE(apart.empty());
    EXPECT_NE(apart[0].second.view.find("switch drawn on #1A994D"), std::string::npos) << apart[0].second.view;
    EXPECT_NE(apart[0].second.view.find("2 screen(s) draw it on #4DD963"), std::string::npos) << apart[0].second.view;

    // A pushed screen's back arrow is told by its ink on its bar's colour: the bar's own back
    // button, or a picture button on its left that the screen's back test takes for its back
    // button (a close cross is not one).
    auto arrowOf = [&](const ViewInspection::BackButtonTest& test) -> std::string {
        for (const auto& l : ViewInspection::controlLooks(window, test))
            if (l.kind.rfind("back arrow on a ", 0) == 0) return l.look;
        return "none";
    };
    navigation()->navigationBar()->backIndicatorImage = drawnPicture(12, 20, {20, 160, 60, 255}, {0, 0, 12, 20});
    auto pushed = std::make_shared<UIViewController>();
    pushScreen(pushed);
    EXPECT_EQ(arrowOf({}), "arrow #14A03C");
    auto cross = std::make_shared<UIButton>(CGRect{0, 0, 30, 30});
    cross->setImage(drawnPicture(20, 20, {80, 80, 80, 255}, {0, 0, 20, 20}));
    pushed->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(cross));
    window->layoutIfNeeded();
    EXPECT_EQ(arrowOf({}), "none");
    EXPECT_EQ(arrowOf([&](const UIButton& b) { return &b == cross.get(); }), "arrow #505050");
}

}  // namespace
