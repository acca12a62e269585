// The group record: how replies map into it (introduction, category and tag texts, levels and
// join settings) and which groups count as incomplete.
#include "platform/core/Json.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<QMHotGroupModel> recordFrom(const Json& json) {
    return QMModelAdapter::modelOfClass<QMHotGroupModel>(json);
}
}  // namespace

class GroupRecordTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QMLocalization::loadLanguageFiles();
    }
};

TEST_F(GroupRecordTest, IntroductionReadsAsStoredExceptTheEmptyText) {
    struct Case { const char* name; Json reply; std::optional<std::string> desc; };
    const Case cases[] = {
        {"empty text", {{"info", ""}}, std::string("暂无小组介绍")},
        {"missing", Json::object(), std::nullopt},
        {"null", {{"info", nullptr}}, std::nullopt},
        {"text", {{"info", "每天读"}}, std::string("每天读")},
    };
    for (const auto& c : cases) {
        auto group = recordFrom(c.reply);
        ASSERT_TRUE(group) << c.name;
        EXPECT_EQ(group->desc, c.desc) << c.name;
    }
    QMHotGroupModel byCode;
    byCode.setDesc(std::string());
    EXPECT_EQ(byCode.desc, "暂无小组介绍");
}

TEST_F(GroupRecordTest, CategoryAndTagTextsAreParsedOnEveryAssignment) {
    struct Case { const char* name; std::optional<std::string> text; std::vector<std::pair<std::string, std::string>> items; };
    const Case cases[] = {
        {"one object", std::string(R"([{"id":3,"name":"学校"}])"), {{"3", "学校"}}},
        {"two objects", std::string(R"([{"id":"11","name":"初中"},{"id":"12","name":"口语"}])"), {{"11", "初中"}, {"12", "口语"}}},
        {"empty list", std::string("[]"), {}},
        {"bare id", std::string("3"), {}},
        {"ids joined", std::string("3,4"), {}},
        {"not an object list", std::string(R"(["学校"])"), {}},
        {"broken", std::string("[{"), {}},
        {"nothing", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        QMHotGroupModel group;
        group.setCategoryString(c.text);
        group.setTagString(c.text);
        EXPECT_EQ(group.categoryString, c.text) << c.name;
        EXPECT_EQ(group.tagString, c.text) << c.name;
        ASSERT_EQ(group.categories.size(), c.items.size()) << c.name;
        ASSERT_EQ(group.tags.size(), c.items.size()) << c.name;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(group.categories[i]->identifier, c.items[i].first) << c.name;
            EXPECT_EQ(group.tags[i]->name, c.items[i].second) << c.name;
        }
    }
    // The JSON mapping goes through the same setters.
    auto mapped = recordFrom({{"category", R"([{"id":3,"name":"学校"}])"}, {"tag", "[]"}});
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->categories.size(), 1u);
    EXPECT_EQ(mapped->categories[0]->name, "学校");
    EXPECT_TRUE(mapped->tags.empty());
    EXPECT_TRUE(mapped->lacksTags());
}

TEST_F(GroupRecordTest, LevelsAndJoinSettingsReadAsTheirRoles) {
    struct Case { Json level; long value; bool manages; };
    const Case cases[] = {{"0", 0, false}, {"1", 1, true}, {"2", 2, true}, {"3", 3, false}, {"-1", -1, false}, {nullptr, 0, false}};
    for (const auto& c : cases) {
        auto group = recordFrom({{"level", c.level}, {"join_set", "15"}});
        ASSERT_TRUE(group);
        EXPECT_EQ(group->levelValue(), c.value) << c.level.dump();
        EXPECT_EQ(group->isManagedByViewer(), c.manages) << c.level.dump();
        EXPECT_EQ(group->level.has_value(), !c.level.is_null());
    }
    for (const char* joinSet : {"-1", "0", "15", "-2"}) {
        auto group = recordFrom({{"join_set", joinSet}});
        EXPECT_EQ(group->joinSet, joinSet);
    }
}

TEST_F(GroupRecordTest, IncompleteGroupsAreManagedGroupsMissingAnyProfileItem) {
    const Json full = {{"image", "http://x/a.png"}, {"info", "介绍"}, {"name", "小组"}, {"tag", R"([{"id":1,"name":"a"}])"}, {"level", "1"}};
    struct Case { const char* name; Json changes; int missing; bool incomplete; };
    const Case cases[] = {
        {"complete", Json::object(), 0, false},
        {"no picture", {{"image", ""}}, 1, true},
        {"empty introduction", {{"info", ""}}, 1, true},
        {"placeholder introduction", {{"info", "暂无小组介绍"}}, 1, true},
        {"no introduction", {{"info", nullptr}}, 1, true},
        {"no name", {{"name", ""}}, 1, true},
        {"tags []", {{"tag", "[]"}}, 1, true},
        {"everything missing", {{"image", ""}, {"info", ""}, {"name", ""}, {"tag", ""}}, 4, true},
        {"administrator", {{"image", ""}, {"level", "2"}}, 1, true},
        {"member", {{"image", ""}, {"level", "3"}}, 1, false},
        {"leader as number", {{"image", ""}, {"level", 1}}, 1, true},
    };
    for (const auto& c : cases) {
        Json reply = full;
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it) reply[it.key()] = it.value();
        auto group = recordFrom(reply);
        ASSERT_TRUE(group) << c.name;
        EXPECT_EQ(group->missingProfileItemCount(), c.missing) << c.name;
        EXPECT_EQ(group->isIncomplete(), c.incomplete) << c.name;
    }
}

TEST_F(GroupRecordTest, RecommendedRowBuildsAPlaceholderRecord) {
    auto row = QMModelAdapter::modelOfClass<QMRecommondedGroupModel>(
        {{"id", "77"}, {"uid", "9"}, {"name", "口语角"}, {"image", "http://x/g.png"}, {"info", ""},
         {"limit_num", 50}, {"cur_num", 12}, {"category_id", "3"}, {"tag_id", "11"}, {"weekliveness", 15}});
    ASSERT_TRUE(row);
    auto group = row->placeholderGroupRecord();
    EXPECT_EQ(group->identifier, "77");
    EXPECT_EQ(group->adminId, "9");
    EXPECT_EQ(group->groupName, "口语角");
    EXPECT_EQ(group->imageUrlString, "http://x/g.png");
    EXPECT_EQ(group->desc, "暂无小组介绍");
    EXPECT_EQ(group->maxCount, 50);
    EXPECT_EQ(group->currentCount, 12);
    EXPECT_EQ(group->categoryString, "3");
    EXPECT_TRUE(group->categories.empty());   // a bare id is no category list
    EXPECT_EQ(group->weekliveness, "15");
}

TEST_F(GroupRecordTest, GroupListsMapTheirRecords) {
    auto mine = QMModelAdapter::modelOfClass<QMMyGroupsModel>(
        {{"new_time", "1480000000"}, {"wait_nosee_num", 2}, {"wait_do_num", 3},
         {"lists", Json::array({{{"id", "1"}, {"name", "a"}}, {{"id", "2"}, {"tag", "[]"}}})}});
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->unreadCount, 2);
    EXPECT_EQ(mine->undoCount, 3);
    ASSERT_EQ(mine->myGroupsArray.size(), 2u);
    EXPECT_TRUE(mine->myGroupsArray[1]->lacksTags());
    auto person = QMModelAdapter::modelOfClass<QMPersonGroupDataModel>({{"group_num", 1}, {"lists", Json::array({{{"id", "5"}}})}});
    ASSERT_TRUE(person);
    EXPECT_EQ(person->groupNum, 1);
    ASSERT_EQ(person->lists.size(), 1u);
    EXPECT_EQ(person->lists[0]->identifier, "5");
}
