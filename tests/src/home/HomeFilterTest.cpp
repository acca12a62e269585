// The module filter against the fake API server: the loaded level and modules, a level tap
// saving at once with the modules as indented JSON text, edit mode moving modules, fixed
// modules, a long-press drag reordering, closing that tells the container, and a failed load
// after which nothing is saved.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/QMNavigationController.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/filter/QMHomeFilterViewController.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json filterModule(const std::string& id, long isEdit) {
    return {{"id", id}, {"module", "m" + id}, {"title", "模块" + id}, {"icon", "icon_" + id}, {"is_edit", isEdit}};
}

Json filterSetting(long level) {
    return {{"current_level", level},
            {"use_modules", {filterModule("A", 1), filterModule("B", 0), filterModule("C", 1)}},
            {"other_modules", {filterModule("D", 1)}}};
}

// The container's part: presents the filter in a navigation controller and counts the news.
class FilterHost : public UIViewController, public QMHomeFilterViewControllerDelegate {
public:
    int changes = 0;
    void filterViewControllerDidChangeSetting(QMHomeFilterViewController&) override { ++changes; }
};

class HomeFilterTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        allowMissingImages();   // the modules' icons below are made-up names
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        api().onEnvelope(QMHomeEndpoints::homeFilterSave, 1, "ok", nullptr);
    }
    std::shared_ptr<QMHomeFilterViewController> openFilter(bool loads = true) {
        host = push<FilterHost>();
        auto filter = std::make_shared<QMHomeFilterViewController>();
        filter->setTitle("筛选");
        filter->setDelegate(host);
        const auto before = api().count(QMHomeEndpoints::homeFilter);
        host->presentViewController(QMNavigationController::create(filter), false);
        driver().runUntilIdle();
        EXPECT_TRUE(waitForRequest("home_filter", before + 1));
        if (loads) EXPECT_TRUE(runUntil([&] { return filter->hasLoadedSetting; }));
        else EXPECT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
        driver().runUntilIdle();
        filter->collectionView->layoutIfNeeded();
        return filter;
    }
    std::shared_ptr<QMHomeFilterCollectionViewCell> cell(const std::shared_ptr<QMHomeFilterViewController>& f, NSInteger item, NSInteger section) {
        f->collectionView->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMHomeFilterCollectionViewCell>(f->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, section)));
    }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<QMHomeModuleCategoryModel>>& modules) {
        std::vector<std::string> out;
        for (const auto& m : modules) out.push_back(m->identifier);
        return out;
    }
    // The ids of a saved "use_modules" text, which must be indented JSON text.
    static std::vector<std::string> savedIds(const RecordedRequest& save) {
        const std::string text = save.param("use_modules");
        EXPECT_NE(text.find("\n  {"), std::string::npos) << text;
        std::vector<std::string> out;
        auto parsed = parseJSON(text);
        EXPECT_TRUE(parsed && parsed->is_array());
        if (parsed)
            for (const auto& m : *parsed) out.push_back(m.value("id", ""));
        return out;
    }
    static CGPoint centreOf(const std::shared_ptr<UIView>& view) {
        const CGRect r = view->convertRect(view->bounds(), nullptr);
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
        return out;
    }
    void close(const std::shared_ptr<QMHomeFilterViewController>& f) {
        ASSERT_TRUE(driver().tap(f->cancelButton));
        driver().advance(1);
        driver().runUntilIdle();
    }
    std::shared_ptr<FilterHost> host;
};

TEST_F(HomeFilterTest, ALevelTapSavesAtOnceWithTheModulesAsIndentedText) {
    api().onEnvelope(QMHomeEndpoints::homeFilter, 1, "ok", filterSetting(2));
    auto filter = openFilter();
    EXPECT_EQ(filter->levelItems.size(), 6u);
    EXPECT_EQ(filter->levelSelectedIndexPath, NSIndexPath::indexPathForItem(2, 0));
    EXPECT_EQ(ids(filter->myModulesItems), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ids(filter->addModulesItems), (std::vector<std::string>{"D"}));
    EXPECT_TRUE(cell(filter, 0, 1)->addImageView->isHidden());   // no badges while viewing
    screenshot("module_filter_viewing");

    ASSERT_TRUE(driver().tap(cell(filter, 4, 0)));
    ASSERT_TRUE(waitForRequest("home_filterSave"));
    const auto save = api().last(QMHomeEndpoints::homeFilterSave);
    EXPECT_EQ(save.method, "POST");
    EXPECT_EQ(save.param("current_level"), "4");
    EXPECT_EQ(savedIds(save), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(parseJSON(save.param("use_modules"))->at(1), filterModule("B", 0));
    ASSERT_TRUE(runUntil([&] { return driver().findText("保存成功") != nullptr; }));
    EXPECT_EQ(events(), std::vector<std::string>{"home_filter_high"});
    EXPECT_EQ(filter->levelSelectedIndexPath, NSIndexPath::indexPathForItem(4, 0));
    // The current level again saves nothing.
    driver().advance(2.5);
    ASSERT_TRUE(driver().tap(cell(filter, 4, 0)));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMHomeEndpoints::homeFilterSave), 1u);
    close(filter);
    EXPECT_EQ(host->changes, 1);
}

TEST_F(HomeFilterTest, AnOutOfRangeLevelLeavesTheFirstCurrent) {
    for (const long level : {0L, -1L, 6L, 5L}) {
        SCOPED_TRACE(level);
        api().onEnvelope(QMHomeEndpoints::homeFilter, 1, "ok", filterSetting(level));
        auto filter = openFilter();
        EXPECT_EQ(filter->levelSelectedIndexPath.item(), level == 5 ? 5 : 0);
        close(filter);
        EXPECT_EQ(host->changes, 0);   // nothing changed: the container is not told
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }
}

TEST_F(HomeFilterTest, EditModeMovesModulesKeepsFixedOnesAndDoneSavesChanges) {
    api().onEnvelope(QMHomeEndpoints::homeFilter, 1, "ok", filterSetting(1));
    auto filter = openFilter();
    // Done without a change sends nothing.
    ASSERT_TRUE(driver().tap(filter->editButton));
    EXPECT_EQ(filter->editButton->currentTitle(), "完成");
    ASSERT_TRUE(driver().tap(filter->editButton));
    EXPECT_EQ(filter->editButton->currentTitle(), "管理");
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMHomeEndpoints::homeFilterSave), 0u);

    ASSERT_TRUE(driver().tap(filter->editButton));
    EXPECT_FALSE(cell(filter, 0, 1)->addImageView->isHidden());
    EXPECT_TRUE(cell(filter, 1, 1)->addImageView->isHidden());   // the fixed module has no badge
    EXPECT_FALSE(cell(filter, 0, 2)->addImageView->isHidden());
    ASSERT_TRUE(driver().tap(cell(filter, 1, 1)));                // a fixed module stays
    EXPECT_EQ(ids(filter->myModulesItems), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(driver().tap(cell(filter, 0, 1)));                // A goes last among the addable
    EXPECT_EQ(ids(filter->addModulesItems), (std::vector<std::string>{"D", "A"}));
    ASSERT_TRUE(driver().tap(cell(filter, 0, 2)));                // D goes last among mine
    EXPECT_EQ(ids(filter->myModulesItems), (std::vector<std::string>{"B", "C", "D"}));
    driver().advance(1);
    filter->collectionView->reloadData();
    auto moved = cell(filter, 2, 1);
    EXPECT_EQ(moved->addImageView->image()->name(), "home_icon_reduce");
    screenshot("module_filter_editing");
    ASSERT_TRUE(driver().tap(filter->editButton));
    ASSERT_TRUE(waitForRequest("home_filterSave"));
    EXPECT_EQ(savedIds(api().last(QMHomeEndpoints::homeFilterSave)), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(api().last(QMHomeEndpoints::homeFilterSave).param("current_level"), "1");
    EXPECT_EQ(events(), (std::vector<std::string>{"home_filter_edit", "home_filter_finish", "home_filter_edit", "home_filter_finish"}));
    driver().advance(2.5);
    close(filter);
    EXPECT_EQ(host->changes, 1);
}

TEST_F(HomeFilterTest, ALongPressDragReordersMovableModulesAndClosingTellsTheContainer) {
    api().onEnvelope(QMHomeEndpoints::homeFilter, 1, "ok", filterSetting(1));
    auto filter = openFilter();
    const CGPoint c = centreOf(cell(filter, 2, 1));
    const CGPoint b = centreOf(cell(filter, 1, 1));
    const CGPoint a = centreOf(cell(filter, 0, 1));
    driver().dragAlong({c, c, c, c, b, a, a}, 0.1);
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_TRUE(filter->isEditing);   // picking a module up starts editing
    EXPECT_EQ(filter->editButton->currentTitle(), "完成");
    EXPECT_EQ(ids(filter->myModulesItems), (std::vector<std::string>{"C", "A", "B"}));
    // A fixed module cannot be picked up.
    const CGPoint fixed = centreOf(cell(filter, 2, 1));
    driver().dragAlong({fixed, fixed, fixed, fixed, a}, 0.1);
    driver().advance(1);
    EXPECT_EQ(ids(filter->myModulesItems), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_TRUE(events().empty());   // editing started by a drag sends no event
    // Closing saves nothing, yet the container reloads.
    close(filter);
    EXPECT_EQ(api().count(QMHomeEndpoints::homeFilterSave), 0u);
    EXPECT_EQ(host->changes, 1);
}

struct FailedLoadCase {
    const char* name;
    std::function<void(FakeApiServer&)> serve;
};

TEST_F(HomeFilterTest, AfterAFailedLoadALevelTapSavesNothingAndSaveFailuresAreHinted) {
    const std::vector<FailedLoadCase> cases = {
        {"refused", [](FakeApiServer& s) { s.onEnvelope("home_filter", 0, "no", nullptr); }},
        {"no data", [](FakeApiServer& s) { s.onEnvelope("home_filter", 1, "ok", nullptr); }},
        {"failed", [](FakeApiServer& s) { s.fail("home_filter", 500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve(api());
        auto filter = openFilter(false);
        EXPECT_EQ(filter->levelItems.size(), 6u);
        EXPECT_TRUE(filter->myModulesItems.empty());
        driver().advance(2.5);
        ASSERT_TRUE(driver().tap(cell(filter, 3, 0)));
        driver().runUntilIdle();
        EXPECT_TRUE(driver().findText("加载失败"));
        EXPECT_EQ(filter->levelSelectedIndexPath.item(), 0);
        EXPECT_EQ(api().count(QMHomeEndpoints::homeFilterSave), 0u);
        api().clearFaults(QMHomeEndpoints::homeFilter);
        driver().advance(2.5);
        close(filter);
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }

    // A refused save and a failed one say so.
    api().onEnvelope(QMHomeEndpoints::homeFilter, 1, "ok", filterSetting(1));
    auto filter = openFilter();
    api().onEnvelope(QMHomeEndpoints::homeFilterSave, 0, "no", nullptr);
    ASSERT_TRUE(driver().tap(cell(filter, 2, 0)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("保存失败") != nullptr; }));
    driver().advance(2.5);
    api().fail(QMHomeEndpoints::homeFilterSave, 500);
    ASSERT_TRUE(driver().tap(cell(filter, 3, 0)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    driver().advance(2.5);
    close(filter);
}

}  // namespace
