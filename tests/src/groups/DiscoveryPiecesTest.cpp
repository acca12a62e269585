// The discovery list pieces in a table as the discovery and search screens use them: the search
// box and category grid, a section header, and search results.
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "src/groups/discovery/QMDiscoverListPieces.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
// Row 0 of section 0: the search cell; section 1: a titled header and one result per group.
class DiscoveryPiecesHost : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::shared_ptr<QMTeamTypeModel>> types;
    Json results = Json::array();
    std::shared_ptr<UITableView> table;
    std::shared_ptr<QMDiscoverTeamSearchTableViewCell> searchCell;
    std::vector<std::string> events;

    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
        table->registerClass<QMDiscoverTeamSearchTableViewCell>(kQMDiscoverTeamSearchTableViewCellIdentifier);
        table->registerHeaderFooterClass(kQMDiscoverGroupHeaderViewIdentifier,
                                         [](const std::string& id) { return std::make_shared<QMDiscoverGroupHeaderView>(id); });
        table->setDataSourceAndDelegate(sharedAs<DiscoveryPiecesHost>());
        view()->addSubview(table);
    }
    NSInteger numberOfSectionsInTableView(UITableView&) override { return 2; }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger section) override {
        return section == 0 ? 1 : NSInteger(results.size());
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& ip) override {
        if (ip.section == 0) {
            searchCell = std::dynamic_pointer_cast<QMDiscoverTeamSearchTableViewCell>(
                t.dequeueReusableCellWithIdentifier(kQMDiscoverTeamSearchTableViewCellIdentifier, ip));
            searchCell->updateCellWithTypeArray(types);
            return searchCell;
        }
        auto cell = std::dynamic_pointer_cast<SearchCell>(t.dequeueReusableCellWithIdentifier("sc"));
        if (!cell) cell = std::make_shared<SearchCell>();
        cell->setDict(results[std::size_t(ip.row)]);
        cell->reloadData();
        return cell;
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return ip.section == 0 ? QMDiscoverTeamSearchTableViewCell::heightForTypeCount(types.size()) : 70;
    }
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& t, NSInteger section) override {
        if (section == 0) return nullptr;
        auto header = std::dynamic_pointer_cast<QMDiscoverGroupHeaderView>(
            t.dequeueReusableHeaderFooterViewWithIdentifier(kQMDiscoverGroupHeaderViewIdentifier));
        header->updateTitle("热门推荐");
        return header;
    }
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView&, NSInteger section) override {
        return section == 0 ? 0 : 50;
    }
};

std::vector<std::shared_ptr<QMTeamTypeModel>> piecesTypes(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) list.push_back({{"id", std::to_string(i)}, {"name", "类别" + std::to_string(i)}, {"path_img", ""}});
    return groupCategories(list);
}
}  // namespace

class DiscoveryPiecesTest : public GroupsTest {};

TEST_F(DiscoveryPiecesTest, SearchBoxCategoriesHeaderAndResults) {
    struct HeightCase { std::size_t count; CGFloat height; };
    for (const auto& c : {HeightCase{0, 65}, HeightCase{4, 145}, HeightCase{5, 225}}) {
        EXPECT_EQ(QMDiscoverTeamSearchTableViewCell::heightForTypeCount(c.count), c.height) << c.count;
    }
    auto host = std::make_shared<DiscoveryPiecesHost>();
    host->types = piecesTypes(5);
    host->results = Json::array({{{"name", "晨读小组"}, {"info", "每天读一篇"}, {"image", "not a url"}, {"cur_num", "7"},
                                  {"limit_num", 100}, {"weekliveness", "320"}},
                                 {{"name", "空的"}, {"info", ""}}});
    pushScreen(host);
    driver().advance(1);
    ASSERT_TRUE(host->searchCell);

    // No blocks yet: taps do nothing.
    ASSERT_TRUE(driver().tapText("类别1"));
    ASSERT_TRUE(driver().tap(driver().find(QMDiscoverTeamSearchCellIds::searchField, host->searchCell)));

    host->searchCell->selectTypeBlock = [&](const std::shared_ptr<QMTeamTypeModel>& type, NSInteger index) {
        host->events.push_back(type->name + "@" + std::to_string(index));
    };
    host->searchCell->searchViewBlock = [&] { host->events.push_back("search"); };
    ASSERT_TRUE(driver().tapText("类别5"));
    ASSERT_TRUE(driver().tapText("搜索小组号或小组名称"));
    EXPECT_EQ(host->events, (std::vector<std::string>{"类别5@4", "search"}));

    EXPECT_TRUE(driver().findText("热门推荐"));
    EXPECT_TRUE(driver().findText("7/100"));
    EXPECT_TRUE(driver().findText("320"));
    EXPECT_TRUE(driver().findText("0/0"));   // no counts: 0/0
    EXPECT_TRUE(driver().findText("0"));     // no weekly activity
    screenshot("group_discovery_pieces");
    host->searchCell.reset();
}
