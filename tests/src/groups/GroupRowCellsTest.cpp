// The shared group row, the type grid row and the type and tag tiles, placed on a plain screen and
// tapped as a user would.
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/discovery/QMHotGroupTypeTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
std::vector<std::string> rowCellEvents() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
    return out;
}
}  // namespace

class GroupRowCellsTest : public GroupsTest {
protected:
    std::shared_ptr<UIView> host() {
        if (!screen_) {
            screen_ = std::make_shared<UIViewController>();
            pushScreen(screen_);
            driver().advance(1);
        }
        return screen_->view();
    }
    std::shared_ptr<UIViewController> screen_;
};

TEST_F(GroupRowCellsTest, ARecommendedRowHidesThePlaceAndMovesTheCover) {
    auto record = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson());
    auto fromRecord = std::make_shared<QMHotGroupTableViewCell>();
    fromRecord->setFrame(CGRectMake(0, 64, 375, 70));
    host()->addSubview(fromRecord);
    fromRecord->setModel(record);
    auto row = QMModelAdapter::modelOfClass<QMRecommondedGroupModel>(
        Json{{"id", "77"}, {"name", "夜读"}, {"info", "晚上读"}, {"cur_num", 9}, {"limit_num", 50}, {"weekliveness", 12}});
    auto fromRow = std::make_shared<QMHotGroupTableViewCell>();
    fromRow->setFrame(CGRectMake(0, 140, 375, 70));
    host()->addSubview(fromRow);
    fromRow->updateCellWithGroupModel(row);
    driver().runUntilIdle();

    EXPECT_EQ(fromRecord->model, record);
    EXPECT_FALSE(driver().find(QMHotGroupCellIds::weekRank, fromRecord)->isHidden());
    EXPECT_EQ(driver().find(QMHotGroupCellIds::cover, fromRecord)->frame().origin.x, 45);
    EXPECT_EQ(driver().find(QMHotGroupCellIds::title, fromRecord)->text(), "晨读小组");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::memberCount, fromRecord)->text(), "7/100");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::weekLiveness, fromRecord)->text(), "320");
    EXPECT_TRUE(driver().find(QMHotGroupCellIds::weekRank, fromRow)->isHidden());
    EXPECT_EQ(driver().find(QMHotGroupCellIds::cover, fromRow)->frame().origin.x, 15);
    EXPECT_EQ(driver().find(QMHotGroupCellIds::title, fromRow)->text(), "夜读");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::memberCount, fromRow)->text(), "9/50");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::weekLiveness, fromRow)->text(), "12");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::groupNumber, fromRow)->text().rfind(":77"), driver().find(QMHotGroupCellIds::groupNumber, fromRow)->text().size() - 3);
    // Neither group has a cover: the group placeholder shows.
    ASSERT_TRUE(driver().find(QMHotGroupCellIds::cover, fromRow)->image());
    EXPECT_EQ(driver().find(QMHotGroupCellIds::cover, fromRow)->image()->name(), "group_default_avatar");
    auto css = QMStyleSheet::currentStyleSheet();
    EXPECT_EQ(driver().find(QMHotGroupCellIds::weekLiveness, fromRow)->textColor(), css->color_1);
    EXPECT_EQ(driver().find(QMHotGroupCellIds::description, fromRow)->textColor(), css->color_4);
}

TEST_F(GroupRowCellsTest, TypeTilesAndTagChips) {
    auto type = QMModelAdapter::modelOfClass<QMTeamTypeModel>(Json{{"id", "3"}, {"name", "学校"}});
    auto tile = std::make_shared<QMTeamTypeCollectionViewCell>();
    tile->setModel(type);
    ASSERT_TRUE(driver().find(QMTeamTypeCellIds::picture, tile)->currentImage());
    EXPECT_EQ(driver().find(QMTeamTypeCellIds::picture, tile)->currentImage()->name(), "common_default_photo");
    EXPECT_EQ(driver().find(QMTeamTypeCellIds::name, tile)->text(), "学校");

    auto tag = QMModelAdapter::modelOfClass<QMTeamTagModel>(Json{{"id", "11"}, {"name", "初中"}});
    auto chip = std::make_shared<QMTeamTypeDetailCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case { bool selected; UIColor background; UIColor text; };
    for (const Case& c : {Case{true, css->color_1, UIColor::whiteColor()}, Case{false, UIColor::clearColor(), css->color_5}}) {
        tag->isSelected = c.selected;
        chip->setModel(tag);
        EXPECT_EQ(chip->contentView()->backgroundColor(), c.background) << c.selected;
        EXPECT_EQ(driver().find(QMTeamTypeDetailCellIds::name, chip)->textColor(), c.text) << c.selected;
        chip->setSelected(c.selected);
        EXPECT_EQ(chip->contentView()->backgroundColor(), c.background) << c.selected;
    }
}

TEST_F(GroupRowCellsTest, TheTypeGridRecordsTheKnownTypesAndHandsOnEveryType) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"上班族", "group_findgroup_worker"}, {"备考党", "group_findchgroup_exam"}, {"老外Brivo", "group_findgroup_oral"},
        {"啥都有", "group_findgroup_all"}, {"学校", ""}};
    Json types = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) types.push_back({{"id", std::to_string(i + 1)}, {"name", cases[i].first}});
    auto grid = std::make_shared<QMHotGroupTypeTableViewCell>();
    grid->setFrame(CGRectMake(0, 64, 375, 210));
    host()->addSubview(grid);
    std::vector<std::string> handed;
    grid->typeSelectBlock = [&](const std::shared_ptr<QMTeamTypeModel>& t) { handed.push_back(t->name); };
    grid->setTypesArray(groupCategories(types));
    driver().runUntilIdle();
    const CGFloat x = (375.0 - 200) / 5;
    EXPECT_EQ(driver().find(QMHotGroupTypeCellIds::types, grid)->frame().origin.x, x);
    for (const auto& [name, event] : cases) {
        const auto before = rowCellEvents().size();
        ASSERT_TRUE(driver().tapText(name)) << name;
        const auto all = rowCellEvents();
        const std::vector<std::string> events(all.begin() + long(before), all.end());
        EXPECT_EQ(events, event.empty() ? std::vector<std::string>{} : std::vector<std::string>{event}) << name;
    }
    EXPECT_EQ(handed.size(), cases.size());
    EXPECT_EQ(handed.back(), "学校");
}
