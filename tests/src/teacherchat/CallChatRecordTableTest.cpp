#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/teacherchat/api/QMChattingMessageModel.h"
#include "src/teacherchat/api/QMRecordDatabaseService.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

class CallChatRecordTableTest : public AppTest {
protected:
    static std::shared_ptr<QMChattingMessageModel> row(const std::string& cid, const std::string& text) {
        auto m = std::make_shared<QMChattingMessageModel>();
        m->cid = cid;
        m->fromId = "1001";
        m->toId = "88";
        m->content = text;
        m->datalen = std::to_string(text.size());
        m->nickname = "Lin";
        m->contentWidth = 120.5;
        m->contentHeight = 40.25;
        m->date = 1772416800;
        return m;
    }
    QMRecordDatabaseService service;
    std::size_t rowsOf(const std::string& cid) { return service.fetchDataFromDatabaseForCid(cid)->size(); }
};

TEST_F(CallChatRecordTableTest, RowsOfOneCallComeBackWithTheirValues) {
    service.insertInfoToDatabaseForModel(row("c1", "it's a \"quote\""));
    service.insertInfoToDatabaseForItems({row("c1", "second"), row("c2", "other call")});
    ASSERT_TRUE(runUntil([&] { return rowsOf("c1") == 2 && rowsOf("c2") == 1; }));
    auto rows = *service.fetchDataFromDatabaseForCid(std::string("c1"));
    std::vector<std::string> texts{rows[0]->content, rows[1]->content};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"it's a \"quote\"", "second"}));
    EXPECT_EQ(rows[0]->nickname, "Lin");
    EXPECT_DOUBLE_EQ(rows[0]->contentWidth, 120.5);
    EXPECT_DOUBLE_EQ(rows[0]->contentHeight, 40.25);
    EXPECT_EQ(rows[0]->date, 1772416800u);
    EXPECT_TRUE(service.fetchDataFromDatabaseForCid(std::string("none"))->empty());
    EXPECT_FALSE(service.fetchDataFromDatabaseForCid(std::nullopt).has_value());
    service.insertInfoToDatabaseForModel(nullptr);
}

TEST_F(CallChatRecordTableTest, CreateAndDropTakeOnlyTheTablesOwnName) {
    auto queue = QMRecordDatabaseService::database();
    ASSERT_TRUE(queue);
    queue->inDatabase([](FMDatabase& db) { db.executeUpdate("CREATE TABLE notes (text TEXT)"); });
    EXPECT_FALSE(service.deleteTable("notes"));
    EXPECT_FALSE(service.createSaveInfoTable("other (x TEXT); --"));
    queue->inDatabase([](FMDatabase& db) {
        EXPECT_TRUE(db.tableExists("notes"));
        EXPECT_FALSE(db.tableExists("other"));
    });
    EXPECT_TRUE(service.createSaveInfoTable(kQMCallingChattingRecordTableName));
    EXPECT_TRUE(service.deleteTable(kQMCallingChattingRecordTableName));
    queue->inDatabase([](FMDatabase& db) { EXPECT_FALSE(db.tableExists(kQMCallingChattingRecordTableName)); });
}

}  // namespace
