// The tiles of the module pages: count texts, the pressed veil, and the best-show tile's
// badges and author strip.
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

std::shared_ptr<QMHomeShowRecommendModel> homeCellsWork(const std::string& json) {
    return QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(Json::parse(json));
}

TEST(HomeContentCells, CountsAreAbbreviatedInTenThousandsAndHundredMillions) {
    const std::pair<long, const char*> cases[] = {
        {0, "0"},           {9999, "9999"},          {10000, "10000"},      {10001, "1.00万"},
        {12345, "1.23万"},  {99999999, "10000.00万"}, {100000000, "1.00亿"}, {123456789, "1.23亿"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(QMHomeBaseCollectionViewCell::displayStringForNumber(count), text) << count;
    }
}

TEST_F(ScreenTest, PressingATileVeilsExactlyItsCoverOnce) {
    auto cell = QMHomeBaseCollectionViewCell::create();
    HomeTestSupport::host(top(), cell, {0, 100, 186, 143.8125});
    cell->updateCellInfo(nullptr);   // the base shows nothing and changes nothing
    EXPECT_EQ(cell->titleLabel->text(), "");

    cell->setHighlighted(true);
    auto veil = cell->coverHighlightLayer;
    ASSERT_TRUE(veil);
    EXPECT_FALSE(veil->isHidden());
    EXPECT_FLOAT_EQ(veil->opacity(), 0.4f);
    EXPECT_EQ(veil->frame(), (CGRect{0, 0, 186, 186 * 0.53125}));
    cell->setHighlighted(false);
    EXPECT_TRUE(veil->isHidden());
    cell->setHighlighted(true);
    EXPECT_EQ(cell->coverHighlightLayer, veil);
}

TEST_F(ScreenTest, BestShowTileShowsBadgesAndReportsTheAuthorStrip) {
    const std::string cover = HomeTestSupport::servePicture(api(), "/img/cover.png", UIColor::colorWithRed(0.2, 0.5, 0.8, 1));
    auto cell = QMHomeBestShowCollectionViewCell::create();
    HomeTestSupport::host(top(), cell, {0, 80, 186, 154.34375});

    struct Case {
        const char* json;
        const char* badge;   // image of the badge, "" when hidden
        bool vip;
    } cases[] = {
        {R"({"dav":"认证","is_talent":0,"show_vip":1})", "my_icon_authenticate_mid", true},
        {R"({"is_talent":2})", "my_icon_master_mid", false},
        {R"({"is_talent":1,"show_vip":0})", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        cell->updateCellInfo(homeCellsWork(c.json));
        EXPECT_EQ(cell->talentIconImageView->isHidden(), std::string(c.badge).empty());
        if (*c.badge) { EXPECT_EQ(cell->talentIconImageView->image()->name(), c.badge); }
        EXPECT_EQ(cell->vipLabel->isHidden(), !c.vip);
    }

    // Another class of item leaves the tile as it was.
    auto shown = cell->model;
    cell->updateCellInfo(std::make_shared<QMBaseModel>());
    EXPECT_EQ(cell->model, shown);

    auto work = homeCellsWork(R"({"id":"8","uid":"77","nickname":"Lily","course_title":"Frozen","supports":12345,
                                 "is_talent":2,"show_vip":1,"pic":")" + cover + R"("})");
    cell->updateCellInfo(work);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->titleLabel->text(), "Frozen");
    EXPECT_EQ(cell->nicknameLabel->text(), "Lily");
    EXPECT_EQ(cell->numLabel->text(), "1.23万");

    // Without a block a tap on the strip does nothing; with one it reports the work and module.
    EXPECT_TRUE(driver().tap(cell->touchAvatarMaskView));
    std::shared_ptr<QMHomeShowRecommendModel> tapped;
    std::string tappedModule;
    cell->setModule("best_show");
    cell->touchAvatarBlock = [&](const std::shared_ptr<QMHomeShowRecommendModel>& w, const std::string& module) {
        tapped = w;
        tappedModule = module;
    };
    EXPECT_TRUE(driver().tap(cell->touchAvatarMaskView));
    EXPECT_EQ(tapped, work);
    EXPECT_EQ(tappedModule, "best_show");

    runUntil([&] { return cell->iconImageView->image() && cell->iconImageView->image()->name().empty(); });
    EXPECT_FALSE(screenshot("home-best-show-tile").empty());
}

}  // namespace
