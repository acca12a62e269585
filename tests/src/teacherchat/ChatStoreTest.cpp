#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "tests/support/AppTest.h"
#include "tests/support/StoreFaults.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ChatStoreTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        BVChatCache::setCurrentAppUserID("123");
    }
    static BVChatWindowModel window(const std::string& id, const std::string& name = "Ms Wu") {
        BVChatWindowModel w;
        w.userID = id;
        w.userName = name;
        return w;
    }
    static BVChatMessageModel message(const std::string& peer, long long stamp, int type = 1, const std::string& text = "hi") {
        BVChatMessageModel m;
        m.userID = peer;
        m.timestamp = stamp;
        m.messageType = type;
        m.content = text;
        return m;
    }
    static std::string documents(const std::string& name) { return Sandbox::documentsPath() + "/" + name; }
};

TEST_F(ChatStoreTest, UnreadCountsRiseByOneExceptForTheOpenConversation) {
    struct Case {
        std::optional<std::string> target;
        long expected;
    } cases[] = {{std::nullopt, 3}, {std::string("99"), 3}, {std::string("88"), 0}};
    for (const auto& c : cases) {
        BVChatCache::deleteChatWindow(std::string("88"));
        BVChatCache::setCurrentTextChatTargetUserID(c.target);
        for (int i = 0; i < 3; ++i) BVChatCache::addOrUpdateChatWindow(window("88"));
        EXPECT_EQ(BVChatCache::getNoReadCountWithUserID(std::string("88")), c.expected) << c.target.value_or("none");
    }
    BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
    BVChatCache::addOrUpdateChatWindow(window("77", ""));   // no name: never stored
    EXPECT_FALSE(BVChatCache::isHaveChatWindowCacheWithUserID(std::string("77")));
    EXPECT_EQ(BVChatCache::allNoReadCount(), 0);
    BVChatCache::addOrUpdateChatWindow(window("77"));
    EXPECT_EQ(BVChatCache::allNoReadCount(), 1);
    EXPECT_EQ(BVChatCache::allNoForeignReadCount(), 1);
    BVChatCache::cleanNoReadCountWithUserID(std::string("77"));
    EXPECT_EQ(BVChatCache::allNoReadCount(), 0);
}

TEST_F(ChatStoreTest, EmptyStoreAndMissingIdsGiveTheirEmptyValues) {
    EXPECT_FALSE(BVChatCache::chatList().has_value());
    EXPECT_EQ(BVChatCache::allNoReadCount(), 0);
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID(std::nullopt), -1);
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID(std::string("5")), 0);
    EXPECT_FALSE(BVChatCache::chatContentWithUserID(std::nullopt).has_value());
    EXPECT_TRUE(BVChatCache::chatContentWithUserID(std::string("5"))->empty());
    EXPECT_FALSE(BVChatCache::allMessagePics(std::nullopt).has_value());
    EXPECT_FALSE(BVChatCache::fetchChatWindowWithUserID(std::nullopt).has_value());
    EXPECT_FALSE(BVChatCache::isHaveUserInfoWithUserID(std::nullopt));
}

TEST_F(ChatStoreTest, SavingMergesWithTheStoredConversation) {
    auto w = window("88");
    w.noReadCount = 4;
    w.recentMessageContent = "latest";
    w.headPicPath = "a.jpg";
    w.countryChstr = "英国";
    w.star = "5";
    w.levelName = "A";
    w.timestamp = 1000;
    BVChatCache::addChatWindowCleanNoReadCount(w);
    auto other = window("99");
    other.timestamp = 2000;
    BVChatCache::addChatWindowCleanNoReadCount(other);

    auto update = window("88", "Ms Wu Li");
    update.timestamp = 0;   // zero: the conversation moves to now, the top
    BVChatCache::addChatWindowCleanNoReadCount(update);
    auto stored = BVChatCache::fetchChatWindowWithUserID(std::string("88"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userName, "Ms Wu Li");
    EXPECT_EQ(stored->noReadCount, 4);
    EXPECT_EQ(stored->recentMessageContent, "latest");
    EXPECT_EQ(stored->headPicPath, "a.jpg");
    EXPECT_EQ(stored->timestamp, static_cast<long long>(Clock::now()));
    EXPECT_TRUE(BVChatCache::isHaveUserInfoWithUserID(std::string("88")));
    auto list = BVChatCache::chatList();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->front().userID, "88");
}

TEST_F(ChatStoreTest, PagesGrowByFiftyOldestFirstWithoutTheDraft) {
    for (int i = 1; i <= 120; ++i) BVChatCache::addOrUpdateChatMessage(message("88", 1000 + i, 1, std::to_string(i)));
    BVChatCache::addOrUpdateChatMessage(message("88", 5000, 4, "unsent"));
    BVChatCache::addOrUpdateChatMessage(message("99", 6000));
    struct Case {
        long page;
        std::size_t rows;
        std::string first;
    } cases[] = {{0, 50, "71"}, {1, 100, "21"}, {2, 120, "1"}};
    for (const auto& c : cases) {
        auto page = BVChatCache::chatContentWithUserID(std::string("88"), c.page);
        ASSERT_EQ(page->size(), c.rows) << c.page;
        EXPECT_EQ(page->front().content, c.first);
        EXPECT_EQ(page->back().content, "120");
    }
    EXPECT_EQ(BVChatCache::fetchRecentMessageModelWithUserID(std::string("88"))->content, "120");
    EXPECT_EQ(BVChatCache::inputCacheTextWithUserID(std::string("88"))->content, "unsent");
    BVChatCache::deleteAllChatMessageWithUserID(std::string("88"));
    EXPECT_TRUE(BVChatCache::chatMessagesWithUserID("88").empty());
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("99").size(), 1u);
}

TEST_F(ChatStoreTest, DeletingAMessageRepairsThePreviewOnlyForTheNewest) {
    auto w = window("88");
    w.timestamp = 1003;
    w.recentMessageContent = "newest";
    BVChatCache::addChatWindowCleanNoReadCount(w);
    BVChatCache::addOrUpdateChatMessage(message("88", 1001, 1, "older"));
    BVChatCache::addOrUpdateChatMessage(message("88", 1002, 3, "2m 3s"));
    BVChatCache::addOrUpdateChatMessage(message("88", 1003, 1, "newest"));

    BVChatCache::deleteChatMessage(message("88", 1001));   // an older one: the conversation stays
    auto stored = BVChatCache::fetchChatWindowWithUserID(std::string("88"));
    EXPECT_EQ(stored->timestamp, 1003);
    EXPECT_EQ(stored->recentMessageContent, "newest");

    BVChatCache::deleteChatMessage(message("88", 1003));   // the newest: the call record shows
    stored = BVChatCache::fetchChatWindowWithUserID(std::string("88"));
    EXPECT_EQ(stored->timestamp, 1002);
    EXPECT_EQ(stored->recentMessageContent, "[2m 3s]");

    BVChatCache::deleteChatMessage(message("88", 1002));   // the only one left: time and preview kept
    stored = BVChatCache::fetchChatWindowWithUserID(std::string("88"));
    EXPECT_EQ(stored->timestamp, 1002);
    EXPECT_EQ(stored->recentMessageContent, "[2m 3s]");
    EXPECT_TRUE(BVChatCache::chatContentWithUserID(std::string("88"))->empty());
}

TEST_F(ChatStoreTest, TheRewriteMovesOlderIdsAndTheirMessages) {
    for (const char* id : {"t123", "u45", "t", "9"}) {
        auto w = window(id);
        w.userUCID = "(null)";
        BVChatCache::addChatWindowCleanNoReadCount(w);
    }
    for (int i = 0; i < 80; ++i) BVChatCache::addOrUpdateChatMessage(message("t123", 100 + i));
    BVChatCache::addOrUpdateChatMessage(message("u45", 500));
    BVChatCache::setCurrentAppUserID("123");   // the check schedules the rewrite a second later
    advance(1.0);
    std::vector<std::string> ids;
    for (const auto& w : BVChatCache::chatWindows()) ids.push_back(w.userID);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"123", "45", "9", "t"}));
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("123").size(), 80u);
    EXPECT_TRUE(BVChatCache::chatMessagesWithUserID("t123").empty());
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("45").size(), 1u);
    EXPECT_EQ(BVChatCache::fetchChatWindowWithUserID(std::string("123"))->userUCID, "");
    EXPECT_EQ(BVChatCache::fetchChatWindowWithUserID(std::string("9"))->userUCID, "(null)");
}

TEST_F(ChatStoreTest, FilesAreNamedByTheUserAndKeepQuotes) {
    BVChatCache::resetForTests();
    EXPECT_EQ(BVChatCache::chatWindowRealmName(), "(null)_chatWindowListDB");
    BVChatCache::setCurrentAppUserID(456LL);
    EXPECT_EQ(BVChatCache::chatMessageRealmName(), "456_chatMessageListDB");
    BVChatCache::addChatWindowCleanNoReadCount(window("88", "O'Brien \"Teach\""));
    BVChatCache::addOrUpdateChatMessage(message("88", 10, 1, "it's \"quoted\"; DROP TABLE x; --"));
    EXPECT_TRUE(fs::exists(documents("456_chatWindowListDB.realm")));
    EXPECT_TRUE(fs::exists(documents("456_chatMessageListDB.realm")));
    BVChatCache::setCurrentAppUserID("123");
    EXPECT_FALSE(BVChatCache::chatList().has_value());
    BVChatCache::setCurrentAppUserID("456");
    EXPECT_EQ(BVChatCache::chatList()->front().userName, "O'Brien \"Teach\"");
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").front().content, "it's \"quoted\"; DROP TABLE x; --");
}

TEST_F(ChatStoreTest, AnOlderFileGetsItsColumnsAndUnusableFilesAreSetAside) {
    BVChatCache::resetForTests();
    const std::string path = documents("77_chatWindowListDB.realm");
    {
        auto q = FMDatabaseQueue::databaseQueueWithPath(path);
        ASSERT_TRUE(q);
        q->inDatabase([](FMDatabase& db) {
            db.executeStatements("CREATE TABLE \"BVChatWindowModel\" (\"userID\" TEXT PRIMARY KEY, \"userName\" TEXT, "
                                 "\"noReadCount\" INTEGER, \"oldField\" TEXT); PRAGMA user_version = 5;");
            db.executeUpdate("INSERT INTO \"BVChatWindowModel\" VALUES (?, ?, ?, ?)", {"88", "Ms Wu", 2, "x"});
        });
        q->close();
    }
    ASSERT_TRUE(FileIO::writeFileAtomically(documents("77_chatMessageListDB.realm"),
                                            std::string_view("this is not a database file at all, only text")));
    BVChatCache::setCurrentAppUserID("77");
    auto w = BVChatCache::fetchChatWindowWithUserID(std::string("88"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->noReadCount, 2);
    EXPECT_FALSE(w->targetIDPrefix.has_value());   // an added column starts empty
    BVChatCache::addOrUpdateChatMessage(message("88", 10));
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 1u);
    EXPECT_TRUE(fs::exists(documents("77_chatMessageListDB.realm.unreadable-1")));
    BVChatCache::resetForTests();
    auto q = FMDatabaseQueue::databaseQueueWithPath(path);
    q->inDatabase([](FMDatabase& db) {
        EXPECT_FALSE(db.columnExists("oldField", "BVChatWindowModel"));
        EXPECT_TRUE(db.columnExists("isCollect", "BVChatWindowModel"));
        EXPECT_EQ(integerValue(jsonAt(db.executeQuery("PRAGMA user_version")->front(), "user_version")), 8);
        db.executeStatements("PRAGMA user_version = 9");
    });
    q->close();
    BVChatCache::setCurrentAppUserID("77");   // written by a newer version: set aside, not read
    EXPECT_FALSE(BVChatCache::chatList().has_value());
    EXPECT_TRUE(fs::exists(documents("77_chatWindowListDB.realm.unreadable-1")));
}

TEST_F(ChatStoreTest, ALockedReadOnlyOrFullFileKeepsTheConversationsAndIsUsedAgainOnceItCan) {
    using namespace storefaults;
    const std::string windows = documents("66_chatWindowListDB.realm");
    const std::string messages = documents("66_chatMessageListDB.realm");
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (StoreFault fault : {StoreFault::Locked, StoreFault::ReadOnly, StoreFault::Full}) {
        SCOPED_TRACE(StoreFaultScope::name(fault));
        BVChatCache::resetForTests();
        for (const auto& entry : fs::directory_iterator(Sandbox::documentsPath()))
            if (entry.path().filename().string().rfind("66_", 0) == 0) fs::remove(entry.path());
        BVChatCache::setCurrentAppUserID("66");
        BVChatCache::addChatWindowCleanNoReadCount(window("88", "Ms Wu"));
        BVChatCache::addOrUpdateChatMessage(message("88", 10, 1, "first lesson"));
        BVChatCache::resetForTests();
        if (fault == StoreFault::Full) {
            // Written by an older version without the messages' index: opening it makes the
            // index, which needs a new page in each file.
            for (const auto& path : {windows, messages}) {
                auto q = FMDatabaseQueue::databaseQueueWithPath(path);
                q->inDatabase([](FMDatabase& db) {
                    db.executeStatements("DROP INDEX \"BVChatMessageModel_userID_timestamp\"; PRAGMA user_version = 7; VACUUM");
                });
                q->close();
            }
        }
        const std::string windowsBefore = slurp(windows), messagesBefore = slurp(messages);
        {
            StoreFaultScope scope(fault, {windows, messages});
            if (!scope.applied()) GTEST_SKIP() << "this machine cannot make the files " << StoreFaultScope::name(fault);
            // The launch of the logged-in user.
            BVChatCache::setCurrentAppUserID("66");
            BVChatCache::addOrUpdateChatMessage(message("88", 20, 1, "while it could not be written"));
            if (fault == StoreFault::ReadOnly) {
                // What the files hold still shows.
                ASSERT_TRUE(BVChatCache::chatList());
                EXPECT_EQ(BVChatCache::chatList()->front().userName, "Ms Wu");
                EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 1u);
            } else {
                EXPECT_FALSE(BVChatCache::chatList());
            }
            BVChatCache::addChatWindowCleanNoReadCount(window("99", "Mr Li"));
        }
        // Neither file was set aside or changed.
        EXPECT_FALSE(fs::exists(windows + ".unreadable-1"));
        EXPECT_FALSE(fs::exists(messages + ".unreadable-1"));
        EXPECT_EQ(slurp(windows), windowsBefore);
        EXPECT_EQ(slurp(messages), messagesBefore);
        // A moment later the store opens them again, with every conversation in them.
        advance(FMDatabaseStore::kRetrySeconds);
        ASSERT_TRUE(BVChatCache::chatList());
        EXPECT_EQ(BVChatCache::chatList()->size(), 1u);
        EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").front().content, "first lesson");
        BVChatCache::addOrUpdateChatMessage(message("88", 30, 1, "after"));
        EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 2u);
    }
}

TEST_F(ChatStoreTest, MessagesOfOneSecondAndARestartInsideABurstAreAllKept) {
    for (int i = 0; i < 3; ++i) {
        auto m = message("88", MessageModel::nextTimestamp(), 1, "burst " + std::to_string(i));
        BVChatCache::addOrUpdateChatMessage(m);
    }
    // The application starts again within the same second: the clock starts over, and the
    // store seeds it above its newest key when the user is set.
    BVTextChatManager::resetForTests();
    BVChatCache::resetForTests();
    BVChatCache::setCurrentAppUserID("123");
    BVChatCache::addOrUpdateChatMessage(message("88", MessageModel::nextTimestamp(), 1, "after restart"));
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 4u);
}

}  // namespace
