#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QMTestCommentModel : public QMBaseModel {
public:
    std::string commentId;
    std::string content;
    long supports = 0;
    bool isAttend = false;
    std::optional<double> score;
    QM_MODEL(QMTestCommentModel)
};

QM_MODEL_TABLE(QMTestCommentModel, QMBaseModel) {
    QM_FIELD(t, commentId, "id");
    QM_FIELD(t, content);
    QM_FIELD(t, supports);
    QM_FIELD(t, isAttend, "data.is_attend");
    QM_FIELD(t, score);
}

class QMTestMessageModel : public QMBaseModel {
public:
    long type = 0;
    std::string avatar;
    std::shared_ptr<QMTestCommentModel> comment;
    std::vector<std::shared_ptr<QMTestCommentModel>> replies;
    std::vector<std::string> tags;
    double cellHeight = 0;   // filled on the device
    QM_MODEL(QMTestMessageModel)
};

QM_MODEL_TABLE(QMTestMessageModel, QMBaseModel) {
    QM_MAPPED(t, type, "type", {{"comments", 0}, {"supports", 1}, {"fans", 2}});
    QM_URL(t, avatar, "avatar_url");
    QM_MODEL_FIELD(t, comment);
    QM_MODEL_LIST(t, replies, "lists");
    QM_FIELD(t, tags);
    QM_EXCLUDED(t, cellHeight);
}

class QMTestCommentRootModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMTestCommentModel> data;
    QM_MODEL(QMTestCommentRootModel)
};

QM_MODEL_TABLE(QMTestCommentRootModel, QMBaseRootModel) {
    QM_MODEL_FIELD(t, data);
}

// A root model with a table of its own: inherited properties it does not list again are read
// from the members of their own names.
class QMTestOwnTableRootModel : public QMBaseRootModel {
public:
    long total = 0;
    QM_MODEL(QMTestOwnTableRootModel)
};

QM_MODEL_TABLE(QMTestOwnTableRootModel, QMBaseRootModel) {
    t.ownTableOnly();
    QM_FIELD(t, total, "data.total");
}

// A root model that moves an inherited property and converts a member of its own.
class QMTestTimedRootModel : public QMBaseRootModel {
public:
    double seconds = 0;
    QM_MODEL(QMTestTimedRootModel)
};

QM_MODEL_TABLE(QMTestTimedRootModel, QMBaseRootModel) {
    QM_KEY_PATH(t, message, "data.msg");
    QM_TRANSFORMED(
        t, seconds, "data.millis",
        [](const Json& v) { return v.is_null() ? Json() : Json(doubleValue(v) / 1000); },
        [](const Json& v) { return Json(static_cast<long long>(doubleValue(v) * 1000)); });
}

}  // namespace

TEST(QMBaseModel, KeyPathMovesAnInheritedPropertyAndATransformerConvertsBothWays) {
    auto m = QMModelAdapter::modelOfClass<QMTestTimedRootModel>(
        Json::parse(R"({"status":1,"msg":"top","data":{"msg":"inner","millis":"1500"}})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message, "inner");
    EXPECT_EQ(m->seconds, 1.5);
    EXPECT_EQ(m->toJSON(), Json::parse(R"({"status":1,"data":{"msg":"inner","millis":1500}})"));
    EXPECT_EQ(m->dictionaryValue(), Json::parse(R"({"status":1,"message":"inner","seconds":1.5})"));
}

TEST(QMBaseModel, RootModelReadsStatusMessageAndPayload) {
    const Json reply = Json::parse(R"({"status":1,"msg":"ok","data":{"id":"7","content":"hi","supports":3}})");
    auto root = QMModelAdapter::modelOfClass<QMTestCommentRootModel>(reply);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->status, 1);
    EXPECT_EQ(root->message, "ok");
    ASSERT_TRUE(root->data);
    EXPECT_EQ(root->data->commentId, "7");
    EXPECT_EQ(root->data->supports, 3);
}

TEST(QMBaseModel, MissingMembersKeepInitialValuesAndNullRulesDependOnTheKind) {
    struct Case {
        const char* json;
        bool maps;
    } cases[] = {
        {R"({})", true},                                   // nothing present: initial values
        {R"({"content":null})", true},                    // null text: empty
        {R"({"score":null})", true},                      // null optional number: empty
        {R"({"supports":null})", false},                  // null integer fails the object
        {R"({"data":{"is_attend":null}})", false},        // null flag fails the object
        {R"({"supports":{"n":1}})", false},               // a value that cannot be stored
        {R"({"supports":"12abc"})", true},                // number texts are accepted
        {R"([])", false},                                  // not an object
    };
    for (const auto& c : cases) {
        auto m = QMModelAdapter::modelOfClass<QMTestCommentModel>(Json::parse(c.json));
        EXPECT_EQ(bool(m), c.maps) << c.json;
    }
    auto m = QMModelAdapter::modelOfClass<QMTestCommentModel>(Json::parse(R"({"supports":"12abc","id":42})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->supports, 12);
    EXPECT_EQ(m->commentId, "42");
    EXPECT_FALSE(m->isAttend);
}

TEST(QMBaseModel, DottedKeyPathReadsNestedMember) {
    auto m = QMModelAdapter::modelOfClass<QMTestCommentModel>(Json::parse(R"({"data":{"is_attend":1}})"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isAttend);
    const Json back = m->toJSON();
    EXPECT_EQ(back["data"]["is_attend"], true);
    EXPECT_TRUE(back.contains("id"));
    EXPECT_TRUE(back["id"].is_null());   // an empty text is written as null
    EXPECT_TRUE(back["score"].is_null());
}

TEST(QMBaseModel, AnEmptyTextIsNullInJSONButAnEmptyElementOfATextListAndAnArchiveKeepTheirText) {
    auto m = QMModelAdapter::modelOfClass<QMTestMessageModel>(
        Json::parse(R"({"type":"fans", "comment":{"id":""}, "lists":[{"id":""}], "tags":["", "b"]})"));
    ASSERT_TRUE(m);
    const Json back = m->toJSON();
    EXPECT_TRUE(back["comment"]["id"].is_null());
    EXPECT_TRUE(back["lists"][0]["id"].is_null());
    EXPECT_EQ(back["tags"], Json::array({"", "b"}));
    // Read back, null is the same empty text.
    auto again = QMModelAdapter::modelOfClass<QMTestMessageModel>(back);
    ASSERT_TRUE(again && again->comment);
    EXPECT_EQ(again->comment->commentId, "");
    const Json archived = QMModelAdapter::archive(*m->comment);
    EXPECT_EQ(archived["properties"]["commentId"], "");
    // A list of one model class, empty elements as null.
    const std::vector<std::shared_ptr<QMTestCommentModel>> list = {m->comment, nullptr, m->replies.front()};
    const Json array = QMModelAdapter::JSONArrayFromModels(list);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_TRUE(array[0].is_object());
    EXPECT_TRUE(array[1].is_null());
    EXPECT_TRUE(array[2]["id"].is_null());
}

TEST(QMBaseModel, ListWithOneFailingElementMapsToNoList) {
    const Json good = Json::parse(R"([{"id":"1"},{"id":"2"}])");
    const Json bad = Json::parse(R"([{"id":"1"},{"supports":null}])");
    auto list = QMModelAdapter::modelsOfClass<QMTestCommentModel>(good);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_FALSE(QMModelAdapter::modelsOfClass<QMTestCommentModel>(bad));
    EXPECT_FALSE(QMModelAdapter::modelsOfClass<QMTestCommentModel>(Json::parse("{}")));
}

TEST(QMBaseModel, TransformersMapNestedModelsListsUrlsAndEnumerations) {
    const Json json = Json::parse(R"({
        "type":"fans", "avatar_url":"http://img/a.png",
        "comment":{"id":"9"}, "lists":[{"id":"1"},{"id":"2"}], "tags":["a","b"], "cellHeight":99})");
    auto m = QMModelAdapter::modelOfClass<QMTestMessageModel>(json);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->type, 2);
    EXPECT_EQ(m->avatar, "http://img/a.png");
    ASSERT_TRUE(m->comment);
    EXPECT_EQ(m->comment->commentId, "9");
    ASSERT_EQ(m->replies.size(), 2u);
    EXPECT_EQ(m->replies[1]->commentId, "2");
    EXPECT_EQ(m->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->cellHeight, 0);   // excluded: never read from JSON

    const Json back = m->toJSON();
    EXPECT_EQ(back["type"], "fans");
    EXPECT_EQ(back["avatar_url"], "http://img/a.png");
    EXPECT_EQ(back["comment"]["id"], "9");
    EXPECT_EQ(back["lists"].size(), 2u);
    EXPECT_FALSE(back.contains("cellHeight"));

    // An enumeration text the mapping does not know fails a number property.
    EXPECT_FALSE(QMModelAdapter::modelOfClass<QMTestMessageModel>(Json::parse(R"({"type":"unknown"})")));
    // A nested list with a failing element leaves the list empty, the outer object stands.
    auto partial = QMModelAdapter::modelOfClass<QMTestMessageModel>(
        Json::parse(R"({"lists":[{"id":"1"},{"supports":null}]})"));
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->replies.empty());
}

TEST(QMBaseModel, OwnTableReadsInheritedPropertiesByTheirOwnNames) {
    auto m = QMModelAdapter::modelOfClass<QMTestOwnTableRootModel>(
        Json::parse(R"({"status":1,"msg":"from msg","message":"from message","data":{"total":5}})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->status, 1);
    EXPECT_EQ(m->message, "from message");
    EXPECT_EQ(m->total, 5);
}

TEST(QMBaseModel, ArchiveKeepsEveryPropertyAndTheNestedClasses) {
    QMTestMessageModel m;
    m.type = 1;
    m.cellHeight = 44.5;
    m.comment = std::make_shared<QMTestCommentModel>();
    m.comment->commentId = "c1";
    m.comment->score = 88.5;
    const Json archived = QMModelAdapter::archive(m);
    auto restored = std::dynamic_pointer_cast<QMTestMessageModel>(QMModelAdapter::unarchive(archived));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->type, 1);
    EXPECT_EQ(restored->cellHeight, 44.5);
    ASSERT_TRUE(restored->comment);
    EXPECT_EQ(restored->comment->commentId, "c1");
    EXPECT_EQ(restored->comment->score, 88.5);

    EXPECT_FALSE(QMModelAdapter::unarchive(Json::parse(R"({"class":"NoSuchModel","properties":{}})")));
    EXPECT_FALSE(QMModelAdapter::unarchive(Json::parse(R"("text")")));
    EXPECT_EQ(QMModelRegistry::tableForClassName("QMTestMessageModel"), &QMTestMessageModel::table());
}

namespace {

// Collects what the code under test logs, for as long as it lives.
class LogLines {
public:
    LogLines() {
        Log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { Log::setSink({}); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(QMBaseModel, FailedMappingLogsTheClassThePropertyAndTheKeyPath) {
    using testing::HasSubstr;
    // Each reply is mapped to QMTestMessageModel.
    struct Case {
        const char* json;
        bool maps;
        std::string className, property, keyPath;
    } cases[] = {
        // The object fails: modelOfClass gives nothing.
        {R"({"type":"unknown"})", false, "QMTestMessageModel", "\"type\"", "\"type\""},
        // A nested object fails: its property is left empty, the path runs from the reply's root.
        {R"({"comment":{"data":{"is_attend":null}}})", true, "QMTestCommentModel", "\"isAttend\"",
         "\"comment.data.is_attend\""},
        {R"({"lists":[{"id":"1"},{"supports":null}]})", true, "QMTestCommentModel", "\"supports\"",
         "\"lists[1].supports\""},
    };
    for (const auto& c : cases) {
        LogLines log;
        EXPECT_EQ(bool(QMModelAdapter::modelOfClass<QMTestMessageModel>(Json::parse(c.json))), c.maps) << c.json;
        ASSERT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_THAT(log.lines[0], HasSubstr(c.className)) << c.json;
        EXPECT_THAT(log.lines[0], HasSubstr("property " + c.property)) << c.json;
        EXPECT_THAT(log.lines[0], HasSubstr("key path " + c.keyPath)) << c.json;
    }

    // A list of models: the element's index leads the path.
    LogLines log;
    EXPECT_FALSE(QMModelAdapter::modelsOfClass<QMTestCommentModel>(Json::parse(R"([{"id":"1"},{"supports":{}}])")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("QMTestCommentModel"));
    EXPECT_THAT(log.lines[0], HasSubstr("property \"supports\" at key path \"[1].supports\" holds object"));

    // A reply that is not an object at all names the class and what came instead.
    log.lines.clear();
    EXPECT_FALSE(QMModelAdapter::modelOfClass<QMTestCommentRootModel>(Json::parse(R"(["not", "an", "object"])")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("QMTestCommentRootModel"));
    EXPECT_THAT(log.lines[0], HasSubstr("holds array"));

    // Members that are simply missing are no failure and log nothing.
    log.lines.clear();
    EXPECT_TRUE(QMModelAdapter::modelOfClass<QMTestMessageModel>(Json::parse(R"({"comment":{}})")));
    EXPECT_TRUE(log.lines.empty());
}

TEST(QMBaseModel, ArchiveOfAClassNothingElseTouchesIsRestoredByName) {
    // QMTestArchivedOnlyModel lives in a static library of its own that nothing in this program
    // refers to, and its table has not been asked for: the class registered itself at start.
    const Json archived = Json::parse(R"({"class":"QMTestArchivedOnlyModel","properties":{"title":"kept","count":3}})");
    auto restored = QMModelAdapter::unarchive(archived);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->modelClassName(), "QMTestArchivedOnlyModel");
    EXPECT_EQ(restored->dictionaryValue(), Json::parse(R"({"title":"kept","count":3})"));
    EXPECT_EQ(restored->toJSON(), Json::parse(R"({"name":"kept","count":3})"));
}

TEST(QMBaseModel, ArchivesKeepPropertyNamesOfEarlierBuilds) {
    // An archive as earlier builds wrote it: properties by member name, nested models by class.
    const Json archived = Json::parse(R"({"class":"QMTestMessageModel","properties":{
        "type":2, "avatar":"http://img/a.png", "cellHeight":12.5, "tags":["x"],
        "comment":{"class":"QMTestCommentModel","properties":{"commentId":"c1","content":"hi","supports":4,
                                                              "isAttend":true,"score":null}},
        "replies":[{"class":"QMTestCommentModel","properties":{"commentId":"r1"}}]}})");
    auto restored = std::dynamic_pointer_cast<QMTestMessageModel>(QMModelAdapter::unarchive(archived));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->type, 2);
    EXPECT_EQ(restored->avatar, "http://img/a.png");
    EXPECT_EQ(restored->cellHeight, 12.5);
    ASSERT_TRUE(restored->comment);
    EXPECT_EQ(restored->comment->commentId, "c1");
    EXPECT_EQ(restored->comment->supports, 4);
    EXPECT_TRUE(restored->comment->isAttend);
    ASSERT_EQ(restored->replies.size(), 1u);
    EXPECT_EQ(restored->replies[0]->commentId, "r1");
    // And it is written back the same way.
    EXPECT_EQ(QMModelAdapter::archive(*restored)["properties"]["comment"]["properties"]["commentId"], "c1");
}
