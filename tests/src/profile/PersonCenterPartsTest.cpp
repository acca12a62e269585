// The personal centre's parts on their own: the request family (method, API and parameters),
// the row configuration read from the bundle, the row cell's marks and the header's counters,
// talent states and login states.
#include "platform/core/Json.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/centre/QMPersonCenterHeaderView.h"
#include "src/profile/api/QMUserCenterModel.h"
#include "src/profile/centre/QMUserNormalTableViewCell.h"
#include "tests/support/app/AnyReply.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class PersonCenterPartsTest : public ApiTest {};

TEST_F(PersonCenterPartsTest, EveryRequestWithItsMethodAndParameters) {
    QMPersonCenterService service;
    int replies = 0;
    AnyReply success{[&](const QMNetReply&) { ++replies; }};
    for (const char* name : {"messages_index", "member_index", "member_ugcInfo", "user_edit_member", "activity_invitation"})
        api().onEnvelope(name, 1, "", Json::object());
    service.getMessageCenterInfoWithSuccess(success, nullptr);
    service.getUserInfoWithParams({"1001"}, success, nullptr);
    service.getUGCInfoWithSuccess(success, nullptr);
    service.editMemberInfoWithParams({.nickname = " 小明"}, success, nullptr);
    QMPersonCenterService::getInviteInfoWithSuccess(success, nullptr);
    ASSERT_TRUE(runUntil([&] { return replies == 5; }));

    struct Case {
        const char* api;
        const char* method;
        const char* param;
        const char* value;
    } cases[] = {{"messages_index", "GET", nullptr, nullptr},
                 {"member_index", "GET", "member_id", "1001"},
                 {"member_ugcInfo", "GET", nullptr, nullptr},
                 {"user_edit_member", "POST", "nickname", " 小明"},
                 {"activity_invitation", "GET", nullptr, nullptr}};
    for (const auto& c : cases) {
        auto request = api().last(c.api);
        ASSERT_TRUE(request) << c.api;
        EXPECT_EQ(request.method, c.method) << c.api;
        if (c.param) { EXPECT_EQ(request.param(c.param), c.value) << c.api; }
    }
}

TEST_F(PersonCenterPartsTest, ConfigurationTextsThatGiveNoRows) {
    for (const char* text : {"not json", "[]", "{}", R"({"config_data": 3})", R"({"config_data": [1, 2]})"})
        EXPECT_TRUE(QMUserCenterSectionModel::sectionsFromConfigText(text).empty()) << text;
    auto sections = QMUserCenterSectionModel::sectionsFromConfigText(
        R"({"config_data": [{"section_identifier": "s", "section_type": "joinus",
            "configs": [{"identifier": "joinus", "title": "店", "icon": "i", "redLabelText": "NEW", "count": 5}]}]})");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->type, "joinus");
    ASSERT_EQ(sections[0]->cellModels.size(), 1u);
    EXPECT_EQ(sections[0]->cellModels[0]->iconName, "i");
    EXPECT_EQ(sections[0]->cellModels[0]->redLabelText, "NEW");
    EXPECT_EQ(sections[0]->cellModels[0]->count, 0) << "the resource never sets a mark";
}

TEST_F(PersonCenterPartsTest, TheBundledRowsSitInSectionsWhoseTapTableHoldsThem) {
    auto sections = QMUserCenterSectionModel::sectionsFromBundle();
    ASSERT_FALSE(sections.empty());
    const std::set<std::string> loginRows = {"my_wallet", "my_collect", "call_record", "my_glossary", "my_vistors",
                                             "my_course", "my_message", "invite_friends"};
    const std::set<std::string> freeRows = {"my_setting", "joinus", "activities", "dubbing_competition", "app_recommond",
                                            "subtitle_group", "usersetting_AboutUs", "invitable", "invite_code"};
    for (const auto& section : sections) {
        const bool free = section->identifier == "my_spread" || section->identifier == "joinus" || section->identifier == "my_activity";
        for (const auto& row : section->cellModels) {
            if (row->identifier == "invite_friends" || row->identifier == "invite_code") continue;
            EXPECT_TRUE(free ? freeRows.count(row->identifier) : loginRows.count(row->identifier)) << row->identifier;
        }
        if (section->type == "joinus") {
            ASSERT_FALSE(section->cellModels.empty());
            EXPECT_EQ(section->cellModels.back()->identifier, "joinus");
        }
    }
}

class RowCellTest : public ScreenTest {};

TEST_F(RowCellTest, MarksByKindAndCount) {
    auto cell = std::static_pointer_cast<QMUserNormalTableViewCell>(QMUserNormalTableViewCell::make(kQMuserNormalTableViewCellIdentifier));
    struct Case {
        const char* identifier;
        unsigned long kind;
        long count;
        const char* red;
        bool dot, badge, text, desc;
        const char* badgeText;
    } cases[] = {
        {"a", 0, 5, "", false, false, false, false, nullptr},     {"a", 1, 0, "", false, false, false, false, nullptr},
        {"a", 1, -2, "", false, false, false, false, nullptr},    {"a", 1, 7, "", true, false, false, false, nullptr},
        {"a", 2, 0, "", false, false, false, false, nullptr},     {"a", 2, 99, "", false, true, false, false, "99"},
        {"a", 2, 100, "", false, true, false, false, "\u00B7\u00B7\u00B7"},
        {"a", 3, 0, "有奖", false, false, true, false, nullptr},  {"invite_code", 0, 0, "", false, false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        auto row = std::make_shared<QMUserCenterModel>();
        row->identifier = c.identifier;
        row->title = "标题";
        row->showUnread = c.kind;
        row->count = c.count;
        row->redLabelText = c.red;
        row->desc = "AB12";
        cell->setModel(row);
        const std::string what = std::string(c.identifier) + " kind " + std::to_string(c.kind) + " count " + std::to_string(c.count);
        EXPECT_EQ(!driver().find(QMCenterRowIds::unreadDot, cell)->isHidden(), c.dot) << what;
        EXPECT_EQ(!driver().find(QMCenterRowIds::unreadCount, cell)->isHidden(), c.badge) << what;
        EXPECT_EQ(!driver().find(QMCenterRowIds::unreadText, cell)->isHidden(), c.text) << what;
        EXPECT_EQ(!driver().find(QMCenterRowIds::desc, cell)->isHidden(), c.desc) << what;
        if (c.badgeText) { EXPECT_EQ(driver().find(QMCenterRowIds::unreadCount, cell)->text(), c.badgeText) << what; }
        if (c.text) { EXPECT_EQ(driver().find(QMCenterRowIds::unreadText, cell)->text(), c.red); }
        if (c.desc) { EXPECT_EQ(driver().find(QMCenterRowIds::desc, cell)->text(), "AB12"); }
        ASSERT_TRUE(cell->accessoryView);
        EXPECT_EQ(cell->accessoryView->frame().size.width, std::string(c.identifier) == "invite_code" ? 1 : 20) << what;
        // The arrow shows at its own size, not stretched (blurred) to its box.
        if (auto arrow = std::dynamic_pointer_cast<UIImageView>(cell->accessoryView); arrow && arrow->image()) {
            const CGSize own = arrow->image()->size();
            const CGRect drawn = UIContentModeRect(arrow->contentMode, arrow->bounds(), own);
            EXPECT_EQ(drawn.size, own) << what;
        }
    }
    // A text mark without text is an empty red mark 5 pt wide.
    auto row = std::make_shared<QMUserCenterModel>();
    row->showUnread = QMUserCenterModel::MarkText;
    cell->setModel(row);
    EXPECT_FALSE(driver().find(QMCenterRowIds::unreadText, cell)->isHidden());
    EXPECT_EQ(cell->unreadNewLabelWidth, 5);
}

class HeaderViewTest : public ScreenTest {
protected:
    std::shared_ptr<QMPersonCenterHeaderView> header = QMPersonCenterHeaderView::create({0, 0, 375, 310});
    static std::shared_ptr<QMOtherPersonHomePagePersonModel> profile(long talent, std::string dav = "") {
        auto p = std::make_shared<QMOtherPersonHomePagePersonModel>();
        p->nickname = "小明";
        p->dubbingNumber = 8086;
        p->talent_status = talent;
        p->dav = std::move(dav);
        p->follows = 12;
        p->fans = 10000;
        p->photos = 3;
        p->shows = 2345678;
        return p;
    }
};

TEST_F(HeaderViewTest, CounterTextsWithOnlyTheWanSmaller) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        long n;
        const char* text;
    } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "1.00万"}, {12345, "1.23万"}, {2345678, "234.57万"}, {-3, "-3"}};
    for (const auto& c : cases) {
        auto text = QMPersonCenterHeaderView::attriStringFromNumber(c.n);
        EXPECT_EQ(text.string(), c.text) << c.n;
        // Ranges count UTF-16 units: the 万 is the one unit of a last run of its own.
        const bool hasWan = c.n > 9999;
        ASSERT_EQ(text.runs().size(), hasWan ? 2u : 1u) << c.n;
        for (std::size_t i = 0; i < text.runs().size(); ++i) {
            const auto& run = text.runs()[i];
            const bool wan = hasWan && i == 1;
            if (wan) { EXPECT_EQ(run.range.length, 1u); }
            ASSERT_TRUE(run.attributes.font) << c.n;
            EXPECT_EQ((*run.attributes.font)->pointSize(), (wan ? css->fontOfH4 : css->fontOfH1)->pointSize()) << c.n;
            EXPECT_EQ(run.attributes.foregroundColor, css->color_3);
        }
    }
}

TEST_F(HeaderViewTest, TalentStatesAndCertification) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        long status;
        const char* dav;
        bool bigShown;
        const char* text;
        UIColor color;
        bool tappable;
    } cases[] = {{0, "", false, "点击认证", css->color_6, true},        {1, "", false, "正在审核", css->color_6, true},
                 {2, "", true, "配音达人", css->color_10, true},        {3, "", true, "配音达人", css->color_6, true},
                 {2, "官方认证", true, "官方认证", css->color_11, false}, {0, "", false, "点击认证", css->color_6, true},
                 {5, "", false, "点击认证", css->color_6, true}};
    for (const auto& c : cases) {
        header->updateDataInfo(profile(c.status, c.dav));
        EXPECT_EQ(!driver().find(QMCenterHeaderIds::starIcon, header)->isHidden(), c.bigShown) << c.status << c.dav;
        EXPECT_FALSE(driver().find(QMCenterHeaderIds::starDesc, header)->isHidden());
        EXPECT_EQ(driver().find(QMCenterHeaderIds::star, header)->text(), c.text) << c.status << c.dav;
        EXPECT_EQ(driver().find(QMCenterHeaderIds::star, header)->textColor(), c.color) << c.status << c.dav;
        EXPECT_EQ(driver().find(QMCenterHeaderIds::star, header)->userInteractionEnabled, c.tappable) << c.status << c.dav;
    }
    EXPECT_EQ(driver().find(QMCenterHeaderIds::userNumber, header)->text(), "ID：8086");
    EXPECT_EQ(driver().find(QMCenterHeaderIds::fans, header)->attributedText()->string(), "1.00万");
    header->updateDataInfo(nullptr);
    EXPECT_EQ(driver().find(QMCenterHeaderIds::nickname, header)->text(), "小明");
}

TEST_F(HeaderViewTest, LoginStatesAndALogoutAfterAFullUpdate) {
    QMLoginUser::setNickname("晓明");
    struct Case {
        long sex;
        bool shown;
        CGFloat width;
    } sexes[] = {{0, false, 0}, {1, true, 14}, {2, true, 14}, {7, false, 0}};
    for (const auto& c : sexes) {
        QMLoginUser::setSex(c.sex);
        header->resetHeaderViewWithLogin(true);
        EXPECT_EQ(!driver().find(QMCenterHeaderIds::sex, header)->isHidden(), c.shown) << c.sex;
        EXPECT_EQ(header->sexImageWidthConstraint, c.width) << c.sex;
    }
    EXPECT_EQ(driver().find(QMCenterHeaderIds::nickname, header)->text(), "晓明");
    EXPECT_FALSE(driver().find(QMCenterHeaderIds::editButton, header)->isHidden());
    header->updateDataInfo(profile(2));
    header->resetHeaderViewWithLogin(false);
    EXPECT_EQ(driver().find(QMCenterHeaderIds::nickname, header)->text(), "请登录");
    const std::shared_ptr<UIView> hidden[] = {driver().find(QMCenterHeaderIds::editButton, header), driver().find(QMCenterHeaderIds::sex, header),
                                              driver().find(QMCenterHeaderIds::userNumber, header), driver().find(QMCenterHeaderIds::starIcon, header),
                                              driver().find(QMCenterHeaderIds::starDesc, header), driver().find(QMCenterHeaderIds::star, header)};
    for (const auto& v : hidden) EXPECT_TRUE(v->isHidden());
    for (const auto& id : {QMCenterHeaderIds::follows, QMCenterHeaderIds::fans, QMCenterHeaderIds::albums, QMCenterHeaderIds::works})
        EXPECT_EQ(driver().find(id, header)->text(), "0");
}

TEST_F(HeaderViewTest, TapsReachOnlyTheCallbacksThatAreSet) {
    header->onTapFansGesture();   // nothing set: nothing happens
    int follows = 0, stars = 0;
    header->touchFollowsButtonBlock = [&](const std::shared_ptr<Object>& sender) { follows += sender ? 10 : 1; };
    header->touchDubbingStarButtonBlock = [&](const std::shared_ptr<Object>&) { ++stars; };
    header->onTapFollowsGesture();
    header->onTapDubbingStarGesture();
    header->onTapAlbumGesture();
    EXPECT_EQ(follows, 1);
    EXPECT_EQ(stars, 1);
}

}  // namespace
