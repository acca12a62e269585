#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMLoginUser.h"
#include "platform/store/Sandbox.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

class DraftsDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::setHome(home.path());
        QMLoginUser::setUserID("123");
    }
    void TearDown() override { Sandbox::setHome({}); }

    static QMMyUnpublishedDubbingModel row(const std::string& id, const std::string& user, const std::string& course,
                                           long long finished, long long created) {
        QMMyUnpublishedDubbingModel m;
        m.identifier = id;
        m.userId = user;
        m.courseId = course;
        m.title = "Title " + id;
        m.finished = finished;
        m.createTime = created;
        m.totalSentencesCount = 10;
        m.finishedSentencesCount = 4;
        m.finishedSentencesString = "1,2,3,4";
        m.totalScore = 88;
        m.sentencesScore = R"({"1":{"total":88}})";
        return m;
    }
    static std::string dbPath() { return Sandbox::documentsPath() + "/QMDubbingDataBase/QMDubbingDataBase.db"; }
    media_fixtures::TempDir home;
};

}  // namespace

TEST_F(DraftsDatabaseTest, SavesListsNewestFirstAndReadsEveryColumnBack) {
    ASSERT_TRUE(QMMyDubbingDatabaseManager::database());
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("a", "123", "c1", 1, 100)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("b", "123", "c2", 1, 300)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("c", "123", "c3", 1, 200)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("d", "123", "c4", 0, 400)));
    auto rows = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->identifier, "b");
    EXPECT_EQ(rows[1]->identifier, "c");
    EXPECT_EQ(rows[2]->identifier, "a");
    EXPECT_EQ(rows[0]->finishedSentencesString, "1,2,3,4");
    EXPECT_EQ(rows[0]->totalScore, 88);
    EXPECT_EQ(rows[0]->sentencesScore, R"({"1":{"total":88}})");
    EXPECT_FALSE(rows[0]->accuracyScore.has_value());  // stored as NULL
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", false).size(), 1u);
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("", true).empty());
}

TEST_F(DraftsDatabaseTest, SameIdentifierTwiceGivesTwoRowsAndDeletingTheIdRemovesBoth) {
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("x", "123", "c1", 1, 1)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("x", "123", "c1", 1, 2)));
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true).size(), 2u);
    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModelWithId("x"));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true).empty());

    for (const char* id : {"p", "q", "r"})
        ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row(id, "123", "c1", 1, 5)));
    auto p = std::make_shared<QMMyUnpublishedDubbingModel>(row("p", "", "", 1, 0));
    auto r = std::make_shared<QMMyUnpublishedDubbingModel>(row("r", "", "", 1, 0));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels({}));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels({p, r}));
    auto left = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->identifier, "q");
    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModel(*left[0]));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true).empty());
}

TEST_F(DraftsDatabaseTest, DraftsOfAMaterialBelongToTheLoggedInUser) {
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("d1", "123", "c1", 0, 1)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("w1", "123", "c1", 1, 2)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("o1", "777", "c1", 0, 3)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("g1", "-10", "c9", 0, 4)));
    auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1");
    ASSERT_TRUE(drafts);
    ASSERT_EQ(drafts->size(), 1u);
    EXPECT_EQ((*drafts)[0]->identifier, "d1");
    EXPECT_FALSE(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(""));
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("-10", false).size(), 1u);

    // A course id from a link is only ever a value: quotes and SQL in it match nothing.
    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId("c1' OR '1'='1"));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("x'; DROP TABLE QMMyUnpublishedDubbing; --"));
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1")->size(), 1u);

    EXPECT_TRUE(QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId("c1"));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1")->empty());
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true).size(), 1u);   // composed row kept
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("777", false).size(), 1u);  // other user's kept
}

TEST_F(DraftsDatabaseTest, OlderDatabaseGainsTheNineColumnsInOrderAndKeepsItsRows) {
    std::filesystem::create_directories(Sandbox::documentsPath() + "/QMDubbingDataBase");
    {
        auto q = FMDatabaseQueue::databaseQueueWithPath(dbPath());
        ASSERT_TRUE(q);
        q->inDatabase([](FMDatabase& db) {
            ASSERT_TRUE(db.executeUpdate(
                "CREATE TABLE QMMyUnpublishedDubbing (identifier TEXT, user_id TEXT, course_id TEXT, title TEXT, "
                "image_url TEXT, total_sentences_count INTEGER, finished_sentences_count INTEGER, "
                "finished_sentences_string TEXT, finished INTEGER, create_time INTEGER, album_id TEXT, group_id TEXT, "
                "task_id TEXT, finished_file_name TEXT)"));
            ASSERT_TRUE(db.executeUpdate(
                "INSERT INTO QMMyUnpublishedDubbing (identifier, user_id, course_id, title, finished, create_time) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {"old", "123", "c1", "Old row", 1, 42}));
        });
        q->close();
    }
    ASSERT_TRUE(QMMyDubbingDatabaseManager::database());
    std::vector<std::string> columns;
    QMMyDubbingDatabaseManager::database()->inDatabase([&](FMDatabase& db) {
        const auto info = db.executeQuery("PRAGMA table_info(QMMyUnpublishedDubbing)");
        ASSERT_TRUE(info);
        for (const Json& c : *info) columns.push_back(c["name"].get<std::string>());
    });
    const std::vector<std::string> expected = {
        "identifier",   "user_id",        "course_id",      "title",          "image_url",
        "total_sentences_count", "finished_sentences_count", "finished_sentences_string", "finished",
        "create_time",  "album_id",       "group_id",       "task_id",        "finished_file_name",
        "total_score",  "sentences_score", "words_score",   "can_evaluate",   "md5Number",
        "aacAudioFile", "accuracy_score", "integrity_score", "fluency_score"};
    EXPECT_EQ(columns, expected);
    auto rows = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->title, "Old row");
    EXPECT_FALSE(rows[0]->totalScore.has_value());
    EXPECT_FALSE(rows[0]->md5Number.has_value());
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("new", "123", "c2", 1, 50)));
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true)[0]->totalScore, 88);
}

TEST_F(DraftsDatabaseTest, UnopenableDatabaseFailsEveryOperationWithoutThrowing) {
    // A file where the database folder should be: nothing can be created there.
    media_fixtures::writeFile(Sandbox::documentsPath() + "/QMDubbingDataBase", {'x'});
    EXPECT_FALSE(QMMyDubbingDatabaseManager::database());
    EXPECT_FALSE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("a", "123", "c1", 0, 1)));
    EXPECT_FALSE(QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModelWithId("a"));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", false).empty());
    auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1");
    ASSERT_TRUE(drafts);
    EXPECT_TRUE(drafts->empty());
}

TEST_F(DraftsDatabaseTest, AMissingTextIsStoredAsNullAndRowsWithEmptyTextsStillRead) {
    auto m = row("n", "123", "c1", 1, 10);   // no album, group or task: missing texts
    m.groupId = std::string();                 // an empty text stays an empty text
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(m));
    // A row as the earlier code wrote it: every missing text as "".
    QMMyDubbingDatabaseManager::database()->inDatabase([](FMDatabase& db) {
        ASSERT_TRUE(db.executeUpdate(
            "INSERT INTO QMMyUnpublishedDubbing (identifier, user_id, course_id, title, image_url, finished, "
            "create_time, album_id, group_id, task_id, finished_file_name, md5Number, aacAudioFile, sentences_score, "
            "words_score) VALUES ('old', '123', 'c2', 'Old', '', 1, 5, '', '', '', '', '', '', '', '')"));
    });
    std::optional<std::vector<Json>> stored;
    QMMyDubbingDatabaseManager::database()->inDatabase([&](FMDatabase& db) {
        stored = db.executeQuery("SELECT album_id, group_id, task_id, md5Number FROM QMMyUnpublishedDubbing "
                                 "WHERE identifier = 'n'");
    });
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_TRUE((*stored)[0]["album_id"].is_null());
    EXPECT_EQ((*stored)[0]["group_id"], "");
    EXPECT_TRUE((*stored)[0]["task_id"].is_null());
    EXPECT_TRUE((*stored)[0]["md5Number"].is_null());

    auto rows = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->identifier, "n");
    EXPECT_FALSE(rows[0]->albumId.has_value());
    EXPECT_EQ(rows[0]->groupId, "");
    EXPECT_EQ(rows[0]->finishedSentencesString, "1,2,3,4");
    EXPECT_EQ(rows[1]->identifier, "old");
    EXPECT_EQ(rows[1]->title, "Old");
    EXPECT_EQ(rows[1]->albumId, "");
    EXPECT_EQ(rows[1]->md5Number, "");
}

TEST_F(DraftsDatabaseTest, AFileThatIsNotADatabaseIsMovedAsideAndSavingWorksOnAFreshOne) {
    std::filesystem::create_directories(Sandbox::documentsPath() + "/QMDubbingDataBase");
    const std::string junk(6000, 'j');
    media_fixtures::writeFile(dbPath(), std::vector<std::uint8_t>(junk.begin(), junk.end()));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row("a", "123", "c1", 0, 1)));
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1")->size(), 1u);
    std::ifstream aside(dbPath() + ".unreadable-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), junk);
    // The next launch opens the fresh file.
    QMMyDubbingDatabaseManager::resetForTests();
    EXPECT_TRUE(QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId("a"));
}

TEST_F(DraftsDatabaseTest, ALockedReadOnlyOrFullFileKeepsItsDraftsAndSavesAgainOnceItCan) {
    using namespace storefaults;
    Clock::useVirtual(1700000000.0);
    struct SystemClockAfter {
        ~SystemClockAfter() { Clock::useSystem(); }
    } systemClockAfter;
    // A composed work with a long title: saving it needs new pages in the file.
    auto composed = row("new", "123", "c2", 1, 9);
    composed.title = std::string(9000, 't');
    for (StoreFault fault : {StoreFault::Locked, StoreFault::ReadOnly, StoreFault::Full}) {
        SCOPED_TRACE(StoreFaultScope::name(fault));
        QMMyDubbingDatabaseManager::resetForTests();
        std::filesystem::remove_all(Sandbox::documentsPath() + "/QMDubbingDataBase");
        // A draft saved by a version whose table had not the later columns yet: opening it
        // again adds them (a write).
        std::filesystem::create_directories(Sandbox::documentsPath() + "/QMDubbingDataBase");
        {
            auto q = FMDatabaseQueue::databaseQueueWithPath(dbPath());
            q->inDatabase([](FMDatabase& db) {
                db.executeUpdate(
                    "CREATE TABLE QMMyUnpublishedDubbing (identifier TEXT, user_id TEXT, course_id TEXT, title TEXT, "
                    "image_url TEXT, total_sentences_count INTEGER, finished_sentences_count INTEGER, "
                    "finished_sentences_string TEXT, finished INTEGER, create_time INTEGER, album_id TEXT, group_id TEXT, "
                    "task_id TEXT, finished_file_name TEXT)");
                db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier, user_id, course_id, title, finished, "
                                 "create_time) VALUES (?, ?, ?, ?, ?, ?)",
                                 {"kept", "123", "c1", "Kept", 0, 5});
            });
            q->close();
        }
        {
            StoreFaultScope scope(fault, {dbPath()});
            if (!scope.applied()) GTEST_SKIP() << "this machine cannot make the file " << StoreFaultScope::name(fault);
            // Composing's save fails (the screen says so); nothing is set aside or lost.
            EXPECT_FALSE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(composed));
            if (fault == StoreFault::ReadOnly) {
                // The drafts still list.
                auto drafts = QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId("c1");
                ASSERT_TRUE(drafts);
                ASSERT_EQ(drafts->size(), 1u);
                EXPECT_EQ((*drafts)[0]->title, "Kept");
            }
        }
        EXPECT_FALSE(std::filesystem::exists(dbPath() + ".unreadable-1"));
        // A moment later the same process saves again.
        Clock::moveVirtual(FMDatabaseStore::kRetrySeconds);
        EXPECT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(composed));
        EXPECT_TRUE(QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId("kept"));
        EXPECT_TRUE(QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId("new"));
    }
    Clock::useSystem();
}
