// The brand zone against the fake API server: its page data, class taps and their course
// lists, a locked class with its code and the check's replies, the carousel on the clock, the
// banner taps, the hotline dialled, the ranking switch, and the zone going away once popped.
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/ShimmeringView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/albums/NewMoreCourseViewController.h"
#include "src/albums/PelmoZoneCells.h"
#include "src/albums/PelmoZoneTopsViewController.h"
#include "src/albums/PelmoZoneViewController.h"
#include "src/net/QMAppSettings.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json sliders(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"pic", ""}, {"title", "横幅" + std::to_string(i)}, {"href", i == 1 ? "not a link" : "https://brand.example.com/b" + std::to_string(i)}});
    return list;
}

class BrandZoneTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
        logIn();
        OtherApps::reset();
        OtherApps::installHook();
    }
    void TearDown() override {
        StatusHUD::resetForTests();
        OtherApps::reset();
        ScreenTest::TearDown();
    }
    std::shared_ptr<PelmoZoneViewController> openZone(const Json& banners = sliders(6)) {
        const auto before = api().count("public_pelmo_index");
        api().onEnvelope("public_pelmo_index", 1, "ok", Json{{"sliders", banners}, {"classes", Json::array({1, 2})}});
        api().onEnvelope("basic_cates", 1, "ok", Json::array());
        auto zone = std::make_shared<PelmoZoneViewController>();
        pushScreen(zone);
        EXPECT_TRUE(waitForRequest("public_pelmo_index", before + 1));
        EXPECT_TRUE(runUntil([&] { return zone->_slidersArray().size() == banners.size() && !StatusHUD::isVisible(); }));
        driver().runUntilIdle();
        zone->_collectionView->layoutIfNeeded();
        return zone;
    }
    std::shared_ptr<BarnerCell> carousel(const std::shared_ptr<PelmoZoneViewController>& zone) {
        zone->_collectionView->layoutIfNeeded();
        return std::dynamic_pointer_cast<BarnerCell>(zone->_collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    }
    bool tapClass(const std::shared_ptr<PelmoZoneViewController>& zone, NSInteger row) {
        zone->_collectionView->layoutIfNeeded();
        auto cell = zone->_collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(row, 1));
        if (!cell) return false;
        // The last row lies half under the contact bar: a user taps its upper part.
        const CGPoint p = cell->convertPoint({cell->bounds().size.width / 2, 20}, nullptr);
        const auto hit = window->hitTest(p, nullptr);
        const bool tapped = hit && hit->isDescendantOfView(cell);
        if (tapped) driver().tapAt(p);
        driver().advance(0.1);
        return tapped;
    }
    struct LockedCase { long status; const char* msg; };
    void checkLockedClass(std::initializer_list<LockedCase> cases);
    std::shared_ptr<UIAlertView> alert() {
        auto alerts = UIAlertView::visibleAlertViews();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

TEST_F(BrandZoneTest, PageDataClassTapsAndTheirLists) {
    auto zone = openZone();
    EXPECT_EQ(zone->_classesArray().size(), 2u);
    EXPECT_EQ(zone->curentClassID, 1000);
    EXPECT_EQ(zone->segmentControl_->selectedSegmentIndex(), 0);
    EXPECT_EQ(zone->hotlineLabel->text(), QMAppSettings::text("pelmoHotline"));
    EXPECT_FALSE(zone->hotlineLabel->text().empty());
    screenshot("brand_zone");

    struct Case { NSInteger row; int classID; const char* name; };
    for (const auto& c : {Case{5, 7, "高级课程2.0"}, Case{6, 6, "影视课程 1.0"}, Case{0, 1, "晨读班"}}) {
        SCOPED_TRACE(c.name);
        api().onEnvelope("course_get_course_list", 1, "ok", Json::array());
        const auto before = api().count("course_get_course_list");
        ASSERT_TRUE(tapClass(zone, c.row));
        ASSERT_TRUE(waitForRequest("course_get_course_list", before + 1));
        const auto request = api().requests("course_get_course_list")[before];
        EXPECT_EQ(request.query("pelmo"), std::to_string(c.classID));
        EXPECT_EQ(request.query("rows"), "150");
        ASSERT_TRUE(runUntil([&] { return top<NewMoreCourseViewController>() != nullptr; }));
        auto list = top<NewMoreCourseViewController>();
        EXPECT_EQ(list->title(), c.name);
        EXPECT_EQ(list->pelmo_id, std::optional<std::string>(std::to_string(c.classID)));
        EXPECT_EQ(zone->curentClassID, c.classID);
        list.reset();
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        driver().runUntilIdle();
    }
}

void BrandZoneTest::checkLockedClass(std::initializer_list<LockedCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto zone = openZone();
        api().onEnvelope("course_get_course_list", 0, "本班级需要班级码", nullptr);
        ASSERT_TRUE(tapClass(zone, 3));
        ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }));
        EXPECT_EQ(alert()->title, "");
        EXPECT_EQ(alert()->message, "本班级需要班级码");
        EXPECT_EQ(alert()->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alert()->buttonTitleAtIndex(1), "确定");
        EXPECT_FALSE(top<NewMoreCourseViewController>());
        if (c.status == 0) screenshot("brand_zone_locked");

        api().on("course_check_code", FakeApiServer::envelope(c.status, c.msg));
        ASSERT_TRUE(zone->verifyCodeFeild);
        zone->verifyCodeFeild->setText("A1 23");
        const auto before = api().count("course_check_code");
        ASSERT_TRUE(driver().tapText("确定"));
        ASSERT_TRUE(waitForRequest("course_check_code", before + 1));
        const auto check = api().last("course_check_code");
        EXPECT_EQ(check.query("class_id"), "4");
        EXPECT_EQ(check.query("pelmo"), "4");
        EXPECT_EQ(check.query("code"), "A1 23");
        ASSERT_TRUE(runUntil([&] { return api().waitingTotal() == 0; }));
        driver().advance(0.5);
        driver().runUntilIdle();
        if (c.status == 0) {
            ASSERT_TRUE(alert());
            EXPECT_EQ(alert()->title, "提示");
            EXPECT_EQ(alert()->message, "班级码不对");
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), "确定");
            ASSERT_TRUE(driver().tapText("确定"));
        } else if (c.status == -1) {
            EXPECT_EQ(StatusHUD::sharedView()->style(), StatusHUDStyle::Error);
            EXPECT_EQ(StatusHUD::sharedView()->status(), "班级码已过期");
        } else if (c.status == 1) {
            ASSERT_TRUE(alert());
            EXPECT_EQ(alert()->message, "恭喜，您已验证成功，可以直接进入学习了");
            api().onEnvelope("course_get_course_list", 1, "ok", Json::array());
            ASSERT_TRUE(driver().tapText("进入"));
            ASSERT_TRUE(runUntil([&] { return top<NewMoreCourseViewController>() != nullptr; }));
            EXPECT_EQ(top<NewMoreCourseViewController>()->title(), "课程");
            EXPECT_EQ(api().last("course_get_course_list").query("pelmo"), "4");
            navigation()->popViewControllerAnimated(false);
        } else {
            EXPECT_FALSE(alert());
            EXPECT_FALSE(StatusHUD::isVisible());
        }
        driver().dismissKeyboard();
        driver().advance(6);
        zone.reset();
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
}

// The check's replies as one table, a zone for each.
TEST_F(BrandZoneTest, ALockedClassTakesItsCodeAndTheCheckRepliesAsOneTable) {
    checkLockedClass({{0, "班级码不对"}, {-1, "班级码已过期"}, {1, ""}, {5, "?"}});
}

TEST_F(BrandZoneTest, TheCarouselAdvancesOnTheClockAndLoops) {
    auto zone = openZone();
    auto banner = carousel(zone);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->pageControl->numberOfPages(), 5);   // six banners, five pages
    // A new carousel first advances 5 s after it was made.
    auto fresh = BarnerCell::create({0, 0, 375, 150});
    fresh->barnerDataArray = sliders(5);
    window->addSubview(fresh);
    fresh->layoutSubviews();
    EXPECT_EQ(fresh->currentPage(), 1);
    driver().advance(4.9);
    EXPECT_EQ(fresh->currentPage(), 1);
    driver().advance(0.2);
    driver().advance(0.5);   // the scroll animation ends
    EXPECT_EQ(fresh->currentPage(), 2);
    EXPECT_EQ(fresh->pageControl->currentPage(), 1);
    // Then 3 s after each scroll ended (the scroll took 0.3 s).
    driver().advance(2.6);
    EXPECT_EQ(fresh->currentPage(), 2);
    driver().advance(0.2);
    driver().advance(0.5);
    EXPECT_EQ(fresh->currentPage(), 3);
    fresh->removeFromSuperview();
    EXPECT_FALSE(fresh->isTimerRunning());   // out of the window, the timer stops
    fresh.reset();

    // From page 5 the carousel goes to page 6 and jumps to page 1 with the first dot.
    banner->scrollView->setContentOffset({banner->bounds().size.width * 5, 0});
    banner->scrollViewDidEndDecelerating(*banner->scrollView);
    EXPECT_EQ(banner->pageControl->currentPage(), 4);
    driver().advance(3.5);
    EXPECT_EQ(banner->currentPage(), 1);
    EXPECT_EQ(banner->pageControl->currentPage(), 0);
    // Dragged back from page 1 to page 0, it lands on page 5 with the fifth dot.
    banner->scrollView->setContentOffset({0, 0});
    banner->scrollViewDidEndDecelerating(*banner->scrollView);
    EXPECT_EQ(banner->currentPage(), 5);
    EXPECT_EQ(banner->pageControl->currentPage(), 4);
    EXPECT_TRUE(banner->isTimerRunning());

    // Banner taps: a link opens it outside, anything else the brand's web site; an index
    // without a banner does nothing.
    zone->barnerDidSelectItemAtIndex(0);
    zone->barnerDidSelectItemAtIndex(1);
    zone->barnerDidSelectItemAtIndex(9);
    EXPECT_EQ(OtherApps::openedURLs(), (std::vector<std::string>{"https://brand.example.com/b0", QMAppSettings::text("pelmoWebSite")}));

    // Popped, the zone and its carousel go away although the timer was running.
    std::weak_ptr<BarnerCell> weakBanner = banner;
    banner.reset();
    expectReleasedAfterPop(zone);
    driver().advance(4);
    EXPECT_TRUE(weakBanner.expired());
}

TEST_F(BrandZoneTest, FewerThanFiveBannersShowNoPictures) {
    auto zone = openZone(sliders(3));
    auto banner = carousel(zone);
    ASSERT_TRUE(banner);
    for (const auto& page : banner->imageViews) EXPECT_FALSE(page->image());
}

TEST_F(BrandZoneTest, TheHotlineIsDialledAsDigitsAndTheSwitchLeadsToTheRanking) {
    auto zone = openZone();
    ASSERT_TRUE(driver().tap(zone->callButton));
    driver().runUntilIdle();
    EXPECT_EQ(OtherApps::openedURLs(), (std::vector<std::string>{"tel:" + PelmoZoneViewController::hotlineDigits()}));
    EXPECT_EQ(PelmoZoneViewController::hotlineDigits().find('-'), std::string::npos);

    api().onEnvelope("show_show_top", 1, "ok", Json::array());
    zone->segmentControl_->setSelectedSegmentIndex(1);
    zone->segmentControl_->sendActionsForControlEvents(UIControlEventValueChanged);
    driver().runUntilIdle();
    auto tops = top<PelmoZoneTopsViewController>();
    ASSERT_TRUE(tops);
    ASSERT_TRUE(waitForRequest("show_show_top"));
    tops->segmentControl_->setSelectedSegmentIndex(0);
    tops->segmentControl_->sendActionsForControlEvents(UIControlEventValueChanged);
    driver().runUntilIdle();
    tops.reset();
    EXPECT_EQ(top<PelmoZoneViewController>(), zone);
    EXPECT_EQ(zone->segmentControl_->selectedSegmentIndex(), 0);
}

}  // namespace

namespace {

TEST_F(BrandZoneTest, TheContactCellShimmersItsPictureAndFlashesOnATouch) {
    auto cell = ContactUsCell::create({0, 0, 375, 50});
    window->addSubview(cell);
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->shimmeringView);
    EXPECT_TRUE(cell->shimmeringView->isShimmering());
    ASSERT_TRUE(cell->backImageView);
    EXPECT_EQ(cell->backImageView->superview(), cell->contentView());
    EXPECT_EQ(cell->backImageView->frame(), (CGRect{0, 0, 320, 50}));
    ASSERT_TRUE(cell->backImageView->image());
    EXPECT_FALSE(cell->backImageView->image()->isBlank());
    ASSERT_TRUE(driver().tap(cell));
    driver().advance(0.1);
    EXPECT_EQ(cell->backgroundColor(), UIColor::whiteColor());
    cell->removeFromSuperview();
}

}  // namespace
