#include "platform/ui/CALayer.h"
#include "tests/support/ui/ScreenHarness.h"

#include "platform/core/Clock.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UISearchBar.h"

namespace {

class UIControlsTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
    }
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> v) {
        vc->view()->addSubview(v);
        window->layoutIfNeeded();
        return v;
    }
    std::shared_ptr<UIViewController> vc;
};

TEST_F(UIControlsTest, SwitchTogglesOnTapAndNotifiesOnlyForUsers) {
    auto sw = add(std::make_shared<UISwitch>(CGRect{{100, 100}, {0, 0}}));
    int changes = 0;
    sw->addAction([&] { ++changes; }, UIControlEventValueChanged);
    sw->setOn(true);
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(driver().tap(sw));
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(changes, 1);
}

// The appearance values give every switch and search bar made afterwards one tint: a switch
// turned on is drawn in it and a search bar's cancel title takes it; those made before keep theirs.
TEST_F(UIControlsTest, AppearanceTintsLaterSwitchesAndSearchBarCancelTitles) {
    const UIColor green = UIColor::colorWithRed(43 / 255.0, 195 / 255.0, 41 / 255.0, 1);
    auto before = add(std::make_shared<UISwitch>(CGRect{{20, 100}, {0, 0}}));
    UISwitch::appearance().onTintColor = green;
    UISearchBar::appearance().tintColor = green;
    auto after = add(std::make_shared<UISwitch>(CGRect{{200, 100}, {0, 0}}));
    ASSERT_TRUE(driver().tap(before));
    ASSERT_TRUE(driver().tap(after));
    auto bar = add(std::make_shared<UISearchBar>(CGRect{{0, 200}, {375, 44}}));
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    auto shot = snapshot();
    ASSERT_NE(shot, nullptr);
    const CGFloat scale = shot->scale();
    // The track left of the thumb of a switch that is on.
    auto track = [&](const UISwitch& sw) {
        CGPoint p = sw.convertPoint({10, 15.5}, nullptr);
        return shot->CGImage()->pixelAt(int(p.x * scale), int(p.y * scale));
    };
    const auto a = track(*before), b = track(*after);
    EXPECT_EQ(int(b.r), 43);
    EXPECT_EQ(int(b.g), 195);
    EXPECT_EQ(int(b.b), 41);
    EXPECT_NE(int(a.g) * 1000 + int(a.r), int(b.g) * 1000 + int(b.r));   // the earlier switch kept the system green
    ASSERT_NE(bar->cancelButton(), nullptr);
    EXPECT_EQ(bar->cancelButton()->currentTitleColor(), green);
}

// A segmented control made after its appearance tint is set draws its selected segment and
// the other titles in it, wherever it stands (a bar of another tint included).
TEST_F(UIControlsTest, AppearanceTintsLaterSegmentedControls) {
    const UIColor green = UIColor::colorWithRed(43 / 255.0, 195 / 255.0, 41 / 255.0, 1);
    vc->view()->setTintColor(UIColor::colorWithWhite(0.5, 1));
    UISegmentedControl::appearance().tintColor = green;
    auto seg = std::make_shared<UISegmentedControl>(std::vector<std::string>{"视频", "用户"});
    seg->setFrame({{100, 300}, {140, 29}});
    seg->setSelectedSegmentIndex(1);
    add(seg);
    auto shot = snapshot();
    ASSERT_NE(shot, nullptr);
    const CGFloat scale = shot->scale();
    const auto p = shot->CGImage()->pixelAt(int((100 + 70 + 5) * scale), int((300 + 3) * scale));
    EXPECT_EQ(int(p.r), 43);
    EXPECT_EQ(int(p.g), 195);
    EXPECT_EQ(int(p.b), 41);
    ASSERT_NE(seg->labelForSegment(0), nullptr);
    EXPECT_EQ(seg->labelForSegment(0)->textColor(), green);
}

TEST_F(UIControlsTest, SliderFollowsTheFingerWithinItsRange) {
    auto slider = add(std::make_shared<UISlider>(CGRect{{20, 200}, {228, 31}}));
    slider->minimumValue = 0;
    slider->maximumValue = 200;
    std::vector<float> values;
    slider->addAction([&] { values.push_back(slider->value()); }, UIControlEventValueChanged);
    // Thumb travel is 200 points (228 - 28): from x = 34 (value 0) to x = 234 (value 200).
    driver().dragFrom({20 + 14, 215}, {20 + 114, 215}, 0.2, 4);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_EQ(values.size(), 4u);
    slider->continuous = false;
    values.clear();
    driver().dragFrom({20 + 114, 215}, {400, 215}, 0.2, 4);
    EXPECT_EQ(values, std::vector<float>{200});   // once, at the end, clamped
    slider->setValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(UIControlsTest, SegmentedControlSelectsTheTappedSegment) {
    auto seg = add(std::make_shared<UISegmentedControl>(std::vector<std::string>{"热门", "最新", "关注"}));
    seg->setFrame({{0, 300}, {300, 30}});
    window->layoutIfNeeded();
    std::vector<NSInteger> picked;
    seg->addAction([&] { picked.push_back(seg->selectedSegmentIndex()); }, UIControlEventValueChanged);
    ASSERT_TRUE(driver().tapText("最新"));
    ASSERT_TRUE(driver().tapText("最新"));   // already selected: no event
    seg->setEnabled(false, 2);
    ASSERT_TRUE(driver().tapText("关注"));
    EXPECT_EQ(picked, std::vector<NSInteger>{1});
    seg->insertSegmentWithTitle("附近", 0);
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    seg->removeSegmentAtIndex(2);
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControlNoSegment);
}

TEST_F(UIControlsTest, PageControlStepsTowardsTheTappedSide) {
    auto pc = add(std::make_shared<UIPageControl>(CGRect{{0, 400}, {375, 37}}));
    pc->setNumberOfPages(3);
    driver().tapAt({300, 418});
    EXPECT_EQ(pc->currentPage(), 1);
    driver().tapAt({300, 418});
    driver().tapAt({300, 418});
    EXPECT_EQ(pc->currentPage(), 2);
    driver().tapAt({10, 418});
    EXPECT_EQ(pc->currentPage(), 1);
    pc->hidesForSinglePage = true;
    pc->setNumberOfPages(1);
    EXPECT_TRUE(pc->isHidden());
}

TEST_F(UIControlsTest, ProgressAndActivityIndicatorKeepTheirState) {
    auto p = std::make_shared<UIProgressView>();
    p->setProgress(1.7f);
    EXPECT_FLOAT_EQ(p->progress(), 1);
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

struct Wheels : UIPickerViewDataSource, UIPickerViewDelegate {
    std::vector<std::vector<std::string>> rows{{"北京", "上海", "广州"}, {"一", "二"}};
    std::vector<std::pair<NSInteger, NSInteger>> picked;
    NSInteger numberOfComponentsInPickerView(UIPickerView&) override { return NSInteger(rows.size()); }
    NSInteger pickerViewNumberOfRowsInComponent(UIPickerView&, NSInteger c) override { return NSInteger(rows[std::size_t(c)].size()); }
    std::optional<std::string> pickerViewTitleForRow(UIPickerView&, NSInteger r, NSInteger c) override { return rows[std::size_t(c)][std::size_t(r)]; }
    void pickerViewDidSelectRow(UIPickerView&, NSInteger r, NSInteger c) override { picked.push_back({r, c}); }
};

TEST_F(UIControlsTest, PickerSelectsRowsAndTellsTheDelegateOfUserSpins) {
    auto w = std::make_shared<Wheels>();
    auto picker = add(std::make_shared<UIPickerView>(CGRect{{0, 400}, {375, 216}}));
    picker->dataSource = w;
    picker->delegate = w;
    picker->reloadAllComponents();
    picker->selectRow(2, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(w->picked.empty());
    picker->userSelectRow(9, 1);   // past the end: settles on the last row
    EXPECT_EQ(w->picked, (std::vector<std::pair<NSInteger, NSInteger>>{{1, 1}}));
    w->rows[0] = {"深圳"};
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    window->layoutIfNeeded();
    EXPECT_NE(driver().findText("深圳"), nullptr);
}

TEST_F(UIControlsTest, DatePickerKeepsWithinItsBoundsAndRoundsUserChanges) {
    auto dp = std::make_shared<UIDatePicker>();
    EXPECT_EQ(dp->date(), Clock::now());   // a new picker shows the present moment
    dp->timeZone = "Asia/Shanghai";
    dp->minimumDate = 1'000'000;
    dp->maximumDate = 2'000'000;
    int changes = 0;
    dp->addAction([&] { ++changes; }, UIControlEventValueChanged);
    dp->setDate(5);
    EXPECT_EQ(dp->date(), 1'000'000);
    EXPECT_EQ(changes, 0);
    dp->minuteInterval = 5;
    dp->userSetDate(1'500'123);
    EXPECT_EQ(dp->date(), 1'500'000);   // down to the 5-minute step
    EXPECT_EQ(changes, 1);
    dp->userSetDate(9'000'000);
    EXPECT_EQ(dp->date(), 2'000'000);
}

TEST_F(UIControlsTest, DatePickerWheelsShowTheDateInItsLocaleAndZone) {
    // 2001-09-14 23:30 UTC is the 15th, 07:30 in Shanghai.
    const Date when = 1'000'510'200;
    struct Case {
        UIDatePickerMode mode;
        std::string locale, zone;
        std::vector<std::string> middle, around;   // the middle rows, and rows shown above or below them
    } cases[] = {
        {UIDatePickerMode::Date, "zh_CN", "Asia/Shanghai", {"2001年", "9月", "15日"}, {"1999年", "2003年", "7月", "11月", "13日", "17日"}},
        {UIDatePickerMode::Date, "zh_CN", "UTC", {"2001年", "9月", "14日"}, {"12日", "16日"}},
        {UIDatePickerMode::Date, "en_US", "UTC", {"September", "14", "2001"}, {"July", "November"}},
        {UIDatePickerMode::Time, "zh_CN", "Asia/Shanghai", {"7", "30"}, {"5", "9", "28", "32"}},
        {UIDatePickerMode::DateAndTime, "zh_CN", "Asia/Shanghai", {"9月15日 周六", "7", "30"}, {"9月13日 周四", "9月17日 周一"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle.front());
        auto dp = add(std::make_shared<UIDatePicker>(CGRect{{0, 400}, {375, 216}}));
        dp->datePickerMode = c.mode;
        dp->locale = c.locale;
        dp->timeZone = c.zone;
        dp->setDate(when);
        window->layoutIfNeeded();
        EXPECT_EQ(dp->selectedTitles(), c.middle);
        for (const auto& text : c.middle) EXPECT_NE(driver().findText(text), nullptr) << text;
        for (const auto& text : c.around) EXPECT_NE(driver().findText(text), nullptr) << text;
        dp->removeFromSuperview();
    }
    // The last day of a month rolls over to the first below it; a spin redraws the wheels.
    auto dp = add(std::make_shared<UIDatePicker>(CGRect{{0, 400}, {375, 216}}));
    dp->datePickerMode = UIDatePickerMode::Date;
    dp->locale = "zh_CN";
    dp->timeZone = "UTC";
    dp->setDate(983'318'400);   // 2001-02-28
    window->layoutIfNeeded();
    EXPECT_NE(driver().findText("1日"), nullptr);
    EXPECT_EQ(driver().findText("29日"), nullptr);
    dp->userSetDate(1'000'425'600);   // 2001-09-14
    window->layoutIfNeeded();
    EXPECT_EQ(dp->selectedTitles(), (std::vector<std::string>{"2001年", "9月", "14日"}));
    EXPECT_EQ(driver().findText("2月"), nullptr);
}

TEST_F(UIControlsTest, SearchBarReportsTypingSearchAndCancel) {
    struct Log : UISearchBarDelegate {
        std::vector<std::string> log;
        void searchBarTextDidChange(UISearchBar&, const std::string& t) override { log.push_back("text " + t); }
        void searchBarSearchButtonClicked(UISearchBar& b) override { log.push_back("search " + b.text()); }
        void searchBarCancelButtonClicked(UISearchBar&) override { log.push_back("cancel"); }
        bool searchBarShouldChangeTextInRange(UISearchBar&, NSRange, const std::string& t) override { return t != "!"; }
    };
    auto log = std::make_shared<Log>();
    auto bar = add(std::make_shared<UISearchBar>(CGRect{{0, 64}, {375, 44}}));
    bar->setPlaceholder("搜索");
    bar->delegate = log;
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    driver().type(bar->searchField(), "go!");
    driver().pressReturn(bar->searchField());
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(log->log, (std::vector<std::string>{"text g", "text go", "search go", "cancel"}));
}

TEST_F(UIControlsTest, SearchFieldTextFitsItsBoxInBarsOfEveryHeight) {
    // The bars the app makes are 44, 40 and 30 points high.
    for (CGFloat height : {44.0, 40.0, 30.0}) {
        SCOPED_TRACE(height);
        auto bar = add(std::make_shared<UISearchBar>(CGRect{{0, 64}, {375, height}}));
        bar->setText("小明");
        window->layoutIfNeeded();
        auto field = bar->searchField();
        const CGRect box = field->frame();
        EXPECT_EQ(box.size.height, std::min<CGFloat>(28, height));
        EXPECT_EQ(box.origin.y, (height - box.size.height) / 2);
        EXPECT_EQ(field->font()->pointSize(), 14);
        EXPECT_LE(field->font()->lineHeight(), box.size.height);
        bar->removeFromSuperview();
    }
}

TEST_F(UIControlsTest, ABorderedSearchBarShowsOneFrameRoundItsFieldAndTheMagnifier) {
    // The way screens frame a search bar: the bar's background taken away (the first subview of
    // its first subview that has any), a thin grey rounded border on the bar itself.
    vc->view()->setBackgroundColor(UIColor::whiteColor());
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto bar = std::make_shared<UISearchBar>(CGRect{{20, 120}, {width - 40, 30}});
        bar->setPlaceholder("搜索视频或专辑");
        bar->setBackgroundColor(UIColor::whiteColor());
        for (const auto& sub : bar->subviews())
            if (!sub->subviews().empty()) {
                sub->subviews().front()->removeFromSuperview();
                break;
            }
        bar->layer().borderWidth = 0.5;
        bar->layer().borderColor = UIColor::grayColor();
        bar->layer().cornerRadius = 5;
        bar->layer().setMasksToBounds(true);
        add(bar);
        auto field = bar->searchField();
        ASSERT_EQ(field->window(), window) << "the field stays when the background goes";
        screenshot(width == 375 ? "search_bar_framed" : "search_bar_framed_320");
        auto shot = snapshot();
        ASSERT_NE(shot, nullptr);
        const CGFloat scale = shot->scale();
        auto level = [&](CGFloat x, CGFloat y) {   // how dark the pixel at a window point is, 0 = white
            auto p = shot->CGImage()->pixelAt(int(std::floor(x * scale)), int(std::floor(y * scale)));
            return 255 - std::min({p.r, p.g, p.b});
        };
        // Lines crossed from outside the bar to the middle of the field, across and down.
        auto linesCrossed = [&](CGPoint from, CGPoint step, int count) {
            int lines = 0;
            bool onLine = false;
            for (int i = 0; i < count; ++i) {
                const bool dark = level(from.x + step.x * i / scale, from.y + step.y * i / scale) > 24;
                if (dark && !onLine) ++lines;
                onLine = dark;
            }
            return lines;
        };
        const CGRect box = field->convertRect(field->bounds(), nullptr);
        const CGFloat midY = CGRectGetMidY(box);
        EXPECT_EQ(linesCrossed({16, midY}, {1, 0}, int((box.origin.x + 5 - 16) * scale)), 1) << "across";
        EXPECT_EQ(linesCrossed({CGRectGetMidX(box), 116}, {0, 1}, int((box.origin.y + 3 - 116) * scale)), 1) << "down";
        // The magnifier stands before the text, which starts past it.
        int glass = 0;
        for (CGFloat x = box.origin.x + 5; x < box.origin.x + 22; x += 1 / scale)
            for (CGFloat y = midY - 7; y < midY + 7; y += 1 / scale) glass += level(x, y) > 60;
        EXPECT_GT(glass, 20);
        const CGRect text = field->textRectForBounds(field->bounds());
        EXPECT_GE(text.origin.x, 24);
        for (CGFloat y = midY - 8; y < midY + 8; y += 1 / scale)
            EXPECT_LE(level(box.origin.x + 23, y), 24) << "between the magnifier and the text at " << y;
        bar->removeFromSuperview();
    }
}

TEST_F(UIControlsTest, ASearchBarDrawsItsBackgroundBehindAPlainField) {
    struct Case {
        const char* what;
        UISearchBarStyle style;
        std::optional<UIColor> tint;
        bool picture;
        CGImage::RGBA bar;     // at the bar's corner
        CGImage::RGBA field;   // just inside the field's left edge
    };
    const Case cases[] = {
        {"the phone's grey", UISearchBarStyle::Default, std::nullopt, false, {201, 201, 207, 255}, {255, 255, 255, 255}},
        {"a tint", UISearchBarStyle::Default, UIColor::colorWithRed(0, 0, 1, 1), false, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"a picture", UISearchBarStyle::Default, UIColor::colorWithRed(0, 0, 1, 1), true, {0, 255, 0, 255}, {255, 255, 255, 255}},
        {"minimal: no bar, a light grey field", UISearchBarStyle::Minimal, std::nullopt, false, {255, 255, 255, 255}, {241, 241, 242, 255}},
    };
    vc->view()->setBackgroundColor(UIColor::whiteColor());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = std::make_shared<UISearchBar>(CGRect{{0, 100}, {375, 44}});
        bar->searchBarStyle = c.style;
        bar->barTintColor = c.tint;
        if (c.picture) bar->backgroundImage = ImageOps::imageWithColor(UIColor::greenColor(), {1, 1});
        bar->setPlaceholder("搜索");
        add(bar);
        auto shot = snapshot();
        ASSERT_NE(shot, nullptr);
        const CGFloat scale = shot->scale();
        const CGRect box = bar->searchField()->convertRect(bar->searchField()->bounds(), nullptr);
        auto at = [&](CGFloat x, CGFloat y) { return shot->CGImage()->pixelAt(int(x * scale), int(y * scale)); };
        auto near = [](CGImage::RGBA a, CGImage::RGBA b) {
            return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
        };
        const auto corner = at(2, 102), inside = at(box.origin.x + 1, CGRectGetMidY(box));
        EXPECT_TRUE(near(corner, c.bar)) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
        EXPECT_TRUE(near(inside, c.field)) << int(inside.r) << "," << int(inside.g) << "," << int(inside.b);
        bar->removeFromSuperview();
    }
}

TEST_F(UIControlsTest, ToolbarSpreadsItemsAroundFlexibleSpace) {
    int taps = 0;
    auto toolbar = add(std::make_shared<UIToolbar>(CGRect{{0, 600}, {375, 44}}));
    auto done = std::make_shared<UIBarButtonItem>("完成", UIBarButtonItemStyle::Done, TargetAction::block([&] { ++taps; }));
    toolbar->setItems({std::make_shared<UIBarButtonItem>("取消", UIBarButtonItemStyle::Plain), UIBarButtonItem::flexibleSpace(), done});
    window->layoutIfNeeded();
    auto doneView = driver().findText("完成");
    ASSERT_TRUE(doneView);
    EXPECT_NEAR(CGRectGetMaxX(doneView->frame()), 375 - 16, 1e-9);   // the phone's edge margin
    ASSERT_TRUE(driver().tap(doneView));
    EXPECT_EQ(taps, 1);
}

// A text field among a toolbar's items (a chat's input bar) keeps the keyboard and what was typed
// when the bar lays out again (a push ending, the bar growing with the text), and an item taken
// off the bar leaves it.
TEST_F(UIControlsTest, ToolbarLayoutKeepsTheFocusedFieldAmongItsItems) {
    auto toolbar = add(std::make_shared<UIToolbar>(CGRect{{0, 600}, {375, 44}}));
    auto field = std::make_shared<UITextField>(CGRect{{0, 0}, {200, 30}});
    auto fieldItem = std::make_shared<UIBarButtonItem>(field);
    auto send = std::make_shared<UIBarButtonItem>("发送", UIBarButtonItemStyle::Done);
    toolbar->setItems({fieldItem, UIBarButtonItem::flexibleSpace(), send});
    window->layoutIfNeeded();
    ASSERT_EQ(driver().type(field, "Hi"), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        toolbar->setFrame({{0, 560}, {375, 84 + 10.0 * pass}});
        toolbar->setNeedsLayout();
        window->layoutIfNeeded();
        EXPECT_TRUE(field->isFirstResponder());
    }
    EXPECT_EQ(driver().type(field, " Lucy"), 5u);
    EXPECT_EQ(field->text(), "Hi Lucy");
    EXPECT_EQ(field->superview(), toolbar);
    toolbar->setItems({send});
    window->layoutIfNeeded();
    EXPECT_FALSE(field->superview());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(driver().findText("发送"));
}

}  // namespace
