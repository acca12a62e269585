// The contest's new-works rows: one or two work tiles per row at their places, a reused row
// that keeps no tile of the row before, and a tap on a tile opening that tile's own work on
// the hosting screen's stack.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/activities/QMNewDubbingView.h"
#include "src/activities/QMNewDubingTableViewCell.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/app/ApiTest.h"

namespace {

// A contest's new-works list as its page hosts it: works 2 × row and 2 × row + 1 in each row.
class NewWorksHostScreen : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::shared_ptr<QMMatchDubBModel>> works;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
        tableView->registerClass(kQMNewDubingTableViewCellIdentifier,
                                 [](const std::string& id) { return QMNewDubingTableViewCell::create(id); });
        tableView->setDataSourceAndDelegate(self<NewWorksHostScreen>());
        view()->addSubview(tableView);
    }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override {
        return static_cast<NSInteger>((works.size() + 1) / 2);
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
        return QMNewDubingTableViewCell::rowHeight(375);
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<QMNewDubingTableViewCell>(tv.dequeueReusableCellWithIdentifier(kQMNewDubingTableViewCellIdentifier, ip));
        const auto i = static_cast<std::size_t>(ip.row) * 2;
        cell->setCommonViewController(self<QMCommonViewController>());
        cell->createNeWDubbingView(works[i], i + 1 < works.size() ? works[i + 1] : nullptr);
        return cell;
    }
};

std::shared_ptr<QMMatchDubBModel> nwContestWork(int id, const std::string& pic = "", const std::string& avatar = "") {
    return QMModelAdapter::modelOfClass<QMMatchDubBModel>(
        {{"id", std::to_string(id)}, {"nickname", "配音者" + std::to_string(id)}, {"pic", pic}, {"avatar", avatar}});
}

std::vector<std::shared_ptr<QMNewDubbingView>> nwTilesOf(const std::shared_ptr<UITableViewCell>& cell) {
    std::vector<std::shared_ptr<QMNewDubbingView>> tiles;
    for (const auto& v : cell->contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<QMNewDubbingView>(v)) tiles.push_back(tile);
    return tiles;
}

class NewWorksRowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
    }
};

TEST_F(NewWorksRowTest, RowsShowOneOrTwoTilesAndATileOpensItsOwnWork) {
    copyAppImages();
    FakeApiServer pictures(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(pictures.start());
    const auto cover = HomeTestSupport::servePicture(pictures, "/cover.png", UIColor::colorWithRed(0.95, 0.6, 0.2, 1), {330, 176});
    const auto avatar = HomeTestSupport::servePicture(pictures, "/avatar.png", UIColor::colorWithRed(0.3, 0.6, 0.9, 1), {48, 48});
    auto screen = push<NewWorksHostScreen>();
    screen->works = {nwContestWork(31, cover, avatar), nwContestWork(32, cover, avatar), nwContestWork(33, cover, avatar)};
    screen->tableView->reloadData();
    screen->tableView->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(QMNewDubingTableViewCell::rowHeight(375), 165 * 0.53125 + 50);

    auto full = screen->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    auto half = screen->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(full && half);
    auto two = nwTilesOf(full), one = nwTilesOf(half);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_EQ(one.size(), 1u);
    const CGRect expected[] = {{15, 5, 165, 127.65625}, {195, 5, 165, 127.65625}};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(two[i]->frame(), expected[i]) << i;
    EXPECT_EQ(one[0]->frame(), expected[0]);
    EXPECT_EQ(two[1]->nickName->text(), "配音者32");
    ASSERT_TRUE(runUntil([&] {
        return two[0]->coverImageView->image() && two[0]->coverImageView->image()->size().width == 330 &&
               one[0]->personImageView->image() && one[0]->personImageView->image()->size().width == 48;
    }));
    EXPECT_DOUBLE_EQ(two[0]->personImageView->layer().cornerRadius, two[0]->personImageView->frame().size.width / 2);
    screenshot("new_works_rows");

    // The empty right half of the one-tile row takes no taps; the second tile opens the second work.
    const auto depth = navigation()->viewControllers().size();
    driver().tapAt(half->contentView()->convertPoint({280, 60}, nullptr));
    advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), depth);
    ASSERT_TRUE(driver().tap(two[1]));
    advance(1);
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 32);
    EXPECT_FALSE(work->hidesBottomBarWhenPushed);
    navigation()->popToViewController(screen, false);
    advance(1);
    ASSERT_TRUE(driver().tap(one[0]));
    advance(1);
    ASSERT_TRUE(top<QMDubbingCommentViewController>());
    EXPECT_EQ(top<QMDubbingCommentViewController>()->dubbingID(), 33);
    navigation()->popToViewController(screen, false);
    advance(1);
    expectReleasedAfterPop(screen);
}

TEST_F(NewWorksRowTest, AReusedRowKeepsNoTileOfTheRowBefore) {
    auto cell = QMNewDubingTableViewCell::create();
    cell->setFrame({0, 0, 375, QMNewDubingTableViewCell::rowHeight(375)});
    cell->createNeWDubbingView(nwContestWork(1), nwContestWork(2));
    ASSERT_EQ(nwTilesOf(cell).size(), 2u);
    cell->createNeWDubbingView(nwContestWork(3), nullptr);
    auto tiles = nwTilesOf(cell);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(cell->contentView()->subviews().size(), 1u);
    EXPECT_EQ(tiles[0]->nickName->text(), "配音者3");
    // Without a hosting screen a tap opens nothing and does not fail.
    cell->gotoDubbingCommit(tiles[0]->gestureRecognizers().front());
}

}  // namespace
