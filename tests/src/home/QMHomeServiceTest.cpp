// The home service against the fake API server: cached page first, then the network page; a
// refused reply never replaces the cached page; the module refresh's parameters.
#include "src/home/api/QMHomeDataModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeService.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "tests/support/app/ApiTest.h"

namespace {

struct HomeServiceCall {
    long status;
    bool fromCache;
    QMResponseData data;
};

class QMHomeServiceTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logIn();
    }
    // Asks "home_index" and serves the main queue until the network answer arrived.
    std::vector<HomeServiceCall> askHome() {
        std::vector<HomeServiceCall> calls;
        bool failed = false;
        const auto before = api().count(QMHomeEndpoints::homeIndex);
        std::make_shared<QMHomeService>()->queryDataWithSuccessBlock(
            [&](const QMReply<QMHomeDataModel>& reply) {
                calls.push_back({reply.status, reply.fromCache,
                                 reply.model ? QMResponseData::fromModel(reply.model) : QMResponseData{}});
            },
            [&](const QMNetReply&) { failed = true; });
        EXPECT_TRUE(runUntil([&] { return api().count(QMHomeEndpoints::homeIndex) > before && (failed || !calls.empty()) &&
                                          (failed || !calls.back().fromCache); }));
        return calls;
    }
    static Json page(int level, const char* title) {
        return Json{{"current_level", level},
                    {"list", Json::array({Json{{"id", "1"}, {"module", "course"}, {"title", title},
                                              {"course", Json::array({Json{{"id", "9"}}})}}})}};
    }
    static std::string titleOf(const QMResponseData& data) {
        auto model = data.modelAs<QMHomeDataModel>();
        return model && !model->lists.empty() ? model->lists[0]->title : "";
    }
};

TEST_F(QMHomeServiceTest, CachedPageComesFirstThenTheNetworkPageAndARefusalKeepsTheCache) {
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", page(2, "first"));
    auto first = askHome();
    ASSERT_EQ(first.size(), 1u);   // nothing cached yet
    EXPECT_FALSE(first[0].fromCache);
    EXPECT_EQ(titleOf(first[0].data), "first");
    EXPECT_EQ(first[0].data.modelAs<QMHomeDataModel>()->currentLevel, 2);

    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", page(3, "second"));
    auto second = askHome();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].fromCache);
    EXPECT_EQ(second[0].status, 1);
    EXPECT_EQ(titleOf(second[0].data), "first");
    EXPECT_EQ(titleOf(second[1].data), "second");

    api().onEnvelope(QMHomeEndpoints::homeIndex, 0, "busy", nullptr);
    auto refused = askHome();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].status, 0);
    auto after = askHome();
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(after[0].fromCache);
    EXPECT_EQ(titleOf(after[0].data), "second");
}

TEST_F(QMHomeServiceTest, VipPageIsCachedAsSectionsAndModuleRefreshSendsItsParameters) {
    api().onEnvelope(QMHomeEndpoints::vipHome, 1, "ok", Json::array({Json{{"id", "4"}, {"module", "show"}}}));
    std::vector<bool> marks;
    auto ask = [&] {
        marks.clear();
        QMHomeService::queryVIPHomeDataWithSuccessBlock(
            [&](const QMReply<QMList<QMHomeSectionModel>>& reply) {
                marks.push_back(reply.fromCache);
                EXPECT_EQ(reply.rows().size(), 1u);
            },
            {});
        ASSERT_TRUE(runUntil([&] { return !marks.empty() && !marks.back(); }));
    };
    ask();
    EXPECT_EQ(marks, std::vector<bool>{false});
    ask();
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));

    api().onEnvelope(QMHomeEndpoints::vipModuleRefresh, 1, "ok", Json{{"id", "4"}, {"module", "show"}, {"title", "新"}});
    std::shared_ptr<QMHomeSectionModel> section;
    QMHomeService::queryVIPModuleRefreshModule(
        "show", "4", [&](const QMReply<QMHomeSectionModel>& reply) { section = reply.model; },
        {});
    ASSERT_TRUE(runUntil([&] { return section != nullptr; }));
    EXPECT_EQ(section->title, "新");
    auto sent = api().last(QMHomeEndpoints::vipModuleRefresh);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.query("module"), "show");
    EXPECT_EQ(sent.query("id"), "4");
    EXPECT_EQ(sent.query("num"), "4");
}

TEST_F(QMHomeServiceTest, NothingIsSentOrServedWhileTheTokenNeedsRefreshing) {
    logIn("1001", -10);   // expired: the gate starts a refresh instead of sending
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", page(2, "first"));
    bool failedWithoutError = false, succeeded = false;
    std::make_shared<QMHomeService>()->queryDataWithSuccessBlock(
        [&](const QMReply<QMHomeDataModel>&) { succeeded = true; },
        [&](const QMNetReply& failure) {
            failedWithoutError = !failure.data && !failure.error;
        });
    runUntilIdle();
    EXPECT_TRUE(failedWithoutError);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(api().count(QMHomeEndpoints::homeIndex), 0u);
}

}  // namespace
