// The city list copied into the local city table once per installation: a real SQLite file,
// the background inserts awaited, the flag set only after the last one.
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "src/profile/api/QMFetchCityNamesOperation.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class CityTableTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        QMFetchCityNamesOperation::resetForTests();
    }
    void TearDown() override {
        QMFetchCityNamesOperation::resetForTests();
        ApiTest::TearDown();
    }
    static bool flag() { return NSUserDefaults::standardUserDefaults()->boolForKey(kUserDefaultsHadSaveCityNames); }
    static std::vector<Json> rows() {
        std::vector<Json> out;
        QMFetchCityNamesOperation::database()->inDatabase([&](FMDatabase& db) {
            if (auto found = db.executeQuery("SELECT id, areaName, initial, ishot FROM kDBCityTableName ORDER BY rowid")) out = *found;
        });
        return out;
    }
    void runOperation() {
        QMFetchCityNamesOperation operation;
        operation.main();
    }
};

TEST_F(CityTableTest, TheListIsWrittenAndTheFlagFollowsTheLastInsert) {
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "",
                     Json::array({{{"id", "1"}, {"area_name", "北京"}, {"initial", "B"}, {"ishot", "1"}},
                                  {{"id", "2"}, {"area_name", "O'Hare \"城\""}, {"initial", "O"}, {"ishot", "0"}},
                                  {{"id", "1"}, {"area_name", "重复"}, {"initial", "C"}, {"ishot", "0"}}}));
    runOperation();
    ASSERT_TRUE(runUntil([] { return flag(); }));
    auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], (Json{{"id", "1"}, {"areaName", "北京"}, {"initial", "B"}, {"ishot", "1"}})) << "the first of two equal ids stays";
    EXPECT_EQ(stored[1]["areaName"], "O'Hare \"城\"");
    EXPECT_TRUE(NSFileManager::defaultManager()->fileExistsAtPath(QMFetchCityNamesOperation::databasePath()));
}

TEST_F(CityTableTest, AnEmptyListSetsTheFlagAndAReplyWithoutOneDoesNot) {
    struct Case {
        long status;
        Json data;
        bool flagged;
    } cases[] = {{0, nullptr, false}, {1, nullptr, false}, {1, Json::array(), true}};
    for (const auto& c : cases) {
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(kUserDefaultsHadSaveCityNames);
        api().onEnvelope(QMProfileEndpoints::areaList, c.status, "", c.data);
        const auto asked = api().count(QMProfileEndpoints::areaList);
        runOperation();
        ASSERT_TRUE(waitForRequest("basic_area_list", asked + 1));
        runUntil([] { return flag(); }, c.flagged ? 10.0 : 1.0);   // a wrong flag gets a second
        EXPECT_EQ(flag(), c.flagged) << c.status << " " << c.data.dump();
    }
    EXPECT_TRUE(rows().empty());
}

// A fill cut short (the process ends during the background inserts) leaves the flag unset, so
// the next launch fills the table again.
TEST_F(CityTableTest, TheFlagIsNotSetBeforeTheRowsAreWritten) {
    Json many = Json::array();
    for (int i = 0; i < 300; ++i) many.push_back({{"id", std::to_string(i)}, {"area_name", "城" + std::to_string(i)}, {"initial", "C"}, {"ishot", "0"}});
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "", many);
    std::size_t rowsWhenFlagged = 0;
    runOperation();
    ASSERT_TRUE(runUntil([&] {
        if (flag()) rowsWhenFlagged = rows().size();
        return flag();
    }));
    EXPECT_EQ(rowsWhenFlagged, 300u);
}

}  // namespace
