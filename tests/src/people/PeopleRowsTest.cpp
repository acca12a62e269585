// The people rows: the user row's counts, follow looks, marks and picker layout, the visitor
// row reused for other users, and the friend entrance row's icon, avatars and tap area.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/lists/QMULCommonTableViewCell.h"
#include "src/people/lists/QMUIVisitorTableViewCell.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

std::shared_ptr<QMULUserModel> user(const Json& fields) {
    Json object{{"uid", 7}, {"nickname", "小七"}};
    for (const auto& [k, v] : fields.items()) object[k] = v;
    return QMModelAdapter::modelOfClass<QMULUserModel>(object);
}

class PeopleRowsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMLoginUser::setUserID(Json("1001"));
    }
    std::shared_ptr<QMULCommonTableViewCell> shown(const std::shared_ptr<QMULUserModel>& model, bool picker = false) {
        auto cell = QMULCommonTableViewCell::create();
        cell->setFrame({0, 0, 375, 60});
        cell->setAllowMultiSelected(picker);
        cell->reloadData(model, NSIndexPath::indexPathForRow(0, 0));
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(PeopleRowsTest, CountsAboveNineThousandNineHundredNinetyNineReadInTenThousands) {
    const std::pair<long long, const char*> cases[] = {{0, "0"}, {9999, "9999"}, {10000, "1.00万"}, {12345, "1.23万"}, {123456, "12.35万"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(QMULCommonTableViewCell::stringFromNumber(n), text) << n;
    auto cell = shown(user({{"shows", 3}, {"fans", 10000}}));
    EXPECT_EQ(driver().find(QMULCommonCellIds::dubbingCount, cell)->text(), "配音：3");
    EXPECT_EQ(driver().find(QMULCommonCellIds::followerCount, cell)->text(), "粉丝：1.00万");
}

TEST_F(PeopleRowsTest, TheFollowLookNeedsTheValueOneInEachFlag) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case { long long followed, following; const char* title; const char* image; bool green; };
    const Case cases[] = {{0, 0, "加关注", "friend_icon_follow", true},     {1, 0, "加关注", "friend_icon_follow", true},
                          {0, 1, "已关注", "friend_icon_followed", false},  {1, 1, "相互关注", "friend_icon_mutual", false},
                          {2, 1, "已关注", "friend_icon_followed", false},  {1, 2, "加关注", "friend_icon_follow", true}};
    auto cell = QMULCommonTableViewCell::create();
    for (const auto& c : cases) {
        cell->setFollowStatusIsFollowed(c.followed, c.following);
        EXPECT_EQ(driver().find(QMULCommonCellIds::followButton, cell)->titleForState(UIControlStateNormal).value_or(""), c.title) << c.followed << c.following;
        EXPECT_EQ(driver().find(QMULCommonCellIds::followButton, cell)->imageForState(UIControlStateNormal), UIImage::imageNamed(c.image));
        EXPECT_EQ(driver().find(QMULCommonCellIds::followButton, cell)->titleColorForState(UIControlStateNormal), c.green ? css->color_1 : css->color_5);
    }
    // Unfollowing a mutual friend shows "加关注" though he still follows the viewer.
    auto mutual = user({{"is_following", 1}, {"is_follow", 1}});
    mutual->setUlIsFollowing(0);
    EXPECT_EQ(driver().find(QMULCommonCellIds::followButton, shown(mutual))->titleForState(UIControlStateNormal).value_or(""), "加关注");
}

TEST_F(PeopleRowsTest, MarksNicknameColourAndTheViewersOwnRow) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto vip = shown(user({{"is_vip", 1}, {"is_talent", 2}}));
    EXPECT_FALSE(driver().find(QMULCommonCellIds::vipMark, vip)->isHidden());
    EXPECT_EQ(driver().find(QMULCommonCellIds::nickname, vip)->textColor(), css->color_10);
    EXPECT_FALSE(driver().find(QMULCommonCellIds::talentIcon, vip)->isHidden());
    EXPECT_EQ(driver().find(QMULCommonCellIds::talentIcon, vip)->image(), UIImage::imageNamed("my_icon_master_mid"));
    auto verified = shown(user({{"is_vip", 0}, {"dav", "官方"}, {"is_talent", 0}}));
    EXPECT_TRUE(driver().find(QMULCommonCellIds::vipMark, verified)->isHidden());
    EXPECT_EQ(driver().find(QMULCommonCellIds::nickname, verified)->textColor(), css->color_3);
    EXPECT_EQ(driver().find(QMULCommonCellIds::talentIcon, verified)->image(), UIImage::imageNamed("my_icon_authenticate_small"));
    EXPECT_FALSE(driver().find(QMULCommonCellIds::talentIcon, verified)->isHidden());
    EXPECT_TRUE(driver().find(QMULCommonCellIds::talentIcon, shown(user({{"is_talent", 1}})))->isHidden());

    for (bool picker : {false, true}) {
        auto own = shown(user({{"uid", "1001"}}), picker);
        EXPECT_TRUE(driver().find(QMULCommonCellIds::followButton, own)->isHidden()) << picker;
    }
    // A viewer id that shares only its low 32 bits is someone else.
    QMLoginUser::setUserID(Json("4294968297"));   // 2^32 + 1001
    EXPECT_FALSE(driver().find(QMULCommonCellIds::followButton, shown(user({{"uid", 1001}})))->isHidden());
}

TEST_F(PeopleRowsTest, PickerRowsTickInsteadOfFollowing) {
    auto normal = shown(user({}));
    EXPECT_DOUBLE_EQ(driver().find(QMULCommonCellIds::avatar, normal)->frame().origin.x, 15);
    EXPECT_TRUE(driver().find(QMULCommonCellIds::checkMark, normal)->isHidden());
    auto picker = shown(user({}), true);
    EXPECT_DOUBLE_EQ(driver().find(QMULCommonCellIds::avatar, picker)->frame().origin.x, 40);
    EXPECT_TRUE(driver().find(QMULCommonCellIds::followButton, picker)->isHidden());
    EXPECT_FALSE(driver().find(QMULCommonCellIds::checkMark, picker)->isHidden());
    picker->setIsMultiSelected(true);
    EXPECT_EQ(driver().find(QMULCommonCellIds::checkMark, picker)->image(), UIImage::imageNamed("common_btn_checkbox_sel"));
    // A long nickname ends at least 30 points before the follow button's place.
    auto longName = shown(user({{"nickname", std::string(60, 'W')}}));
    const CGRect name = driver().find(QMULCommonCellIds::nickname, longName)->frame();
    EXPECT_LE(name.origin.x + name.size.width, driver().find(QMULCommonCellIds::followButton, longName)->frame().origin.x - 30);
}

TEST_F(PeopleRowsTest, AVisitorRowIsReusedForAnotherVisitorWithoutLeftovers) {
    auto cell = QMUIVisitorTableViewCell::create(UITableViewCellStyle::Default, "cell");
    EXPECT_TRUE(driver().find(QMVisitorCellIds::talentIcon, cell)->isHidden());
    auto own = user({{"uid", 1001}, {"dav", "认证"}, {"update_time", "2026-03-02 08:00"}});
    cell->reloadData(own, 0);
    EXPECT_TRUE(driver().find(QMVisitorCellIds::followButton, cell)->isHidden());
    EXPECT_EQ(driver().find(QMVisitorCellIds::talentIcon, cell)->image(), UIImage::imageNamed("my_icon_authenticate_small"));
    auto talent = user({{"uid", 8}, {"is_talent", 2}, {"is_follow", 1}, {"update_time", "2025-12-31 23:59"}});
    cell->reloadData(talent, 1);
    EXPECT_FALSE(driver().find(QMVisitorCellIds::followButton, cell)->isHidden());
    EXPECT_EQ(driver().find(QMVisitorCellIds::talentIcon, cell)->image(), UIImage::imageNamed("my_icon_master_big"));
    EXPECT_FALSE(driver().find(QMVisitorCellIds::talentIcon, cell)->isHidden());
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMVisitorCellIds::followButton, cell)), "加关注");
    EXPECT_EQ(driver().find(QMVisitorCellIds::visitTime, cell)->text(), "2025-12-31 23:59");
    EXPECT_EQ(cell->row, 1);
}

TEST_F(PeopleRowsTest, TheEntranceRowPlacesItsIconShowsThreeAvatarsAndTakesTapsAboveItsGap) {
    auto row = QMCommonFriendEntranceView::create({0, 0, 375, 70});
    auto css = QMStyleSheet::currentStyleSheet();
    row->layoutIfNeeded();
    EXPECT_EQ(row->titleLabel->text(), "你有好友加入，快去关注吧！");
    EXPECT_TRUE(row->leftIconImageView->isHidden());
    EXPECT_DOUBLE_EQ(row->titleLabel->frame().origin.x, 15);
    EXPECT_DOUBLE_EQ(row->bottomLineView->frame().size.height, 0.5);
    EXPECT_EQ(row->bottomLineView->backgroundColor(), css->color_7);
    row->setLeftIconHidden(false);
    row->setBottomLineHeight(10);
    row->setBottomLineColor(css->color_9);
    row->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->titleLabel->frame().origin.x, 65);
    EXPECT_DOUBLE_EQ(row->contentView->frame().size.height, 60);

    auto visible = [&] {
        int n = 0;
        for (const auto& icon : row->rightIcons) n += icon->isHidden() ? 0 : 1;
        return n;
    };
    row->updateRightIcons({"a", "b", "c", "d", "e"});
    EXPECT_EQ(visible(), 3);
    row->updateRightIcons({"a"});
    EXPECT_EQ(visible(), 1);
    EXPECT_FALSE(row->rightFirstImageView->isHidden());
    EXPECT_GT(row->rightFirstImageView->frame().origin.x, row->rightSecondImageView->frame().origin.x);

    int taps = 0;
    row->setTouchContentViewBlock([&] { ++taps; });
    pushScreen(std::make_shared<UIViewController>());
    top()->view()->addSubview(row);
    row->setFrame({0, 100, 375, 70});
    row->layoutIfNeeded();
    driver().tapAt(row->convertPoint({100, 30}, nullptr));
    driver().tapAt(row->convertPoint({100, 65}, nullptr));   // the grey gap
    advance(0.5);
    EXPECT_EQ(taps, 1);
}

}  // namespace
