// The stretching table header under a pulling finger, and the settings rows built from
// configuration dictionaries.
#include "tests/support/ui/ScreenTest.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/controls/QMCellData.h"
#include "src/foundation/controls/QMStrechTableViewHeader.h"

#include <algorithm>

namespace {

class StretchHeaderTest : public ScreenTest {};

// The table's scroll delegate hands every scroll to the stretching header, as a screen would.
class Forwarder : public Object, public UITableViewDelegate {
public:
    std::shared_ptr<QMStrechTableViewHeader> header;
    std::function<void(UIScrollView&)> seen;
    void scrollViewDidScroll(UIScrollView& scrollView) override {
        header->scrollViewDidScroll(scrollView);
        if (seen) seen(scrollView);
    }
};

TEST_F(StretchHeaderTest, APullDownStretchesBothViewsFromThePulledEdgeAndTheyComeBackAtRest) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto table = std::make_shared<UITableView>(vc->view()->bounds());
    vc->view()->addSubview(table);
    auto picture = std::make_shared<UIView>(CGRect{0, 0, 375, 150});
    auto overlay = std::make_shared<UIView>(CGRect{0, 100, 375, 50});
    auto header = std::make_shared<QMStrechTableViewHeader>();
    header->stretchHeaderForTableView(table, picture, overlay);
    ASSERT_TRUE(table->tableHeaderView());
    EXPECT_EQ(table->tableHeaderView()->frame(), (CGRect{0, 0, 375, 150}));
    EXPECT_EQ(picture->superview(), table);
    EXPECT_EQ(overlay->superview(), table);

    auto forwarder = std::make_shared<Forwarder>();
    forwarder->header = header;
    double deepest = 0;
    int pulledScrolls = 0;
    forwarder->seen = [&](UIScrollView& scrollView) {
        const double y = scrollView.contentOffset().y;
        if (y >= 0) return;
        ++pulledScrolls;
        deepest = std::min(deepest, y);
        EXPECT_DOUBLE_EQ(picture->frame().origin.y, y);
        EXPECT_DOUBLE_EQ(picture->frame().size.height, 150 - y);
        EXPECT_DOUBLE_EQ(overlay->frame().origin.y, 100 + y);
        EXPECT_DOUBLE_EQ(overlay->frame().size.height, 50 - y);
    };
    table->setDelegate<UITableViewDelegate>(forwarder);
    driver().dragFrom({180, 200}, {180, 320}, 0.3, 10, true);
    advance(2);
    EXPECT_GT(pulledScrolls, 0);
    EXPECT_LT(deepest, -20);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(picture->frame(), (CGRect{0, 0, 375, 150}));
    EXPECT_EQ(overlay->frame(), (CGRect{0, 100, 375, 50}));

    // A narrower table: the header follows its width.
    table->setFrame({0, 0, 320, 667});
    header->resizeView();
    EXPECT_EQ(picture->frame().size.width, 320);
}

TEST(CellDataTest, RowsAndGroupsTakeTheKeysThatNameTheirPropertiesAndIgnoreTheRest) {
    auto group = QMCellDataGroups::cellDataGroupWithDic(Json{
        {"cellInfos", Json::array({Json{{"iconName", "set_icon_push"}, {"titleName", "推送设置"}, {"number", 3}},
                                   Json{{"titleName", "清除缓存"}, {"unknown", true}}})},
        {"other", 1}});
    ASSERT_EQ(group->cellInfos.size(), 2u);
    EXPECT_EQ(group->cellInfos[0]->iconName, "set_icon_push");
    EXPECT_EQ(group->cellInfos[0]->titleName, "推送设置");
    EXPECT_EQ(group->cellInfos[0]->number, "3");
    EXPECT_EQ(group->cellInfos[1]->titleName, "清除缓存");
    EXPECT_TRUE(group->cellInfos[1]->iconName.empty());

    EXPECT_TRUE(QMCellDataGroups(Json::array()).cellInfos.empty());
    EXPECT_EQ(QMCellData(Json{{"number", "12"}}).number, "12");
}

}  // namespace
