// Feed row models and their preparation, the feed cells, the new-work tile, the talent web
// page and the older works services: counts, kinds, badges, follow buttons, taps, the save
// sheet and the album's answer.
#include "platform/core/Json.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMULUserModel.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestDubbingModel.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/activities/QMNewDubbingView.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/api/QMTalentFeedModel.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/model/QMDubbingShowModel.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/ScreenTest.h"

#include "platform/core/Clock.h"

namespace {

Json feedItem(const std::string& id, const std::string& kind, Json info, Json extra = Json::object()) {
    Json item = {{"id", id}, {"uid", "u" + id}, {"nickname", "作者" + id}, {"type", kind}, {"info", std::move(info)},
                 {"create_time", static_cast<long long>(Clock::now()) - 120}, {"is_talent", "0"}};
    for (auto& [key, value] : extra.items()) item[key] = value;
    return item;
}

std::shared_ptr<QMLatestFeedModel> prepared(const Json& item) {
    auto feed = QMModelAdapter::modelOfClass<QMLatestFeedModel>(item);
    if (feed) feed->prepareForDisplay();
    return feed;
}

TEST(FeedRowModels, CountTextsUseDigitsUpTo9999AndSinglePrecisionTenThousandsAbove) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"}, {9999, "9999"}, {10000, "1.00万"}, {12345, "1.23万"}, {99995, "10.00万"}, {123456789, "12345.68万"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(QMLatestFeedModel::countString(count), text) << count;
}

TEST(FeedRowModels, PreparationMapsTheKindObjectAndFillsTheTexts) {
    auto work = prepared(feedItem("1", "show", {{"show_id", "77"}, {"title", "Frozen"}, {"comments", 12345}, {"views", 9999}}));
    ASSERT_TRUE(work);
    EXPECT_TRUE(work->isShowItem());
    EXPECT_EQ(work->timeDisplayString, "2分钟前");
    auto show = std::dynamic_pointer_cast<QMDubbingShowModel>(work->detailObject);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->showID, "77");
    EXPECT_EQ(show->likeDisplayString, "0");   // no "supports" in "info"
    EXPECT_EQ(show->commentDisplayString, "1.23万");
    EXPECT_EQ(show->playDisplayString, "9999");

    auto talent = prepared(feedItem("2", "talent", {{"title", "达人"}, {"pic", "https://img.example.com/t.png"},
                                                    {"share_url", "https://talent.example.com/2"}}));
    ASSERT_TRUE(talent);
    auto page = std::dynamic_pointer_cast<QMTalentFeedModel>(talent->detailObject);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->shareUrl, "https://talent.example.com/2");

    auto other = prepared(feedItem("3", "live", {{"title", "x"}}));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->type.has_value());
    EXPECT_FALSE(other->detailObject);
}

TEST(FeedRowModels, TalentStatusIsOnlyOneOfTheTextsZeroToThree) {
    const std::vector<std::pair<Json, std::optional<unsigned long long>>> cases = {
        {"0", 0}, {"2", 2}, {"3", 3}, {"4", std::nullopt}, {2, std::nullopt}, {"talent", std::nullopt}};
    for (const auto& [value, expected] : cases) {
        auto feed = QMModelAdapter::modelOfClass<QMLatestFeedModel>(feedItem("1", "show", Json::object(), {{"is_talent", value}}));
        ASSERT_TRUE(feed) << value.dump();
        EXPECT_EQ(feed->talentStatus, expected) << value.dump();
    }
}

TEST(FeedRowModels, FollowingRowsCarryEitherAFeedItemOrAnAdvert) {
    auto rows = QMModelAdapter::modelsOfClass<QMConcernFeedModel>(Json::array(
        {{{"module", "feeds"}, {"feeds", feedItem("1", "show", Json::object())}}, {{"module", "adv"}, {"adv", {{"id", "9"}, {"title", "广告"}}}}}));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->type, QMConcernFeedModel::kFeeds);
    EXPECT_TRUE((*rows)[0]->feedModel);
    EXPECT_FALSE((*rows)[0]->adsModel);
    EXPECT_EQ((*rows)[1]->type, QMConcernFeedModel::kAdvert);
    EXPECT_FALSE((*rows)[1]->feedModel);
    ASSERT_TRUE((*rows)[1]->adsModel);
    EXPECT_EQ((*rows)[1]->adsModel->title, "广告");
}

TEST(FeedRowModels, OlderWorkRowsTakeTheirKeys) {
    auto row = QMModelAdapter::modelOfClass<QMLatestDubbingModel>(
        {{"id", 42}, {"uid", "7"}, {"supports", "12"}, {"lon", "116.3"}, {"is_talent", 2}, {"comments", nullptr}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->DubbingId, 42);
    EXPECT_EQ(row->supports, "12");
    EXPECT_EQ(row->vedioLon, "116.3");
    EXPECT_EQ(row->talentStatus, 2);
    EXPECT_EQ(row->comments, 0);
}

class FeedCellsTest : public ScreenTest {
protected:
    // The author strip both feed cells share.
    struct AuthorStrip {
        std::shared_ptr<UIImageView> badge, vip;
        std::shared_ptr<UILabel> name, distance;
        std::shared_ptr<UIButton> follow;
    };
    AuthorStrip authorStrip(const std::shared_ptr<QMFeedAuthorTableViewCell>& cell) {
        return {driver().find(QMFeedAuthorIds::talentBadge, cell), driver().find(QMFeedAuthorIds::vipBadge, cell),
                driver().find(QMFeedAuthorIds::name, cell), driver().find(QMFeedAuthorIds::distance, cell),
                driver().find(QMFeedAuthorIds::followButton, cell)};
    }
};

TEST_F(FeedCellsTest, WorkCellShowsBadgesFollowButtonAndDistanceByItsFlags) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        Json extra;
        bool concern, location;
        bool talentShown;
        std::string badge;
        bool vip;
        std::string buttonTitle;   // "" hidden
    };
    const std::vector<Case> cases = {
        {{{"dav", "认证"}, {"is_talent", "0"}}, false, false, true, "my_icon_authenticate_mid", false, ""},
        {{{"is_talent", "2"}, {"is_vip", 1}}, true, true, true, "my_icon_master_mid", true, "关注"},
        {{{"is_talent", "1"}, {"is_following", 1}}, true, false, false, "my_icon_master_mid", false, "已关注"},
        {{{"is_talent", "1"}, {"is_following", 1}}, false, false, false, "my_icon_master_mid", false, ""},
    };
    auto cell = QMNewUserDubbingTableViewCell::create();
    cell->setFrame({0, 0, 375, QMNewUserDubbingTableViewCell::rowHeight(375)});
    const auto author = authorStrip(cell);
    auto title = driver().find(QMFeedWorkCellIds::title, cell);
    auto likes = driver().find(QMFeedWorkCellIds::likeCount, cell);
    for (const auto& c : cases) {
        Json extra = c.extra;
        extra["distance"] = "ignored";
        auto feed = prepared(feedItem("5", "show", {{"show_id", "55"}, {"title", "Up"}, {"supports", 3}}, extra));
        ASSERT_TRUE(feed);
        feed->distance = "500m内";
        cell->setNeedConcernButton(c.concern);
        cell->setNeedLocation(c.location);
        cell->updateCellWithModel(feed);
        cell->layoutIfNeeded();
        EXPECT_EQ(author.badge->isHidden(), !c.talentShown) << c.extra.dump();
        EXPECT_EQ(author.badge->image(), UIImage::imageNamed(c.badge)) << c.extra.dump();
        EXPECT_EQ(author.vip->isHidden(), !c.vip);
        EXPECT_EQ(author.name->textColor(), c.vip ? css->color_10 : css->color_3);
        EXPECT_EQ(author.follow->isHidden(), c.buttonTitle.empty());
        if (!c.buttonTitle.empty()) { EXPECT_EQ(author.follow->currentTitle(), c.buttonTitle); }
        EXPECT_EQ(author.distance->isHidden(), !c.location);
        EXPECT_EQ(author.distance->text(), c.location ? "500m内" : author.distance->text());
        EXPECT_EQ(title->text(), "Up");
        EXPECT_EQ(likes->text(), "3");
    }
    // A reused cell that showed a followed author shows "关注" on the coloured background again.
    auto unfollowed = prepared(feedItem("6", "show", {{"show_id", "66"}}));
    cell->setNeedConcernButton(true);
    cell->updateCellWithModel(unfollowed);
    EXPECT_EQ(author.follow->currentTitle(), "关注");
    EXPECT_EQ(author.follow->layer().borderWidth, 0);
}

TEST_F(FeedCellsTest, WorkCellTapsReachTheirCallbacksAndAFollowedAuthorsButtonDoesNothing) {
    auto cell = QMNewUserDubbingTableViewCell::create();
    cell->setFrame({0, 0, 375, QMNewUserDubbingTableViewCell::rowHeight(375)});
    driver().window()->addSubview(cell);
    std::vector<std::string> works, users, follows;
    cell->showDubbingBlock = [&](const std::string& id) { works.push_back(id); };
    cell->toUserBlock = [&](const std::string& id) { users.push_back(id); };
    cell->concernBlock = [&](const std::string& id, bool concern) { follows.push_back(id + (concern ? "+" : "-")); };
    cell->setNeedConcernButton(true);
    cell->updateCellWithModel(prepared(feedItem("8", "show", {{"show_id", "88"}})));
    cell->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(driver().find(QMFeedWorkCellIds::cover, cell)));
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::avatar, cell)));
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    cell->model->isFollowing = true;
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    EXPECT_EQ(works, std::vector<std::string>{"88"});
    EXPECT_EQ(users, std::vector<std::string>{"u8"});
    EXPECT_EQ(follows, std::vector<std::string>{"u8+"});
    cell->removeFromSuperview();
}

TEST_F(FeedCellsTest, TalentCellShowsMarksMemberLookAndFollowLooks) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        Json extra;
        bool concern;
        bool markShown;
        std::string mark;
        bool vip;
        std::string buttonTitle;   // "" hidden
    };
    const std::vector<Case> cases = {
        {{{"dav", "认证讲师"}, {"is_talent", "0"}}, false, true, "my_icon_authenticate_mid", false, ""},
        {{{"dav", "认证讲师"}, {"is_talent", "2"}}, false, true, "my_icon_authenticate_mid", false, ""},
        {{{"is_talent", "0"}}, true, false, "my_icon_master_mid", false, "关注"},
        {{{"is_talent", "1"}, {"is_vip", 2}}, true, false, "my_icon_master_mid", false, "关注"},
        {{{"is_talent", "3"}, {"is_following", 1}}, true, false, "my_icon_master_mid", false, "已关注"},
        {{{"is_talent", "2"}, {"is_vip", 1}, {"is_following", 1}}, false, true, "my_icon_master_mid", true, ""},
    };
    auto cell = QMLatestDubbingSystemTableViewCell::create();
    cell->setFrame({0, 0, 375, QMLatestDubbingSystemTableViewCell::rowHeight(375)});
    driver().window()->addSubview(cell);
    const auto author = authorStrip(cell);
    auto title = driver().find(QMFeedTalentCellIds::title, cell);
    EXPECT_EQ(author.badge->layer().cornerRadius, 6);
    EXPECT_EQ(author.name->font(), css->fontOfH3);
    EXPECT_EQ(driver().find(QMFeedAuthorIds::time, cell)->font(), css->fontOfH5);
    std::vector<std::string> follows;
    cell->concernBlock = [&](const std::string& id, bool concern) { follows.push_back(id + (concern ? "+" : "-")); };
    for (const auto& c : cases) {
        cell->setNeedLocation(false);
        cell->setNeedConcernButton(c.concern);
        cell->updateCellWithModel(prepared(feedItem("9", "talent", {{"title", "本周达人"}}, c.extra)));
        cell->layoutIfNeeded();
        EXPECT_EQ(author.badge->isHidden(), !c.markShown) << c.extra.dump();
        EXPECT_EQ(author.badge->image(), UIImage::imageNamed(c.mark)) << c.extra.dump();
        EXPECT_EQ(author.vip->isHidden(), !c.vip) << c.extra.dump();
        EXPECT_EQ(author.name->textColor(), c.vip ? css->color_10 : css->color_3) << c.extra.dump();
        EXPECT_EQ(author.follow->isHidden(), c.buttonTitle.empty()) << c.extra.dump();
        EXPECT_TRUE(author.distance->isHidden());
        EXPECT_EQ(title->text(), "本周达人");
        if (c.buttonTitle.empty()) continue;
        EXPECT_EQ(author.follow->currentTitle(), c.buttonTitle);
        EXPECT_EQ(author.follow->layer().borderWidth, c.buttonTitle == "已关注" ? 1 : 0);
        ASSERT_TRUE(driver().tap(author.follow));
    }
    // Only the buttons of posters not followed asked; a followed poster's button does nothing.
    EXPECT_EQ(follows, (std::vector<std::string>{"u9+", "u9+"}));
    cell->removeFromSuperview();
}

TEST_F(FeedCellsTest, TalentCellHandsThePageAddressOnAPictureTapAndNoneWithoutADetail) {
    auto cell = QMLatestDubbingSystemTableViewCell::create();
    cell->setFrame({0, 0, 375, QMLatestDubbingSystemTableViewCell::rowHeight(375)});
    driver().window()->addSubview(cell);
    std::vector<std::string> opened;
    cell->talentImageBlock = [&](const std::string& url) { opened.push_back(url); };
    cell->setNeedLocation(true);
    auto talent = prepared(feedItem("9", "talent", {{"title", "本周达人"}, {"share_url", "https://talent.example.com/9"}}));
    talent->distance = "500m内";
    cell->updateCellWithModel(talent);
    cell->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMFeedAuthorIds::distance, cell)->text(), "500m内");
    EXPECT_FALSE(driver().find(QMFeedAuthorIds::distance, cell)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMFeedTalentCellIds::picture, cell)));
    // A row whose detail did not map: empty title, the placeholder picture, a tap without address.
    auto bare = prepared(feedItem("10", "talent", Json::object()));
    bare->detailObject = nullptr;
    bare->distance = "1.00km";
    cell->setNeedLocation(false);
    cell->updateCellWithModel(bare);
    cell->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMFeedTalentCellIds::title, cell)->text(), "");
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::distance, cell)->isHidden());
    EXPECT_EQ(driver().find(QMFeedAuthorIds::distance, cell)->text(), "500m内");   // only written when the page wants distances
    ASSERT_TRUE(driver().tap(driver().find(QMFeedTalentCellIds::picture, cell)));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://talent.example.com/9", ""}));
    cell->removeFromSuperview();
}

TEST_F(FeedCellsTest, NewWorkTileShowsCoverAvatarAndName) {
    auto work = QMModelAdapter::modelOfClass<QMMatchDubBModel>(
        {{"id", "31"}, {"nickname", "小明"}, {"pic", api().url("/none.png")}, {"avatar", api().url("/none.png")}, {"score", "99"}});
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingId, "31");
    EXPECT_EQ(work->dubbingScore, "99");
    auto tile = QMNewDubbingView::create({0, 0, 170, 130});
    tile->updateData(work);
    EXPECT_EQ(tile->nickName->text(), "小明");
    EXPECT_DOUBLE_EQ(tile->personImageView->layer().cornerRadius, tile->personImageView->frame().size.width / 2);
    EXPECT_TRUE(tile->personImageView->layer().masksToBounds());
}

TEST_F(FeedCellsTest, FriendEntranceShowsAtMostThreeAvatarsAndTheNewFriendsRequestSendsItsType) {
    auto row = QMCommonFriendEntranceView::create({0, 0, 375, 45});
    for (const auto& [count, shown] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {5, 3}}) {
        row->updateRightIcons(std::vector<std::string>(static_cast<std::size_t>(count), api().url("/a.png")));
        int visible = 0;
        for (const auto& icon : driver().findAll(QMFriendEntranceIds::avatar, row)) visible += icon->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, shown) << count;
    }
    api().onEnvelope("user_fansrecommentsimplenew", 1, "ok", Json::array({{{"uid", 5}, {"avatar", "https://a.example.com/5.png"}}}));
    std::vector<std::shared_ptr<QMULUserModel>> users;
    QMFriendsService::queryNewFriendsType(1, [&](const QMReply<QMList<QMULUserModel>>& reply) {
        users = reply.rows();
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return !users.empty(); }));
    EXPECT_EQ(users[0]->ulAvatar, "https://a.example.com/5.png");
    EXPECT_EQ(api().last("user_fansrecommentsimplenew").query("type"), "1");
}

class TalentPageTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        QMLocalization::loadLanguageFiles();
        PhotoLibraryTestHandle::reset();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        api().on("/talent/1", [](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "text/html";
            r.body = "<html><body style='background:#fa0'><h1>本周达人</h1></body></html>";
        });
    }
    std::shared_ptr<UIActionSheet> visibleSheet() { return driver().findOf<UIActionSheet>(); }
};

TEST_F(TalentPageTest, ShowsThePageWithoutScrollingAndClosesOnATap) {
    auto page = present<QMTalentFeedWebViewController>(api().url("/talent/1"));
    auto web = driver().find(QMTalentFeedIds::page, page);
    ASSERT_TRUE(runUntil([&] { return !web->isLoading() && !web->pageText().empty(); }));
    EXPECT_NE(web->pageText().find("本周达人"), std::string::npos);
    EXPECT_FALSE(web->scrollView()->scrollEnabled());
    EXPECT_TRUE(page->prefersStatusBarHidden());
    driver().tapAt({187, 333});
    advance(1);
    EXPECT_FALSE(page->presentingViewController());
}

TEST_F(TalentPageTest, ALongPressOffersOneSheetAndTheHintFollowsTheAlbumsAnswer) {
    auto page = present<QMTalentFeedWebViewController>(api().url("/talent/1"));
    auto web = driver().find(QMTalentFeedIds::page, page);
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }));
    // A press held long shows one sheet; cancelling lets the next press show it again.
    driver().longPressAt({187, 333}, 2.5);
    advance(0.1);
    EXPECT_EQ(driver().findAllOf<UIActionSheet>().size(), 1u);
    auto sheet = visibleSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "保存到相册");
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex), "取消");
    ASSERT_TRUE(driver().tapText("取消"));
    advance(0.5);
    EXPECT_FALSE(page->actionSheetHasShown);
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 0);

    struct Case {
        ALAuthorizationStatus access;
        long saved;
        std::string hint;
    };
    for (const auto& c : std::vector<Case>{{ALAuthorizationStatusAuthorized, 1, "已保存到相册"}, {ALAuthorizationStatusDenied, 1, "保存到相册失败"}}) {
        PhotoLibraryTestHandle::setAuthorizationStatus(c.access);
        driver().longPressAt({187, 333}, 1.0);
        advance(0.1);
        sheet = visibleSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(driver().tapText("保存到相册"));
        advance(0.5);
        EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), c.saved);
        auto hud = ProgressHUD::HUDForView(page->view());
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->detailsLabelText(), c.hint);
        advance(3);
    }
    page->dismissViewControllerAnimated(false);
    advance(1);
}

}  // namespace
