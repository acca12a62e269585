// Bill rows by kind and state, month sections across pages and device zones, and the wallet's
// account record with its older client.
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/ServiceTest.h"

#include <optional>
#include <vector>

namespace {

const bool zoneResetRegistered = TestResets::add("bills-device-zone", [] { TimeZone::resetDeviceZone(); });

std::shared_ptr<QMBillRecordModel> bill(long type, long state, const std::string& remark, const std::string& amount,
                                        long from = 0, long long time = kMarch5) {
    auto b = std::make_shared<QMBillRecordModel>();
    b->type = type;
    b->state = state;
    b->remark = remark;
    b->amountString = amount;
    b->from = from;
    b->createTime = time;
    b->desc = "账单 " + std::to_string(type);
    b->titleHeight = 20;
    return b;
}

std::vector<std::string> titles(const std::vector<std::shared_ptr<QMBillSectionModel>>& sections) {
    std::vector<std::string> out;
    for (const auto& s : sections) out.push_back(s->sectionTitle + " x" + std::to_string(s->billArray.size()));
    return out;
}

class BillCellTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
    }
};

TEST_F(BillCellTest, EachKindAndStateShowsItsIconTextsAndColours) {
    const UIColor red = UIColor::redColor(), grey = UIColor_Hex::colorWithHex(0x333333);
    struct Case {
        const char* name;
        std::shared_ptr<QMBillRecordModel> model;
        const char* icon;   // nothing: the avatar
        const char* price;
        UIColor message;
        bool reason;
        bool selectable;
        const char* origin;
    };
    const std::vector<Case> cases = {
        {"a user's tip", bill(1, 2, "已到账", "5", 1), nullptr, "+5.00", grey, false, false, "来自Tovimo"},
        {"a recharge waiting", bill(2, 1, "待付款", "30"), "wallet_ico_recharge", "+30.00", red, false, false, ""},
        {"a failed recharge", bill(2, 2, "充值失败", "30"), "wallet_ico_recharge", "+30.00", red, false, false, ""},
        {"a failed withdrawal", bill(3, 3, "提现失败", "-5", 2), "wallet_ico_withdraw", "-5.00", red, true, true, nullptr},
        {"a withdrawal", bill(3, 2, "已提现", "-5", 3), "wallet_ico_withdraw", "-5.00", grey, false, false, nullptr},
        {"a reward", bill(5, 2, "已到账", "0"), "wallet_ico_reward", "0.00", grey, false, false, ""},
        {"a purchase of kind 9", bill(9, 3, "已退款", "abc"), "dubbing_icon_buying", "0.00", red, false, true, ""},
        {"a purchase of kind 0", bill(0, 2, "已购买", "-12.5", 7), "dubbing_icon_buying", "-12.50", grey, false, false, ""},
    };
    auto controller = std::make_shared<UIViewController>();
    controller->view()->setBackgroundColor(UIColor::whiteColor());
    std::vector<std::shared_ptr<QMBillRecordTableViewCell>> cells;
    CGFloat y = 70;
    for (const auto& c : cases) {
        auto cell = std::make_shared<QMBillRecordTableViewCell>(UITableViewCellStyle::Default, kQMBillRecordTableViewCellIdentifier);
        cell->setFrame(CGRectMake(0, y, 375, 67));
        y += 68;
        c.model->createTimeString = "03-05 09:07";
        cell->setModel(c.model);
        controller->view()->addSubview(cell);
        cells.push_back(cell);
    }
    pushScreen(controller);
    driver().advance(0.5);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& cell = cells[i];
        SCOPED_TRACE(c.name);
        if (c.icon) EXPECT_EQ(driver().find(QMBillRecordCellIds::icon, cell)->image()->name(), c.icon);
        else EXPECT_EQ(driver().find(QMBillRecordCellIds::icon, cell)->image()->name(), "default_avatar");
        EXPECT_EQ(driver().find(QMBillRecordCellIds::price, cell)->text(), c.price);
        EXPECT_EQ(driver().find(QMBillRecordCellIds::message, cell)->textColor(), c.message);
        EXPECT_EQ(driver().find(QMBillRecordCellIds::reason, cell)->text(), c.reason ? "提现失败，金额已退回钱包" : "");
        EXPECT_EQ(cell->selectionStyle == UITableViewCellSelectionStyle::Default, c.selectable);
        EXPECT_TRUE(driver().find(QMBillRecordCellIds::origin, cell)->isHidden());
        if (c.origin) { EXPECT_EQ(driver().find(QMBillRecordCellIds::origin, cell)->text(), c.origin); }
        EXPECT_EQ(driver().find(QMBillRecordCellIds::title, cell)->frame().size.height, 25);   // the measured height and 5 points
        EXPECT_EQ(driver().find(QMBillRecordCellIds::icon, cell)->layer().cornerRadius, driver().find(QMBillRecordCellIds::icon, cell)->frame().size.width / 2);
    }
    screenshot("bill_cells_every_kind");
    EXPECT_EQ(driver().find(QMBillRecordCellIds::origin, cells[3])->text(), "来自Sprigo");
    // A later bill without an origin leaves the label as it was.
    cells[3]->setModel(bill(3, 3, "提现失败", "-5"));
    EXPECT_EQ(driver().find(QMBillRecordCellIds::origin, cells[3])->text(), "来自Sprigo");
    EXPECT_EQ(driver().find(QMBillRecordCellIds::reason, cells[3])->textColor(), UIColor_Hex::colorWithHex(0xFF3B3B));
}

TEST_F(BillCellTest, AWrappedTitleKeepsAClosingBracketWithTheCharacterBeforeIt) {
    // The row is measured with the lines broken between words, so the title is drawn so too:
    // "）" never starts a line of its own.
    auto model = bill(2, 1, "待付款", "20");
    model->desc = "账户充值（微信支付）";
    auto cell = std::make_shared<QMBillRecordTableViewCell>(UITableViewCellStyle::Default, kQMBillRecordTableViewCellIdentifier);
    const auto measured = TextMeasure::lineEnds(NSAttributedString(model->desc, [] {
                                                    NSStringAttributes a;
                                                    a.font = QMStyleSheet::currentStyleSheet()->fontOfH2;
                                                    return a;
                                                }()),
                                                149);
    EXPECT_EQ(measured, (std::vector<unsigned long>{8, 10}));   // "账户充值（微信支" and "付）"
    model->titleHeight = 2 * 22;
    cell->setFrame(CGRectMake(0, 0, 375, 90));
    cell->setModel(model);
    cell->layoutIfNeeded();
    const auto& label = *driver().find(QMBillRecordCellIds::title, cell);
    TextLayoutOptions drawn;
    drawn.size = label.frame().size;
    drawn.maximumNumberOfLines = label.numberOfLines();
    drawn.lineBreakMode = label.lineBreakMode();
    drawn.truncatesLastVisibleLine = true;
    std::vector<unsigned long> ends;
    for (const auto& line : TextMeasurer::current().layout(NSAttributedString(label.text(), [&] {
                                                                NSStringAttributes a;
                                                                a.font = label.font();
                                                                return a;
                                                            }()),
                                                            drawn)
                                .lines)
        ends.push_back(line.range.location + line.range.length);
    EXPECT_EQ(ends, measured);
}

class BillSectionsTest : public ServiceTest {};

TEST_F(BillSectionsTest, AMonthSplitByAPageStaysOneSectionAndTimesFollowTheDeviceZone) {
    QMLocalization::loadLanguageFiles();
    TimeZone::setDeviceZone("Asia/Shanghai");
    std::vector<std::shared_ptr<QMBillSectionModel>> sections;
    QMBillSectionModel::appendBillsByMonth(sections, {bill(2, 2, "", "1", 0, kMarch20), bill(2, 2, "", "1", 0, kMarch5)}, "MM-dd HH:mm");
    QMBillSectionModel::appendBillsByMonth(sections, {bill(2, 2, "", "1", 0, kMarch1), bill(2, 2, "", "1", 0, kFebruary14)}, "MM-dd HH:mm");
    EXPECT_EQ(titles(sections), (std::vector<std::string>{"2017年3月 x3", "2017年2月 x1"}));
    // March, April (a page of its own), March again: three sections.
    sections.clear();
    const long long april2 = kMarch20 + 13 * 86400;
    QMBillSectionModel::appendBillsByMonth(sections, {bill(2, 2, "", "1", 0, kMarch5)}, "MM-dd HH:mm");
    QMBillSectionModel::appendBillsByMonth(sections, {bill(2, 2, "", "1", 0, april2)}, "MM-dd HH:mm");
    QMBillSectionModel::appendBillsByMonth(sections, {bill(2, 2, "", "1", 0, kMarch1)}, "MM-dd HH:mm");
    EXPECT_EQ(titles(sections), (std::vector<std::string>{"2017年3月 x1", "2017年4月 x1", "2017年3月 x1"}));

    // 1 March 10:00 in China is still 28 February in New York.
    struct Zone {
        const char* name;
        const char* time;
        const char* section;
    } zones[] = {{"Asia/Shanghai", "03-01 10:00", "2017年3月 x1"}, {"America/New_York", "02-28 21:00", "2017年2月 x1"}};
    for (const auto& z : zones) {
        ASSERT_TRUE(TimeZone::setDeviceZone(z.name));
        sections.clear();
        auto b = bill(2, 2, "", "1", 0, kMarch1);
        QMBillSectionModel::appendBillsByMonth(sections, {b}, "MM-dd HH:mm");
        EXPECT_EQ(b->createTimeString, z.time) << z.name;
        EXPECT_EQ(titles(sections), std::vector<std::string>{z.section}) << z.name;
    }
    TimeZone::resetDeviceZone();
}

class AccountRecordTest : public ServiceTest {};

TEST_F(AccountRecordTest, AMissingAccountStaysEmptyAndTheOlderClientSendsTheTeacherOnlyWhenStored) {
    api().onEnvelope(QMWalletEndpoints::myWallet, 1, "ok", {{"user_available", "8"}, {"tch_available", "0"}, {"user_activity", "充50送5"}});
    auto service = std::make_shared<QMMyWalletService>();
    auto out = sendTyped([&](auto ok, auto no) { service->getMyWalletDataWithSuccess(ok, no); });
    auto account = out.data.modelAs<QMMyWalletModel>();
    ASSERT_TRUE(account);
    EXPECT_TRUE(account->alipayAccount.empty());
    EXPECT_EQ(account->activityHint, "充50送5");
    EXPECT_EQ(api().last(QMWalletEndpoints::myWallet).method, "POST");

    auto older = std::make_shared<QMUserAccountServer>();
    for (bool teacher : {false, true}) {
        SCOPED_TRACE(teacher);
        QMLoginUser::setTeacherID(teacher ? Json("42") : Json());
        std::shared_ptr<QMUserAccountTopModel> reply;
        older->postToGetAccountwithSuccess([&](const QMReply<QMUserAccountTopModel>& r) { reply = r.model; },
                                           [](const QMNetReply&) { ADD_FAILURE(); });
        ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
        auto sent = api().last(QMWalletEndpoints::myWallet);
        EXPECT_EQ(sent.param("auth_token"), *QMLoginUser::authToken());
        EXPECT_EQ(sent.hasParam("tch_id"), teacher);
        if (teacher) {
            EXPECT_EQ(sent.param("tch_id"), "42");
        }
        EXPECT_EQ(reply->status, 1);
        ASSERT_TRUE(reply->userAccountModel);
        EXPECT_EQ(reply->userAccountModel->userAvailable, "8");
        EXPECT_EQ(reply->userAccountModel->userActivity, "充50送5");
        EXPECT_TRUE(reply->userAccountModel->alipayAccount.empty());
    }
}

// The second withdrawal client: POST "funds_withdraw_cash" with the caller's amount; success
// gets the whole reply (a refusal too, with its message), failure a request that failed.
TEST_F(AccountRecordTest, TheSecondWithdrawClientHandsOverTheWholeReply) {
    auto server = std::make_shared<QMPayWithdrawServer>();
    struct Case {
        const char* name;
        long status;
        const char* msg;
    };
    for (const Case& c : {Case{"accepted", 1, "提现申请已提交"}, Case{"refused", 0, "可提现金额不足"}}) {
        SCOPED_TRACE(c.name);
        api().onEnvelope(QMWalletEndpoints::withdraw, c.status, c.msg, Json{{"left", "2.50"}});
        std::optional<QMReply<QMRawData>> reply;
        server->getPayWithdraw({"12.5"}, [&](const QMReply<QMRawData>& r) { reply = r; }, [](const QMNetReply&) { ADD_FAILURE(); });
        ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->json().value("status", -1), c.status);
        EXPECT_EQ(reply->json().value("msg", ""), c.msg);
        EXPECT_EQ(jsonAt(reply->json(), "data").value("left", ""), "2.50");
        const auto sent = api().last(QMWalletEndpoints::withdraw);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.param("amount"), "12.5");
    }
    api().fail(QMWalletEndpoints::withdraw);
    bool failed = false;
    server->getPayWithdraw({"1"}, [](const QMReply<QMRawData>&) { ADD_FAILURE(); }, [&](const QMNetReply& r) { failed = r.failed; });
    ASSERT_TRUE(runUntil([&] { return failed; }));
}

}  // namespace
