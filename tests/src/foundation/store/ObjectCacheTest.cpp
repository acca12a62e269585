#include "src/foundation/store/QMiOSCache.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "tests/support/AppTest.h"

#include <atomic>

// A model the cache keeps, as a feature's model would be.
class CachedGroupModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;   // "identifier"
    std::optional<std::string> groupName;    // "team_name"
    QM_MODEL(CachedGroupModel)
};

QM_MODEL_TABLE(CachedGroupModel, QMBaseModel) {
    t.field("identifier", &CachedGroupModel::identifier);
    t.field("groupName", &CachedGroupModel::groupName, "team_name");
}

namespace {
class ObjectCacheTest : public AppTest {};

std::shared_ptr<CachedGroupModel> group(const std::string& id) {
    auto model = std::make_shared<CachedGroupModel>();
    model->identifier = id;
    model->groupName = "配音小组 " + id;
    return model;
}
}  // namespace

TEST_F(ObjectCacheTest, ObjectsSurviveARestartAndComeBackAsTheirClass) {
    QMiOSCache::setObject(QMResponseData::fromJSON(Json{{"ad_id", 9}, {"pic", "http://x/a.jpg"}}), "kQMAdvertHomeFullScreenDicName");
    QMiOSCache::setObject(QMResponseData::fromModel(group("1")), "http://api/group/detail");
    QMiOSCache::setObject(QMResponseData::fromModels({group("2"), group("3")}), "http://api/group/list");
    QMiOSCache::clearMemoryForTests();   // as after a restart: only the disk remains

    auto advert = QMiOSCache::objectForKey("kQMAdvertHomeFullScreenDicName");
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->jsonValue()["ad_id"], 9);
    auto one = QMiOSCache::objectForKey("http://api/group/detail");
    ASSERT_TRUE(one && one->modelAs<CachedGroupModel>());
    EXPECT_EQ(one->modelAs<CachedGroupModel>()->groupName, "配音小组 1");
    auto list = QMiOSCache::objectForKey("http://api/group/list");
    ASSERT_TRUE(list);
    auto groups = list->modelsAs<CachedGroupModel>();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1]->identifier, "3");
    EXPECT_GT(QMiOSCache::cacheSizeOnDisk(), 0);
}

// A stored model is written as JSON: a text that is not UTF-8 (a name typed elsewhere, bytes a
// file gave) is kept with the bad bytes replaced, never ends the app.
TEST_F(ObjectCacheTest, TextsThatAreNotUtf8AreStoredWithTheBadBytesReplaced) {
    auto named = group("4");
    named->groupName = std::string("小组\xFF");
    ASSERT_NO_THROW(QMiOSCache::setObject(QMResponseData::fromModel(named), "http://api/group/bad"));
    ASSERT_NO_THROW(QMiOSCache::setObject(QMResponseData::fromJSON(Json{{"pic", std::string("\xC3")}}), "bad-json"));
    QMiOSCache::clearMemoryForTests();
    auto one = QMiOSCache::objectForKey("http://api/group/bad");
    ASSERT_TRUE(one && one->modelAs<CachedGroupModel>());
    EXPECT_EQ(one->modelAs<CachedGroupModel>()->groupName, "小组\xEF\xBF\xBD");
    auto json = QMiOSCache::objectForKey("bad-json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->jsonValue()["pic"], "\xEF\xBF\xBD");
}

TEST_F(ObjectCacheTest, StoringNothingLeavesTheCacheAsItWas) {
    QMiOSCache::setObject(QMResponseData::fromJSON(Json("kept")), "k");
    QMiOSCache::setObject(QMResponseData{}, "k");
    QMiOSCache::setObject(QMResponseData::fromJSON(Json()), "k");
    EXPECT_EQ(QMiOSCache::objectForKey("k")->jsonValue(), "kept");
    EXPECT_FALSE(QMiOSCache::objectForKey("never"));
}

TEST_F(ObjectCacheTest, RemovingOneOrAllAlsoEmptiesTheDisk) {
    QMiOSCache::setObject(QMResponseData::fromJSON(Json(1)), "a");
    QMiOSCache::setObject(QMResponseData::fromJSON(Json(2)), "b");
    QMiOSCache::removeObjectForKey("a");
    QMiOSCache::clearMemoryForTests();
    EXPECT_FALSE(QMiOSCache::objectForKey("a"));
    EXPECT_TRUE(QMiOSCache::objectForKey("b"));
    QMiOSCache::removeAllObjects();
    EXPECT_FALSE(QMiOSCache::objectForKey("b"));
    QMiOSCache::clearMemoryForTests();
    EXPECT_FALSE(QMiOSCache::objectForKey("b"));
    EXPECT_EQ(QMiOSCache::cacheSizeOnDisk(), 0);
}

TEST_F(ObjectCacheTest, KeysThatLookLikePathsStayInsideTheCacheFolder) {
    const std::string key = "../../../Documents/escape";
    QMiOSCache::setObject(QMResponseData::fromJSON(Json("v")), key);
    EXPECT_FALSE(std::filesystem::exists(home() + "/Documents/escape"));
    QMiOSCache::clearMemoryForTests();
    EXPECT_EQ(QMiOSCache::objectForKey(key)->jsonValue(), "v");
}

TEST_F(ObjectCacheTest, TrimDropsWhatWasNotUsedSinceTheDate) {
    QMiOSCache::setObject(QMResponseData::fromJSON(Json("old")), "old");
    QMiOSCache::setObject(QMResponseData::fromJSON(Json("read")), "read");
    advance(100);
    const Date cut = Clock::now();
    QMiOSCache::objectForKey("read");   // a read counts as a use
    QMiOSCache::setObject(QMResponseData::fromJSON(Json("new")), "new");
    QMiOSCache::trimToDate(cut);
    EXPECT_FALSE(QMiOSCache::objectForKey("old"));
    QMiOSCache::clearMemoryForTests();
    EXPECT_FALSE(QMiOSCache::objectForKey("old"));
    EXPECT_TRUE(QMiOSCache::objectForKey("read"));
    EXPECT_TRUE(QMiOSCache::objectForKey("new"));
}

TEST_F(ObjectCacheTest, AsynchronousFormsCallTheirBlocks) {
    std::atomic<int> step{0};
    QMiOSCache::setObject(QMResponseData::fromJSON(Json(5)), "n", [&](const std::string& key, const auto& object) {
        EXPECT_EQ(key, "n");
        EXPECT_EQ(object->jsonValue(), 5);
        step = 1;
    });
    ASSERT_TRUE(runUntil([&] { return step == 1; }));
    QMiOSCache::objectForKey("n", [&](const std::string&, const auto& object) {
        EXPECT_EQ(object->jsonValue(), 5);
        step = 2;
    });
    ASSERT_TRUE(runUntil([&] { return step == 2; }));
    QMiOSCache::removeObjectForKey("n", [&](const std::string&, const auto& object) {
        EXPECT_FALSE(object);
        step = 3;
    });
    ASSERT_TRUE(runUntil([&] { return step == 3; }));
    QMiOSCache::trimToDate(Clock::now(), [&] { step = 4; });
    ASSERT_TRUE(runUntil([&] { return step == 4; }));
    QMiOSCache::removeAllObjects([&] { step = 5; });
    ASSERT_TRUE(runUntil([&] { return step == 5; }));
    EXPECT_FALSE(QMiOSCache::objectForKey("n"));
}
