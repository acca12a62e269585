#include "tests/support/TempDir.h"
#include "tests/support/ui/ScreenHarness.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIVisualEffectView.h"
#include "platform/ui/ViewRenderer.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ViewRendererTest : public PlatformScreenTest {
protected:
    static std::shared_ptr<UIImage> load(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return UIImage::imageWithData(bytes);
    }
    TempDir dir{"larkwell-ui"};
};

// Colour of the pixel under a point (in points) of an image rendered at scale `s`.
struct Pixel {
    int r, g, b, a;
};
Pixel pixelAt(const std::shared_ptr<UIImage>& img, CGPoint p) {
    auto& bitmap = img->CGImage();
    auto px = bitmap->pixelAt(int(p.x * img->scale()), int(p.y * img->scale()));
    return {px.r, px.g, px.b, px.a};
}

class RenderedRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::string> names{"第一课 问候", "第二课 数字", "第三课 颜色", "第四课 天气"};
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return NSInteger(names.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("cell");
        if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "cell");
        cell->textLabel()->setText(names[std::size_t(ip.row)]);
        cell->detailTextLabel()->setText("English lesson " + std::to_string(ip.row + 1));
        cell->imageView()->setImage(ImageOps::imageWithColor(UIColor::colorWithRed(0.2, 0.6, 0.9, 1), {36, 36}, 2));
        cell->accessoryType = UITableViewCellAccessoryType::DisclosureIndicator;
        return cell;
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 64; }
};

TEST_F(ViewRendererTest, DrawsASampleScreenToPNG) {
    auto screen = std::make_shared<UIViewController>();
    screen->setTitle("配音课程");
    screen->edgesForExtendedLayout = UIRectEdgeNone;
    auto nav = UINavigationController::create(screen);
    nav->navigationBar()->setBarTintColor(UIColor::colorWithRed(0.54, 0.79, 0.19, 1));
    NSStringAttributes white;
    white.foregroundColor = UIColor::whiteColor();
    nav->navigationBar()->setTitleTextAttributes(white);
    show(nav);
    auto view = screen->view();
    view->setBackgroundColor(UIColor::whiteColor());

    auto banner = std::make_shared<UIImageView>(CGRect{{15, 12}, {345, 120}});
    banner->setImage(ImageOps::linearGradientImage({345, 120}, 2, true, {UIColor::orangeColor(), UIColor::purpleColor()}, {0, 1},
                                                   {0, 0}, {345, 120}));
    banner->contentMode = UIViewContentMode::ScaleAspectFill;
    banner->setClipsToBounds(true);
    banner->layer().cornerRadius = 10;
    view->addSubview(banner);

    auto label = std::make_shared<UILabel>(CGRect{{15, 140}, {345, 24}});
    label->setText("今天练习口语：跟读电影片段");
    label->setFont(UIFont::boldSystemFontOfSize(17));
    view->addSubview(label);

    auto rows = std::make_shared<RenderedRows>();
    auto table = std::make_shared<UITableView>(CGRect{{0, 170}, {375, 280}});
    table->dataSource = rows;
    table->delegate = rows;
    view->addSubview(table);

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({{60, 480}, {255, 46}});
    button->setTitle("开始配音");
    button->setTitleColor(UIColor::whiteColor());
    button->setBackgroundColor(UIColor::colorWithRed(0.54, 0.79, 0.19, 1));
    button->layer().cornerRadius = 23;
    button->layer().shadowOpacity = 0.3;
    button->layer().shadowOffset = {0, 3};
    view->addSubview(button);

    auto path = screenshot("sample.png");
    ASSERT_FALSE(path.empty());

    auto img = load(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), CGSizeMake(750, 1334));   // bitmap pixels, read back at scale 1
    auto at = [&](CGFloat x, CGFloat y) { return pixelAt(img, {x * 2, y * 2}); };
    // Bar tint under the navigation bar, green button, white page, the banner's gradient.
    Pixel bar = at(5, 40);
    EXPECT_NEAR(bar.g, int(0.79 * 255), 3);
    EXPECT_NEAR(bar.r, int(0.54 * 255), 3);
    Pixel btn = at(70, 64 + 503);
    EXPECT_NEAR(btn.g, int(0.79 * 255), 3);
    Pixel page = at(5, 64 + 600);
    EXPECT_EQ(page.r + page.g + page.b, 3 * 255);
    Pixel corner = at(16, 64 + 13);   // outside the banner's rounded corner
    EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
    Pixel banner1 = at(40, 64 + 70);
    EXPECT_GT(banner1.r, 150);
    // Text was drawn: the label's row holds dark pixels.
    int dark = 0;
    for (int x = 15; x < 300; ++x) {
        Pixel p = at(x, 64 + 152);
        if (p.r + p.g + p.b < 200) ++dark;
    }
    EXPECT_GT(dark, 10);
}

TEST_F(ViewRendererTest, RowSeparatorsTakeTheTablesColourOrAreLeftOut) {
    auto rows = std::make_shared<RenderedRows>();
    auto table = std::make_shared<UITableView>(CGRect{{0, 0}, {375, 200}});
    table->setBackgroundColor(UIColor::whiteColor());
    table->dataSource = rows;
    table->delegate = rows;
    // The line under the first row (64 high) is half a point: one pixel at scale 2.
    auto line = [&] {
        table->layoutIfNeeded();
        auto img = ViewRenderer::renderImage(table, 2);
        return pixelAt(img, {200, 63.75});
    };
    const Pixel grey = line();
    EXPECT_EQ((std::vector<int>{grey.r, grey.g, grey.b}), (std::vector<int>{200, 199, 204}));
    table->separatorColor = UIColor::redColor();
    const Pixel red = line();
    EXPECT_EQ((std::vector<int>{red.r, red.g, red.b}), (std::vector<int>{255, 0, 0}));
    table->separatorColor = UIColor::blueColor();   // changed while the rows show
    const Pixel blue = line();
    EXPECT_EQ((std::vector<int>{blue.r, blue.g, blue.b}), (std::vector<int>{0, 0, 255}));
    table->separatorStyle = UITableViewCellSeparatorStyle::None;
    const Pixel none = line();
    EXPECT_EQ((std::vector<int>{none.r, none.g, none.b}), (std::vector<int>{255, 255, 255}));
}

TEST_F(ViewRendererTest, HiddenTransparentAndClippedViewsDrawNothing) {
    auto root = std::make_shared<UIView>(CGRect{{0, 0}, {40, 40}});
    root->setBackgroundColor(UIColor::whiteColor());
    struct Case {
        std::function<void(UIView&)> change;
        bool drawn;
    } cases[] = {
        {[](UIView&) {}, true},
        {[](UIView& v) { v.setHidden(true); }, false},
        {[](UIView& v) { v.setAlpha(0); }, false},
        {[](UIView& v) { v.layer().setHidden(true); }, false},
    };
    for (auto& c : cases) {
        auto red = std::make_shared<UIView>(CGRect{{10, 10}, {20, 20}});
        red->setBackgroundColor(UIColor::redColor());
        root->addSubview(red);
        c.change(*red);
        auto img = ViewRenderer::renderImage(root, 1);
        Pixel p = pixelAt(img, {20, 20});
        EXPECT_EQ(p.g == 0, c.drawn);
        red->removeFromSuperview();
    }
    // A child sticking out of a clipping parent is cut at the parent's edge.
    auto clip = std::make_shared<UIView>(CGRect{{0, 0}, {20, 20}});
    clip->setClipsToBounds(true);
    auto child = std::make_shared<UIView>(CGRect{{10, 10}, {20, 20}});
    child->setBackgroundColor(UIColor::blueColor());
    clip->addSubview(child);
    root->addSubview(clip);
    auto img = ViewRenderer::renderImage(root, 1);
    EXPECT_EQ(pixelAt(img, {15, 15}).b, 255);
    EXPECT_EQ(pixelAt(img, {25, 25}).r, 255);   // white page, not blue
    // Transforms move what is drawn: a view scaled by 2 about its centre.
    clip->removeFromSuperview();
    auto scaled = std::make_shared<UIView>(CGRect{{15, 15}, {10, 10}});
    scaled->setBackgroundColor(UIColor::blackColor());
    scaled->setTransform(CGAffineTransformMakeScale(2, 2));
    root->addSubview(scaled);
    img = ViewRenderer::renderImage(root, 1);
    EXPECT_EQ(pixelAt(img, {11, 11}).r, 0);
    EXPECT_EQ(pixelAt(img, {9, 9}).r, 255);
}

TEST_F(ViewRendererTest, CustomDrawRectAndBordersAppear) {
    struct Cross : UIView {
        using UIView::UIView;
        bool hasCustomDrawing() const override { return true; }
        void drawRect(CGContext& ctx, CGRect) override {
            ctx.setFillColor(UIColor::greenColor());
            ctx.fillRect({{0, 0}, {10, 10}});
        }
    };
    auto v = std::make_shared<Cross>(CGRect{{0, 0}, {30, 30}});
    v->setBackgroundColor(UIColor::whiteColor());
    v->layer().borderWidth = 2;
    v->layer().borderColor = UIColor::blueColor();
    auto img = ViewRenderer::renderImage(v, 1);
    EXPECT_EQ(pixelAt(img, {5, 5}).g, 255);
    EXPECT_EQ(pixelAt(img, {29, 15}).b, 255);   // border along the right edge
    EXPECT_EQ(pixelAt(img, {20, 20}).r, 255);   // white inside
}

TEST_F(ViewRendererTest, AMaskLayerCutsTheViewToItsShape) {
    auto v = std::make_shared<UIView>(CGRect{{0, 0}, {40, 40}});
    v->setBackgroundColor(UIColor::redColor());
    auto mask = CALayer::layer();
    mask->setFrame({{0, 0}, {20, 40}});
    mask->setBackgroundColor(UIColor::blackColor());
    v->layer().mask = mask;
    auto img = ViewRenderer::renderImage(v, 1);
    EXPECT_EQ(pixelAt(img, {10, 20}).r, 255);
    EXPECT_EQ(pixelAt(img, {30, 20}).a, 0);
}

TEST_F(ViewRendererTest, AnAlertDrawsOverTheDimmedScreen) {
    auto vc = std::make_shared<UIViewController>();
    vc->view()->setBackgroundColor(UIColor::whiteColor());
    show(vc);
    auto alert = std::make_shared<UIAlertView>("提示", "网络异常,请检查网络", nullptr, "取消", std::vector<std::string>{"确定"});
    alert->show();
    auto path = screenshot("alert.png");
    ASSERT_FALSE(path.empty());
    auto img = load(path);
    ASSERT_TRUE(img);
    Pixel dimmed = pixelAt(img, {20, 20});
    EXPECT_NEAR(dimmed.r, 153, 3);   // white under 40 % black
    Pixel box = pixelAt(img, {375, 667 - 40});   // inside the alert box, above its centre
    EXPECT_GT(box.r, 230);
}

// A light blur shows what lies beneath it blurred under its white veil: black and white stripes
// under it turn into an even light grey, while beside it they stay sharp.
TEST_F(ViewRendererTest, ALightBlurBlursWhatLiesBeneathItAndNothingBesideIt) {
    auto root = std::make_shared<UIView>(CGRect{{0, 0}, {120, 60}});
    root->setBackgroundColor(UIColor::whiteColor());
    for (int x = 0; x < 120; x += 4) {
        auto stripe = std::make_shared<UIView>(CGRect{{CGFloat(x), 0}, {2, 60}});
        stripe->setBackgroundColor(UIColor::blackColor());
        root->addSubview(stripe);
    }
    auto blur = UIVisualEffectView::create(UIBlurEffect::effectWithStyle(UIBlurEffectStyle::Light));
    blur->setFrame({{60, 0}, {60, 60}});
    root->addSubview(blur);
    for (CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        auto img = ViewRenderer::renderImage(root, scale);
        // Beside it: black on a stripe, white between.
        EXPECT_EQ(pixelAt(img, {20.5, 30}).r, 0);
        EXPECT_EQ(pixelAt(img, {22.5, 30}).r, 255);
        // Under it: stripe and gap alike, half black and half white, whitened by the veil.
        const int onStripe = pixelAt(img, {88.5, 30}).r, inGap = pixelAt(img, {90.5, 30}).r;
        EXPECT_LE(std::abs(onStripe - inGap), 8) << onStripe << " " << inGap;
        EXPECT_GT(onStripe, 150);
        EXPECT_LT(onStripe, 250);
    }
}

TEST_F(ViewRendererTest, WritingToAFolderThatDoesNotExistFailsCleanly) {
    auto v = std::make_shared<UIView>(CGRect{{0, 0}, {10, 10}});
    EXPECT_FALSE(ViewRenderer::renderPNG(v, dir.file("missing/x.png")));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    auto empty = std::make_shared<UIView>();
    EXPECT_FALSE(ViewRenderer::renderPNG(empty, dir.file("empty.png")));
    EXPECT_FALSE(fs::exists(dir.path() / "empty.png"));
}

// Copies of one test program run side by side draw the same picture into one folder: every
// writer finishes with a whole picture in place and no temporary file left behind.
TEST_F(ViewRendererTest, WritersOfOnePictureAtOnceEachLeaveAWholeFile) {
    auto v = std::make_shared<UIView>(CGRect{{0, 0}, {40, 30}});
    v->setBackgroundColor(UIColor::colorWithRed(0.2, 0.6, 0.9, 1));
    auto image = ViewRenderer::renderImage(v, 2);
    ASSERT_TRUE(image);
    const std::string path = dir.file("shared.png");
    constexpr int kWriters = 8, kRounds = 20;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                if (!ViewRenderer::writePNG(image, path)) ++failures;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    auto written = load(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->CGImage()->width(), image->CGImage()->width());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

// A label of several lines keeps its default tail truncation for the last line only: every
// line it has room for is drawn, not one cut line.
TEST_F(ViewRendererTest, ALabelOfSeveralLinesDrawsEachLineWithTheLastOneCut) {
    auto label = std::make_shared<UILabel>(CGRect{{0, 0}, {200, 200}});
    label->setBackgroundColor(UIColor::whiteColor());
    label->setFont(UIFont::systemFontOfSize(14));
    label->setNumberOfLines(3);
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word ";
    label->setText(text);
    label->setFrame({{0, 0}, {200, label->sizeThatFits({200, 0}).height}});
    auto one = std::make_shared<UILabel>();
    one->setFont(label->font());
    one->setText("word");
    const CGFloat line = one->sizeThatFits({0, 0}).height;
    ASSERT_NEAR(label->frame().size.height, 3 * line, 3);
    auto img = ViewRenderer::renderImage(label, 1);
    auto inkInBand = [&](CGFloat top) {
        for (int y = int(top + 2); y < int(top + line - 2); ++y)
            for (int x = 0; x < 200; ++x)
                if (pixelAt(img, {CGFloat(x), CGFloat(y)}).r < 128) return true;
        return false;
    };
    EXPECT_TRUE(inkInBand(0));
    EXPECT_TRUE(inkInBand(line));
    EXPECT_TRUE(inkInBand(2 * line));
}

}  // namespace
