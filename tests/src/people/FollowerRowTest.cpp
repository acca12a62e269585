// The follower row and its key-value record, and the test pager: the follow button's looks,
// keys without a property, the name's width, and the two notifications of a tap.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/album/QMFollowerRow.h"
#include "src/foundation/controls/QMPhotoCell.h"
#include "tests/support/app/ApiTest.h"

namespace {

using FollowerRowTest = ScreenTest;

TEST_F(FollowerRowTest, FollowButtonLooksFollowTheTwoFlags) {
    logIn("1001");
    struct Case {
        const char* follow;
        const char* following;
        const char* title;
    } cases[] = {{"1", "1", "相互关注"}, {"1", "0", "+关注"}, {"0", "1", "已关注"}, {"0", "0", "+关注"}, {"2", "0", "+关注"}};
    auto cell = aboveTableViewCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        cell->model = std::make_shared<FollowerModel>();
        cell->model->setValuesForKeysWithDictionary(
            Json{{"uid", "7"}, {"nickname", "短名"}, {"is_follow", c.follow}, {"is_following", c.following}, {"shows", 3}, {"fans", "12"}});
        cell->reloadData();
        EXPECT_EQ(driver().find(aboveTableViewCellIds::followButton, cell)->currentTitle(), c.title);   // an unknown pair keeps the last look
        EXPECT_FALSE(driver().find(aboveTableViewCellIds::followButton, cell)->isHidden());
    }
    EXPECT_EQ(driver().find(aboveTableViewCellIds::dubbingCount, cell)->text(), "配音：3");
    EXPECT_EQ(driver().find(aboveTableViewCellIds::fanCount, cell)->text(), "粉丝：12");
    cell->model->is_follow = "1";
    cell->model->is_following = "1";
    cell->reloadData();
    EXPECT_EQ(driver().find(aboveTableViewCellIds::followButton, cell)->currentTitleColor(), UIColor::whiteColor());

    // The viewer's own row has no follow button; a long name is measured within 158 points
    // and laid out at most that wide, the mark behind it or at 220.
    cell->model->uid = "1001";
    cell->model->nickname = std::string(60, 'W');
    cell->reloadData();
    EXPECT_TRUE(driver().find(aboveTableViewCellIds::followButton, cell)->isHidden());
    const CGFloat longWidth = aboveTableViewCell::getRectwithtext(cell->model->nickname).size.width;
    EXPECT_LE(longWidth, 158);
    EXPECT_DOUBLE_EQ(driver().find(aboveTableViewCellIds::name, cell)->frame().size.width, std::min<CGFloat>(longWidth, 158));
    EXPECT_DOUBLE_EQ(driver().find(aboveTableViewCellIds::sexMark, cell)->frame().origin.x, longWidth < 158 ? 62 + longWidth + 3 : 220);
    cell->model->nickname = "短名";
    cell->reloadData();
    const CGFloat w = aboveTableViewCell::getRectwithtext("短名").size.width;
    EXPECT_LT(w, 158);
    EXPECT_EQ(driver().find(aboveTableViewCellIds::name, cell)->frame(), (CGRect{62, 11, w, 20}));
    EXPECT_DOUBLE_EQ(driver().find(aboveTableViewCellIds::sexMark, cell)->frame().origin.x, 62 + w + 3);
}

TEST_F(FollowerRowTest, UnknownKeysAreSkippedAndTapsAreAnnounced) {
    FollowerModel model;
    const auto skipped = model.setValuesForKeysWithDictionary(Json{{"uid", "9"}, {"nickname", "小红"}, {"identity", 3}, {"level", "x"}});
    EXPECT_EQ(skipped, std::vector<std::string>{"level"});
    EXPECT_EQ(model.uid, "9");
    EXPECT_EQ(model.identity, 3);

    std::vector<Json> taps, follows;
    auto tapToken = NSNotificationCenter::defaultCenter().addObserver(kNoticeFansCellTaped, [&](const NSNotification& n) { taps.push_back(n.userInfo()); });
    auto followToken = NSNotificationCenter::defaultCenter().addObserver(kNoticeFollowBtnTap, [&](const NSNotification& n) { follows.push_back(n.userInfo()); });
    auto cell = aboveTableViewCell::create();
    cell->model = std::make_shared<FollowerModel>(model);
    cell->model->is_follow = "0";
    cell->model->is_following = "1";
    cell->index = 4;
    cell->reloadData();
    for (long tags : {0L, 3L}) {
        cell->_tags = tags;
        driver().find(aboveTableViewCellIds::followButton, cell)->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    ASSERT_EQ(follows.size(), 2u);
    EXPECT_EQ(follows[0]["sheetName"], "粉丝操作");
    EXPECT_EQ(follows[1]["sheetName"], "用户操作");
    EXPECT_EQ(follows[0]["buttonTitle"], "已关注");
    EXPECT_EQ(follows[0]["indexpath"], "4");
    EXPECT_EQ(follows[0]["is_following"], "1");
    EXPECT_EQ(follows[0]["userInfo"]["nickname"], "小红");

    int avatarTaps = 0;
    cell->avatarBlok = [&] { ++avatarTaps; };
    cell->setFrame({0, 0, 375, 65});
    show(std::make_shared<UIViewController>())->addSubview(cell);
    cell->layoutIfNeeded();
    driver().tap(driver().find(aboveTableViewCellIds::avatar, cell));
    driver().tap(driver().find(aboveTableViewCellIds::name, cell));
    EXPECT_EQ(avatarTaps, 1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (Json{{"uid", "9"}, {"nickname", "小红"}}));
}

TEST_F(FollowerRowTest, TestPagerShowsTwentyNumberedPictures) {
    auto pager = push<QMPhotoViewController>();
    EXPECT_EQ(driver().find(QMPhotoViewControllerIds::pages, pager)->numberOfItemsInSection(0), 20);
    driver().find(QMPhotoViewControllerIds::pages, pager)->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QMPhotoCell>(driver().find(QMPhotoViewControllerIds::pages, pager)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imageName, "1");
    // Each page shows its whole numbered picture, as large as the page, on the page's orange
    // where the number leaves the picture clear; no overlay dims it, the pager never asks for one.
    auto picture = cell->photoView->image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), CGSizeMake(100, 400));
    EXPECT_EQ(cell->photoView->frame().size, CGSizeMake(100, 400));
    const CGRect page = cell->convertRect(cell->bounds(), nullptr);
    const long rgb = Screenshots::rgbAt(snapshot(), page.origin.x + 8, page.origin.y + page.size.height - 8);
    const long red = (rgb >> 16) & 0xff, green = (rgb >> 8) & 0xff, blue = rgb & 0xff;
    EXPECT_GT(red, 100) << std::hex << rgb;
    EXPECT_GT(red, green * 3 / 2) << std::hex << rgb;
    EXPECT_LT(blue, 30) << std::hex << rgb;
    EXPECT_GT(red, 0xf0) << std::hex << rgb;
    EXPECT_TRUE(cell->backView->isHidden());
    screenshot("test_pager");
    expectReleasedAfterPop(pager);
}

}  // namespace
