// The demo server's wallet: balance and bills per user (two months of bills and pending
// recharges of both pay services, made the first time a user's wallet is asked for), recharge
// prices with a default, a recharge activity, orders for Alipay and WeChat Pay, a teacher's price
// and income, the withdrawal account with its codes (printed where the server reports), and
// redeem codes. Amounts are kept in whole cents. An order through a pay service (a recharge, a
// tip, a purchase) stays pending until its pay service's notice says the user paid it (the pay
// stand-ins send it, as the vendors' servers do): only then does a recharge reach the balance,
// a tip the author and a purchase its buyer.
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/pay/PayNotice.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace wallet_api = QMWalletEndpoints;

namespace {

constexpr long long kCodeLifetime = 1800;   // seconds a wallet code holds
// The demo merchant's accounts with the two pay services, as its orders name them.
constexpr const char* kWeChatMerchantId = "1900000109";
constexpr const char* kAlipayPartnerId = "2088000000000001";

std::string yuan(long long cents) {
    char buffer[40];
    const bool negative = cents < 0;
    unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "", m / 100, m % 100);
    return buffer;
}

long long cents(const std::string& text) {
    // The amount as the app sends it ("9.99", "30"): whole yuan and up to two decimals.
    std::size_t i = 0;
    long long whole = 0, fraction = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        int places = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && places < 2; ++i, ++places)
            fraction = fraction * 10 + (text[i] - '0');
        for (; places < 2; ++places) fraction *= 10;
    }
    return whole * 100 + fraction;
}

// The merchant key the demo's Alipay orders carry: made once per run, held in memory only.
const std::string& demoMerchantKey() {
    static std::once_flag once;
    static std::string key;
    std::call_once(once, [] {
        if (auto made = demoMakeRSAKey(1024, "Larkwell demo merchant")) key = made->privateKeyBase64;
    });
    return key;
}

void ensureSchema(DemoStore& store) {
    store.update("CREATE TABLE IF NOT EXISTS wallets (uid INTEGER PRIMARY KEY, balance INTEGER NOT NULL, income INTEGER NOT NULL,"
                 " price INTEGER NOT NULL, with_account TEXT NOT NULL)",
                 {});
    store.update("CREATE TABLE IF NOT EXISTS bills (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL,"
                 " created INTEGER NOT NULL, trade_type INTEGER NOT NULL, status INTEGER NOT NULL, status_str TEXT NOT NULL,"
                 " amount INTEGER NOT NULL, description TEXT NOT NULL, out_order_id TEXT NOT NULL, remark TEXT NOT NULL)",
                 {});
    store.update("CREATE TABLE IF NOT EXISTS wallet_orders (order_id TEXT PRIMARY KEY, uid INTEGER NOT NULL,"
                 " amount INTEGER NOT NULL, kind TEXT NOT NULL, paid INTEGER NOT NULL)",
                 {});
    // What a tip's or a purchase's order pays for: the writes its notice carries out (a JSON
    // array of statements and their arguments). An order without a row here is a recharge.
    store.update("CREATE TABLE IF NOT EXISTS wallet_order_goods (order_id TEXT PRIMARY KEY, writes TEXT NOT NULL)", {});
    store.update("CREATE TABLE IF NOT EXISTS redeemed (uid INTEGER NOT NULL, code TEXT NOT NULL, PRIMARY KEY (uid, code))", {});
    // The verification codes sent to withdrawal accounts: the last one per user and account.
    store.update("CREATE TABLE IF NOT EXISTS wallet_codes (uid INTEGER NOT NULL, account TEXT NOT NULL, code TEXT NOT NULL,"
                 " created INTEGER NOT NULL, PRIMARY KEY (uid, account))",
                 {});
}

// Whether `code` is the live code the user was last sent for `account`.
bool walletCodeMatches(DemoStore& store, long long uid, const std::string& account, const std::string& code) {
    if (code.empty()) return false;
    auto found = store.row("SELECT code FROM wallet_codes WHERE uid = ? AND account = ? AND created > ?",
                           {uid, account, demo_reply::now() - kCodeLifetime});
    return found && stringValue(jsonAt(*found, "code")) == code;
}

std::string newOrderId(long long uid) {
    static std::atomic<long long> serial{0};   // requests are answered on several threads
    return format("LW%lld%lld%lld", demo_reply::now(), uid, ++serial);
}

bool addOrder(FMDatabase& d, long long uid, const std::string& orderId, long long amount, const std::string& kind) {
    return d.executeUpdate("INSERT INTO wallet_orders (order_id, uid, amount, kind, paid) VALUES (?, ?, ?, ?, 0)",
                           {orderId, uid, amount, kind});
}

// An open order for goods: the order and the writes its payment will make.
bool addGoodsOrder(FMDatabase& d, long long uid, const std::string& orderId, long long amount, const std::string& kind,
                   const std::vector<DemoPaidWrite>& onPaid) {
    Json writes = Json::array();
    for (const DemoPaidWrite& write : onPaid) writes.push_back(Json{{"sql", write.sql}, {"args", write.args}});
    return addOrder(d, uid, orderId, amount, kind) &&
           d.executeUpdate("INSERT INTO wallet_order_goods (order_id, writes) VALUES (?, ?)", {orderId, writes.dump()});
}

bool addBill(FMDatabase& d, long long uid, long long created, long tradeType, long status, const std::string& statusText,
             long long amount, const std::string& description, const std::string& orderId = {},
             const std::string& remark = {}) {
    return d.executeUpdate("INSERT INTO bills (uid, created, trade_type, status, status_str, amount, description, out_order_id, remark)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {uid, created, static_cast<long long>(tradeType), static_cast<long long>(status), statusText, amount,
                            description, orderId, remark});
}

// The user's wallet, made with its sample bills the first time. The wallet and its bills are
// made in one transaction: the app asks for the wallet and its bills at once, and a bills page
// read between the wallet's row and its bills would be empty.
Json wallet(DemoStore& store, long long uid) {
    ensureSchema(store);
    if (auto row = store.row("SELECT * FROM wallets WHERE uid = ?", {uid})) return *row;
    store.transaction([&](FMDatabase& d) {
        auto found = d.executeQuery("SELECT uid FROM wallets WHERE uid = ?", {uid});
        if (!found || !found->empty()) return false;   // made by a request that came just before
        const long long now = demo_reply::now();
        const long long month = 31 * 86400;
        const std::string alipayOrder = newOrderId(uid), wechatOrder = newOrderId(uid);
        return d.executeUpdate(
                   "INSERT INTO wallets (uid, balance, income, price, with_account) VALUES (?, 1250, 3500, 300, '13812345678')",
                   {uid}) &&
               addBill(d, uid, now - month - 86400 * 3, 2, 2, "已完成", 5000, "账户充值") &&
               addBill(d, uid, now - month - 86400, 3, 3, "提现失败", -2000, "提现", {}, "支付宝账户信息有误") &&
               addBill(d, uid, now - 86400 * 2, 5, 2, "已完成", -200, "打赏了一段配音") &&
               addOrder(d, uid, alipayOrder, 3000, "alipay") &&
               addBill(d, uid, now - 7200, 2, 1, "待付款", 3000, "账户充值（支付宝）", alipayOrder) &&
               addOrder(d, uid, wechatOrder, 2000, "wechat") &&
               addBill(d, uid, now - 3600, 2, 1, "待付款", 2000, "账户充值（微信支付）", wechatOrder);
    });
    return store.row("SELECT * FROM wallets WHERE uid = ?", {uid}).value_or(Json::object());
}

Json orderData(const DemoRequest& request, const std::string& orderId, long long amount, const std::string& kind) {
    Json data{{"order_id", orderId}, {"title", "账户充值"}, {"desc", "Larkwell 钱包充值"}, {"amount", yuan(amount)},
              {"return_url", request.baseURL + kDemoPayNoticePath}};
    if (kind == "wechat") {
        data[DEMO_KEY(QMRechargeOrderModel, wx_app_id)] = "wx5c2b3d4e6f708192";
        data[DEMO_KEY(QMRechargeOrderModel, wx_mch_account)] = kWeChatMerchantId;
        data[DEMO_KEY(QMRechargeOrderModel, prepay_id)] = "wx" + orderId;
        data[DEMO_KEY(QMRechargeOrderModel, nonce_str)] = orderId.substr(orderId.size() > 8 ? orderId.size() - 8 : 0);
        data[DEMO_KEY(QMRechargeOrderModel, timestamp)] = std::to_string(demo_reply::now());
        data[DEMO_KEY(QMRechargeOrderModel, sign)] = "DEMO" + orderId;
    } else {
        data[DEMO_KEY(QMRechargeOrderModel, alipayPid)] = kAlipayPartnerId;
        data[DEMO_KEY(QMRechargeOrderModel, alipayAccount)] = "pay@larkwell.example.com";
        data[DEMO_KEY(QMRechargeOrderModel, alipayPrivateKey)] = demoMerchantKey();
    }
    return data;
}

// Pays an open order of the user's inside the caller's transaction: its pending bill becomes
// done, and a recharge's amount reaches the balance while a tip's or a purchase's order makes
// the writes it was ordered with. False when there is no such open order or a write failed.
bool payOrder(FMDatabase& d, long long uid, const std::string& orderId) {
    auto order = d.executeQuery("SELECT amount FROM wallet_orders WHERE order_id = ? AND uid = ? AND paid = 0", {orderId, uid});
    if (!order || order->empty()) return false;
    const long long amount = longLongValue(jsonAt(order->front(), "amount"));
    auto goods = d.executeQuery("SELECT writes FROM wallet_order_goods WHERE order_id = ?", {orderId});
    if (!goods) return false;
    if (!d.executeUpdate("UPDATE wallet_orders SET paid = 1 WHERE order_id = ?", {orderId}) ||
        !d.executeUpdate("UPDATE bills SET status = 2, status_str = '已完成' WHERE out_order_id = ? AND uid = ?", {orderId, uid})) {
        return false;
    }
    if (goods->empty()) return d.executeUpdate("UPDATE wallets SET balance = balance + ? WHERE uid = ?", {amount, uid});
    const Json writes = Json::parse(stringValue(jsonAt(goods->front(), "writes")), nullptr, false);
    if (!writes.is_array()) return false;
    for (const Json& write : writes) {
        const Json& args = jsonAt(write, "args");
        if (!d.executeUpdate(stringValue(jsonAt(write, "sql")), args.is_array() ? std::vector<Json>(args.begin(), args.end())
                                                                                 : std::vector<Json>{})) {
            return false;
        }
    }
    return true;
}

Json billsPage(DemoStore& store, const DemoRequest& request, bool olderCoding) {
    wallet(store, request.uid);
    const auto page = demoParams<QMPageParams>(request);
    const long long start = std::max(0L, page.start);
    const long long rows = std::clamp(request.has("rows") ? page.rows : 10L, 1L, 50L);
    Json list = Json::array();
    for (const auto& bill : store.query("SELECT * FROM bills WHERE uid = ? ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                        {request.uid, rows, start})) {
        long type = integerValue(jsonAt(bill, "trade_type"));
        long status = integerValue(jsonAt(bill, "status"));
        if (olderCoding) {
            // The older list: 1 recharge, 2 withdrawal; 0 an open bill.
            type = type == 2 ? 1 : type == 3 ? 2 : type;
            status = status == 1 ? 0 : 1;
        }
        const long long amount = longLongValue(jsonAt(bill, "amount"));
        list.push_back({{DEMO_KEY(QMBillRecordModel, identifier), std::to_string(longLongValue(jsonAt(bill, "id")))},
                        {DEMO_KEY(QMBillRecordModel, billOrigin), 1},
                        {DEMO_KEY(QMBillRecordModel, orderId), jsonAt(bill, "out_order_id")},
                        {DEMO_KEY(QMBillRecordModel, type), type},
                        {DEMO_KEY(QMBillRecordModel, amountString), yuan(amount)},
                        {DEMO_KEY(QMBillRecordModel, desc), jsonAt(bill, "description")},
                        {DEMO_KEY(QMBillRecordModel, createTime), longLongValue(jsonAt(bill, "created"))},
                        {DEMO_KEY(QMBillRecordModel, userId), ""},
                        {DEMO_KEY(QMBillRecordModel, userAvatar), ""},
                        {DEMO_KEY(QMBillRecordModel, state), status},
                        {DEMO_KEY(QMBillRecordModel, remark), jsonAt(bill, "status_str")},
                        {DEMO_KEY(QMBillRecordModel, failInfo), jsonAt(bill, "remark")}});
    }
    return demo_reply::ok(list);
}

Json apiMyAccount(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    return demo_reply::ok({{DEMO_KEY(QMMyWalletNewModel, balance), yuan(longLongValue(jsonAt(w, "balance")))},
                           {DEMO_KEY(QMMyWalletNewModel, withdraw), yuan(longLongValue(jsonAt(w, "income")))},
                           {DEMO_KEY(QMMyWalletNewModel, alipayAccount), jsonAt(w, "with_account")}});
}

Json apiMyWallet(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    return demo_reply::ok({{"user_available", yuan(longLongValue(jsonAt(w, "balance")))},
                           {"tch_price", yuan(longLongValue(jsonAt(w, "price")))},
                           {"tch_available", yuan(longLongValue(jsonAt(w, "income")))},
                           {"with_account", jsonAt(w, "with_account")},
                           {"user_activity", "充100送10元"}});
}

// The amount is read from its text, to the cent, where its field (a number in yuan) would round.
Json apiDeposit(DemoContext& c, const DemoRequest& r) {
    wallet(c.store, r.uid);
    const long long amount = cents(r.text("amount"));
    if (amount <= 0) return demo_reply::refused("请输入充值金额");
    if (amount > 5000000) return demo_reply::refused("单次充值不能超过50000元");
    const std::string kind = demoParams<wallet_api::DepositParams>(r).payType == 3L ? "wechat" : "alipay";
    const std::string orderId = newOrderId(r.uid);
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        // Pending until the pay service's notice says it is paid.
        return addOrder(d, r.uid, orderId, amount, kind) &&
               addBill(d, r.uid, demo_reply::now(), 2, 1, "待付款", amount, "账户充值", orderId);
    });
    if (!stored) return demo_reply::refused("充值失败，请稍后再试");
    return demo_reply::ok(orderData(r, orderId, amount, kind));
}

Json apiPayDeposit(DemoContext& c, const DemoRequest& r) {
    wallet(c.store, r.uid);
    const std::string orderId = demoParams<wallet_api::PayDepositParams>(r).outOrderId;
    auto order = c.store.row("SELECT * FROM wallet_orders WHERE order_id = ? AND uid = ?", {orderId, r.uid});
    if (!order) return demo_reply::refused("订单不存在");
    if (integerValue(jsonAt(*order, "paid")) != 0) return demo_reply::refused("订单已支付");
    // The order goes out again to be paid; it stays pending until its pay service's notice. A
    // tip's or a purchase's order keeps the title of its bill.
    const long long amount = longLongValue(jsonAt(*order, "amount"));
    const std::string kind = stringValue(jsonAt(*order, "kind"));
    Json data = orderData(r, orderId, amount, kind);
    if (c.store.row("SELECT order_id FROM wallet_order_goods WHERE order_id = ?", {orderId})) {
        if (auto bill = c.store.row("SELECT description FROM bills WHERE out_order_id = ? AND uid = ?", {orderId, r.uid})) {
            data["title"] = jsonAt(*bill, "description");
            data["desc"] = jsonAt(*bill, "description");
        }
    }
    return demo_reply::ok(data);
}

// A tip to a work's author: from the balance at once, or an Alipay or WeChat Pay order that
// reaches the author (his income, his bill, the work's tippers) when its pay service's notice
// says it was paid; the payer's bill waits as "待付款" until then.
Json apiReward(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    const auto tip = demoParams<wallet_api::RewardParams>(r);
    const long long amount = cents(tip.amount.value_or(""));
    if (amount <= 0) return demo_reply::refused("请选择打赏金额");
    const long long showId = demoNumber(tip.showId);
    auto show = c.store.row("SELECT uid FROM shows WHERE id = ?", {showId});
    if (!show) return demo_reply::refused("作品不存在");
    const std::string& type = tip.type;
    if (type != "0" && type != "1" && type != "3") return demo_reply::refused("请选择付款方式");
    const long long author = longLongValue(jsonAt(*show, "uid"));
    if (type == "0") {
        if (author == r.uid) return demo_reply::refused("不能用余额打赏自己的作品");
        if (amount > longLongValue(jsonAt(w, "balance"))) return demo_reply::refused("账户余额不足");
    }
    wallet(c.store, author);
    const long long now = demo_reply::now();
    // What reaches the author, at once from the balance or on the order's notice.
    const std::vector<DemoPaidWrite> toAuthor = {
        {"UPDATE wallets SET income = income + ? WHERE uid = ?", {amount, author}},
        {"INSERT INTO bills (uid, created, trade_type, status, status_str, amount, description, out_order_id, remark)"
         " VALUES (?, ?, 4, 2, '已到账', ?, '作品收到打赏', '', '')",
         {author, now, amount}},
        {"INSERT INTO rewards (show_id, uid, amount, created) VALUES (?, ?, ?, ?)", {showId, r.uid, amount, now}}};
    if (type != "0") {
        const std::string kind = type == "3" ? "wechat" : "alipay";
        const std::string orderId = newOrderId(r.uid);
        const bool stored = c.store.transaction([&](FMDatabase& d) {
            return addGoodsOrder(d, r.uid, orderId, amount, kind, toAuthor) &&
                   addBill(d, r.uid, now, 5, 1, "待付款", -amount, "打赏了一段配音", orderId);
        });
        if (!stored) return demo_reply::refused("打赏失败，请稍后再试");
        Json order = orderData(r, orderId, amount, kind);
        order["title"] = "打赏";
        order["desc"] = "打赏配音作品";
        return demo_reply::ok(order);
    }
    // The tip from the balance, its bills and the author's income together, or nothing.
    bool tooLittle = false;
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        auto balance = d.executeQuery("SELECT balance FROM wallets WHERE uid = ?", {r.uid});
        if (!balance || balance->empty() || longLongValue(jsonAt(balance->front(), "balance")) < amount) {
            tooLittle = true;
            return false;
        }
        if (!d.executeUpdate("UPDATE wallets SET balance = balance - ? WHERE uid = ?", {amount, r.uid}) ||
            !addBill(d, r.uid, now, 5, 2, "已完成", -amount, "打赏了一段配音")) {
            return false;
        }
        for (const DemoPaidWrite& write : toAuthor) {
            if (!d.executeUpdate(write.sql, write.args)) return false;
        }
        return true;
    });
    if (tooLittle) return demo_reply::refused("账户余额不足");
    if (!stored) return demo_reply::refused("打赏失败，请稍后再试");
    return demo_reply::ok(nullptr);
}

Json apiPrices(DemoContext&, const DemoRequest&) {
    Json list = Json::array();
    for (const char* price : {"10", "30", "50", "100", "200", "500"})
        list.push_back({{"price", price}, {"isdefault", std::string(price) == "50" ? 1 : 0}});
    return demo_reply::ok(list);
}

// The recharge offers, paid through Alipay: one running this month, one that ran in the winter,
// each with its picture and days as the activity list shows them.
Json apiActivities(DemoContext&, const DemoRequest& r) {
    const long long t = demo_reply::now(), day = 24 * 3600;
    const std::string pic = demo_reply::fileURL(r, "activities/2.png");
    auto offer = [&](long long id, const char* title, const char* condition, int status, long long begin, long long end) {
        return Json{{DEMO_KEY(QMActivityModel, activityId), id},  {DEMO_KEY(QMActivityModel, title), title}, {DEMO_KEY(QMActivityModel, condition), condition}, {DEMO_KEY(QMActivityModel, status), status},
                    {DEMO_KEY(QMActivityModel, type), 1}, {DEMO_KEY(QMActivityModel, pic), pic},     {DEMO_KEY(QMActivityModel, begin_time), std::to_string(begin)}, {DEMO_KEY(QMActivityModel, end_time), std::to_string(end)}};
    };
    return demo_reply::ok(Json::array({offer(1, "充100送10元", "100", 0, t - 3 * day, t + 30 * day),
                                       offer(2, "春节充值活动（已结束）", "300", 1, t - 320 * day, t - 300 * day)}));
}

Json apiReportUrls(DemoContext&, const DemoRequest& r) {
    const auto params = demoParams<QMTeacherEndpoints::ReportParams>(r);
    const long long cid = params.cid.value_or(0);
    return demo_reply::ok({{"deposit_url", demo_reply::pageURL(r, "deposit", 0)},
                           {"report_url", demo_reply::pageURL(r, "report/teacher", demoNumber(params.teacherId.value_or("")))},
                           {"share_url", demo_reply::pageURL(r, "call", cid)}});
}

Json apiPriceList(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    return demo_reply::ok({{"price", yuan(longLongValue(jsonAt(w, "price")))},
                           {"price_list", Json::array({"1", "2", "3", "5", "8", "10", "15"})}});
}

Json apiUpPrice(DemoContext& c, const DemoRequest& r) {
    wallet(c.store, r.uid);
    const long long price = cents(r.text("amount"));   // from its text, to the cent, as a recharge's
    if (price <= 0) return demo_reply::refused("请选择价格");
    c.store.update("UPDATE wallets SET price = ? WHERE uid = ?", {price, r.uid});
    return demo_reply::ok(nullptr, "价格已修改");
}

Json apiWithdraw(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    const long long amount = cents(demoParams<wallet_api::WithdrawParams>(r).amount);
    if (amount <= 0) return demo_reply::refused("请输入提现金额");
    if (amount > longLongValue(jsonAt(w, "income"))) return demo_reply::refused("可提现金额不足");
    if (stringValue(jsonAt(w, "with_account")).empty()) return demo_reply::refused("请先绑定支付宝账号");
    bool tooLittle = false;
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        auto income = d.executeQuery("SELECT income FROM wallets WHERE uid = ?", {r.uid});
        if (!income || income->empty() || longLongValue(jsonAt(income->front(), "income")) < amount) {
            tooLittle = true;
            return false;
        }
        return d.executeUpdate("UPDATE wallets SET income = income - ? WHERE uid = ?", {amount, r.uid}) &&
               addBill(d, r.uid, demo_reply::now(), 3, 2, "处理中", -amount, "提现");
    });
    if (tooLittle) return demo_reply::refused("可提现金额不足");
    if (!stored) return demo_reply::refused("提现失败，请稍后再试");
    return demo_reply::ok(nullptr);
}

// A code for the account: no message leaves the machine, so the code is printed where the
// server reports, as the text-message codes of registration are.
Json apiSendCode(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<wallet_api::SendCodeParams>(r);
    const std::string& account = params.account;
    if (account.empty()) return demo_reply::refused("请填写正确的支付宝账号!");
    wallet(c.store, r.uid);
    const std::string code = demoNewCode();
    if (!c.store.update("INSERT OR REPLACE INTO wallet_codes (uid, account, code, created) VALUES (?, ?, ?, ?)",
                        {r.uid, account, code, demo_reply::now()}))
        return demo_reply::refused("验证码发送失败");
    c.log(std::string(params.codeType == std::string("1") ? "wallet code by voice call" : "wallet code") + " for " + account + ": " + code);
    return demo_reply::ok(nullptr);
}

Json apiCheckOldAccount(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    const auto old = demoParams<wallet_api::CheckOldAccountParams>(r);
    if (old.oldAccount != stringValue(jsonAt(w, "with_account"))) return demo_reply::refused("原账号不正确");
    if (!walletCodeMatches(c.store, r.uid, old.oldAccount, old.oldCode)) return demo_reply::refused("验证码错误");
    return demo_reply::ok(nullptr);
}

Json apiAddAccount(DemoContext& c, const DemoRequest& r) {
    Json w = wallet(c.store, r.uid);
    const auto params = demoParams<wallet_api::AddAccountParams>(r);
    const std::string& account = params.account;
    if (account.empty()) return demo_reply::refused("请填写支付宝账号");
    if (!walletCodeMatches(c.store, r.uid, account, params.code)) return demo_reply::refused("验证码错误");
    const std::string bound = stringValue(jsonAt(w, "with_account"));
    if (!bound.empty() &&
        (params.oldAccount.value_or("") != bound || !walletCodeMatches(c.store, r.uid, bound, params.oldCode.value_or(""))))
        return demo_reply::refused("请先验证原账号");
    // The account changes and its codes are spent together.
    const bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE wallets SET with_account = ? WHERE uid = ?", {account, r.uid}) &&
               d.executeUpdate("DELETE FROM wallet_codes WHERE uid = ?", {r.uid});
    });
    return done ? demo_reply::ok(nullptr) : demo_reply::refused("绑定失败，请稍后再试");
}

Json apiRedeem(DemoContext& c, const DemoRequest& r) {
    wallet(c.store, r.uid);
    const std::string code = demoParams<wallet_api::CodeDepositParams>(r).couponCode;
    if (code != "LARKWELL10") return demo_reply::refused("兑换码无效");
    if (c.store.row("SELECT code FROM redeemed WHERE uid = ? AND code = ?", {r.uid, code})) return demo_reply::refused("兑换码已使用");
    // The code is used, the balance grows and the bill shows together; a code redeemed twice at
    // once is refused by the code's key.
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT INTO redeemed (uid, code) VALUES (?, ?)", {r.uid, code}) &&
               d.executeUpdate("UPDATE wallets SET balance = balance + 1000 WHERE uid = ?", {r.uid}) &&
               addBill(d, r.uid, demo_reply::now(), 2, 2, "已完成", 1000, "兑换码充值");
    });
    if (!stored) return demo_reply::refused("兑换码已使用");
    return demo_reply::ok(nullptr);
}

DemoApiEntry loggedIn(DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; }

// The people who tipped a work, the latest first, each once.
Json apiRewardList(DemoContext& c, const DemoRequest& r) {
    const auto page = demoParams<wallet_api::RewardListParams>(r);
    const auto show = demoWholeNumber(page.showId);
    if (!show) return demo_reply::refused("参数错误");
    if (!c.store.row("SELECT id FROM shows WHERE id = ?", {*show})) return demo_reply::refused("作品不存在");
    const long long start = std::max(0L, page.start), rows = std::clamp(r.has("rows") ? page.rows : 20L, 1L, 50L);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT w.uid, max(w.created) AS last, u.nickname, u.avatar_key FROM rewards w JOIN users u ON u.id = w.uid "
                                         "WHERE w.show_id = ? GROUP BY w.uid ORDER BY last DESC LIMIT ? OFFSET ?",
                                         {*show, rows, start})) {
        list.push_back(Json{{"uid", std::to_string(longLongValue(jsonAt(row, "uid")))},
                            {"nickname", stringValue(jsonAt(row, "nickname"))},
                            {"avatar", demo_reply::fileURL(r, stringValue(jsonAt(row, "avatar_key")))}});
    }
    return demo_reply::ok(list);
}

}  // namespace

long long demoCents(const std::string& yuanText) { return cents(yuanText); }

// The bill kind of a purchase (a course, an album, a call's minutes): none of the kinds the
// bill list draws with an icon of their own (1 and 7 another user, 2 a recharge, 3 a
// withdrawal, 4 to 6 tips), so the list shows it with the purchase icon.
constexpr long long kPurchaseTradeType = 8;

DemoPayment demoWalletPay(DemoStore& store, long long uid, long long amount, const std::string& description,
                          const std::function<bool(FMDatabase&)>& alongWith) {
    wallet(store, uid);
    DemoPayment result = DemoPayment::Failed;
    store.transaction([&](FMDatabase& d) {
        auto rows = d.executeQuery("SELECT balance FROM wallets WHERE uid = ?", {uid});
        if (!rows || rows->empty()) return false;
        if (longLongValue(jsonAt((*rows)[0], "balance")) < amount) {
            result = DemoPayment::TooLittle;
            return false;
        }
        if (!d.executeUpdate("UPDATE wallets SET balance = balance - ? WHERE uid = ?", {amount, uid}) ||
            !d.executeUpdate("INSERT INTO bills (uid, created, trade_type, status, status_str, amount, description, out_order_id,"
                             " remark) VALUES (?, ?, ?, 2, '已完成', ?, ?, '', '')",
                             {uid, demo_reply::now(), kPurchaseTradeType, -amount, description}) ||
            (alongWith && !alongWith(d))) {
            return false;
        }
        result = DemoPayment::Paid;
        return true;
    });
    return result;
}

std::optional<Json> demoWalletOrder(DemoStore& store, const DemoRequest& request, long long uid, long long amount, const std::string& kind,
                                    const std::string& description,
                                    const std::function<std::vector<DemoPaidWrite>(const std::string& orderId)>& onPaid) {
    wallet(store, uid);
    const std::string orderId = newOrderId(uid);
    const std::vector<DemoPaidWrite> writes = onPaid ? onPaid(orderId) : std::vector<DemoPaidWrite>{};
    const bool stored = store.transaction([&](FMDatabase& d) {
        return addGoodsOrder(d, uid, orderId, amount, kind, writes) &&
               addBill(d, uid, demo_reply::now(), kPurchaseTradeType, 1, "待付款", -amount, description, orderId);
    });
    if (!stored) return std::nullopt;
    Json order = orderData(request, orderId, amount, kind);
    order["title"] = description;
    order["desc"] = description;
    return order;
}

DemoNoticeOutcome demoWalletPaymentNotice(DemoStore& store, const std::map<std::string, std::string>& fields,
                                          const std::string& merchantKey) {
    if (!PayNotice::verify(fields, merchantKey)) return DemoNoticeOutcome::Refused;
    auto field = [&](const char* name) {
        auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    std::string orderId, kind;
    std::optional<long long> amount;
    if (!field("prepay_id").empty()) {
        // WeChat Pay names the order by the prepay id the order was made with.
        const std::string prepay = field("prepay_id");
        if (field("result_code") != "SUCCESS" || field("mch_id") != kWeChatMerchantId || prepay.rfind("wx", 0) != 0)
            return DemoNoticeOutcome::Refused;
        orderId = prepay.substr(2);
        kind = "wechat";
    } else {
        if (field("trade_status") != "TRADE_SUCCESS" || field("partner") != kAlipayPartnerId) return DemoNoticeOutcome::Refused;
        orderId = field("out_trade_no");
        kind = "alipay";
        amount = cents(field("total_fee"));
    }
    ensureSchema(store);
    auto order = store.row("SELECT * FROM wallet_orders WHERE order_id = ? AND kind = ?", {orderId, kind});
    if (!order) return DemoNoticeOutcome::Refused;
    if (amount && *amount != longLongValue(jsonAt(*order, "amount"))) return DemoNoticeOutcome::Refused;
    // A notice repeated for an order already counted is answered as the first one was.
    if (integerValue(jsonAt(*order, "paid")) != 0) return DemoNoticeOutcome::Counted;
    const long long uid = longLongValue(jsonAt(*order, "uid"));
    bool counted = store.transaction([&](FMDatabase& d) { return payOrder(d, uid, orderId); });
    if (!counted) {
        // Another notice of the same order may have counted it meanwhile.
        auto again = store.row("SELECT paid FROM wallet_orders WHERE order_id = ?", {orderId});
        counted = again && integerValue(jsonAt(*again, "paid")) != 0;
    }
    return counted ? DemoNoticeOutcome::Counted : DemoNoticeOutcome::Failed;
}

long long demoWalletBalance(DemoStore& store, long long uid) { return longLongValue(jsonAt(wallet(store, uid), "balance")); }

long long demoWalletPrice(DemoStore& store, long long uid) { return longLongValue(jsonAt(wallet(store, uid), "price")); }

std::map<std::string, DemoApiEntry> demoWalletApis() {
    return {
        {wallet_api::myAccount.route.apiName, loggedIn(apiMyAccount)},
        {wallet_api::myWallet.route.apiName, loggedIn(apiMyWallet)},
        {wallet_api::myBill.route.apiName, loggedIn([](DemoContext& c, const DemoRequest& r) { return billsPage(c.store, r, false); })},
        {wallet_api::billRecord.route.apiName, loggedIn([](DemoContext& c, const DemoRequest& r) { return billsPage(c.store, r, true); })},
        {wallet_api::deposit.route.apiName, loggedIn(apiDeposit)},
        {wallet_api::payDeposit.route.apiName, loggedIn(apiPayDeposit)},
        {wallet_api::reward.route.apiName, loggedIn(apiReward)},
        {wallet_api::rewardList.route.apiName, DemoApiEntry{apiRewardList, false, true}},
        {wallet_api::rechargePrices.route.apiName, loggedIn(apiPrices)},
        {QMActivityEndpoints::activities.route.apiName, loggedIn(apiActivities)},
        {wallet_api::withdraw.route.apiName, loggedIn(apiWithdraw)},
        {wallet_api::codeDeposit.route.apiName, loggedIn(apiRedeem)},
        {QMTeacherEndpoints::report.route.apiName, loggedIn(apiReportUrls)},
        {QMTeacherEndpoints::priceList.route.apiName, loggedIn(apiPriceList)},
        {QMTeacherEndpoints::upPrice.route.apiName, loggedIn(apiUpPrice)},
        {wallet_api::sendCode.route.apiName, loggedIn(apiSendCode)},
        {wallet_api::checkOldAccount.route.apiName, loggedIn(apiCheckOldAccount)},
        {wallet_api::addAccount.route.apiName, loggedIn(apiAddAccount)},
    };
}
