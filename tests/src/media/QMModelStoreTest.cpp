// The object store "Model.sqlite": made on first open, kept across closing and opening while it
// fits the model, and made anew (empty) when its table differs or the file is no database.
#include "platform/core/Json.h"
#include "src/media/QMModelStore.h"

#include "platform/store/FMDatabaseQueue.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <filesystem>

namespace {

class QMModelStoreTest : public AppTest {
protected:
    void TearDown() override {
        QMModelStore::cleanUp();
        AppTest::TearDown();
    }
    static void writeStore(const std::string& statements) {
        std::filesystem::create_directories(std::filesystem::path(QMModelStore::storePath()).parent_path());
        auto queue = FMDatabaseQueue::databaseQueueWithPath(QMModelStore::storePath());
        ASSERT_TRUE(queue);
        queue->inDatabase([&](FMDatabase& db) { ASSERT_TRUE(db.executeStatements(statements)); });
        queue->close();
    }
};

TEST_F(QMModelStoreTest, AStoreThatFitsIsKeptAndOneThatDoesNotIsMadeAnew) {
    const VideoData playlist{"http://cdn/a.m3u8", "/cache/a/index.m3u8", "", "", "", "a"};
    const VideoData segment{"http://cdn/a.m3u8", "", "http://cdn/a/1.ts", "1.ts", "/cache/a/1.ts", "a"};

    // First launch: no file yet.
    ASSERT_FALSE(std::filesystem::exists(QMModelStore::storePath()));
    ASSERT_TRUE(QMModelStore::setUpCoreDataStack());
    EXPECT_TRUE(QMModelStore::isOpen());
    ASSERT_TRUE(QMModelStore::saveVideoData(playlist));
    ASSERT_TRUE(QMModelStore::saveVideoData(segment));
    QMModelStore::cleanUp();
    EXPECT_FALSE(QMModelStore::isOpen());

    // The next launch finds its records.
    ASSERT_TRUE(QMModelStore::setUpCoreDataStack());
    auto found = QMModelStore::fetchVideoData("http://cdn/a.m3u8", "1.ts");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].tsPath, "/cache/a/1.ts");
    EXPECT_EQ(QMModelStore::allVideoData().size(), 2u);
    QMModelStore::cleanUp();

    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"another table layout",
         [] {
             writeStore("DROP TABLE IF EXISTS VideoData; CREATE TABLE VideoData (id INTEGER PRIMARY KEY, url TEXT);"
                        "INSERT INTO VideoData (url) VALUES ('old');");
         }},
        {"a column more",
         [] {
             writeStore("ALTER TABLE VideoData ADD COLUMN extra TEXT;"
                        "INSERT INTO VideoData (videoUrl, extra) VALUES ('old', 'x');");
         }},
        {"not a database", [] { media_fixtures::writeFile(QMModelStore::storePath(), std::vector<std::uint8_t>(4096, 'z')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QMModelStore::setUpCoreDataStack());
        ASSERT_TRUE(QMModelStore::saveVideoData(playlist));
        QMModelStore::cleanUp();
        c.spoil();
        ASSERT_TRUE(QMModelStore::setUpCoreDataStack());
        EXPECT_TRUE(QMModelStore::allVideoData().empty());   // made anew: nothing of the old store
        ASSERT_TRUE(QMModelStore::saveVideoData(segment));
        EXPECT_EQ(QMModelStore::fetchVideoData("http://cdn/a.m3u8", "1.ts").size(), 1u);
        QMModelStore::cleanUp();
    }
}

}  // namespace
