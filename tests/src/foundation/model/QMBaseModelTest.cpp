#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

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
    t.field("commentId", &QMTestCommentModel::commentId, "id");
    t.field("content", &QMTestCommentModel::content);
    t.field("supports", &QMTestCommentModel::supports);
    t.field("isAttend", &QMTestCommentModel::isAttend, "data.is_attend");
    t.field("score", &QMTestCommentModel::score);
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
    t.mapped("type", &QMTestMessageModel::type, "type", {{"comments", 0}, {"supports", 1}, {"fans", 2}});
    t.url("avatar", &QMTestMessageModel::avatar, "avatar_url");
    t.model("comment", &QMTestMessageModel::comment);
    t.modelList("replies", &QMTestMessageModel::replies, "lists");
    t.field("tags", &QMTestMessageModel::tags);
    t.excluded("cellHeight", &QMTestMessageModel::cellHeight);
}

class QMTestCommentRootModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMTestCommentModel> data;
    QM_MODEL(QMTestCommentRootModel)
};

QM_MODEL_TABLE(QMTestCommentRootModel, QMBaseRootModel) {
    t.model("data", &QMTestCommentRootModel::data);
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
    t.field("total", &QMTestOwnTableRootModel::total, "data.total");
}

}  // namespace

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
    EXPECT_EQ(back["id"], "");
    EXPECT_TRUE(back["score"].is_null());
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
