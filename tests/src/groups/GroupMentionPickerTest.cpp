// The member picker of "@" in a group chat: the members handed to it, the case-sensitive
// nickname filter, the chosen member handed back.
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "src/groups/members/QMGroupMemberListViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
std::vector<std::shared_ptr<QMGroupMemberModel>> mentionMembers() {
    std::vector<std::shared_ptr<QMGroupMemberModel>> out;
    for (const char* name : {"Tom", "tommy", "小红", "小明"}) {
        auto m = std::make_shared<QMGroupMemberModel>();
        m->identifier = std::string("u-") + name;
        m->nickName = name;
        out.push_back(m);
    }
    return out;
}
}  // namespace

class GroupMentionPickerTest : public GroupsTest {
protected:
    std::shared_ptr<QMGroupMemberListViewController> openPicker(std::vector<std::shared_ptr<QMGroupMemberModel>> members) {
        auto picker = std::make_shared<QMGroupMemberListViewController>();
        picker->group_id = "501";
        picker->usersArray = std::move(members);
        picker->selectBlock = [this](const std::shared_ptr<QMGroupMemberModel>& m) { chosen.push_back(m->nickName); };
        pushScreen(picker);
        driver().advance(1);
        return picker;
    }
    std::vector<std::string> chosen;
};

TEST_F(GroupMentionPickerTest, FiltersByNicknameAndHandsBackTheTappedMember) {
    auto picker = openPicker(mentionMembers());
    EXPECT_EQ(picker->title(), "选择成员");
    EXPECT_EQ(driver().find(QMGroupMemberListIds::searchField, picker)->text(), " 搜索要@的人");
    EXPECT_EQ(driver().find(QMGroupMemberListIds::table, picker)->numberOfRowsInSection(0), 4);
    screenshot("group_mention_picker");

    ASSERT_TRUE(driver().tap(driver().find(QMGroupMemberListIds::searchField, picker)));
    EXPECT_EQ(driver().find(QMGroupMemberListIds::searchField, picker)->text(), "");
    struct Case { const char* typed; std::vector<std::string> shown; };
    const Case cases[] = {{"小", {"小红", "小明"}}, {"tom", {"tommy"}}, {"To", {"Tom"}}, {"xyz", {}}};
    for (const auto& c : cases) {
        driver().type(driver().find(QMGroupMemberListIds::searchField, picker), c.typed);
        std::vector<std::string> shown;
        for (const auto& m : picker->usersArray) shown.push_back(m->nickName);
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(driver().find(QMGroupMemberListIds::table, picker)->numberOfRowsInSection(0), NSInteger(c.shown.size())) << c.typed;
        driver().deleteBackward(driver().find(QMGroupMemberListIds::searchField, picker), std::string(c.typed).size());
        EXPECT_EQ(picker->usersArray.size(), 4u) << "emptied after " << c.typed;
    }
    driver().type(driver().find(QMGroupMemberListIds::searchField, picker), "小");
    ASSERT_TRUE(driver().tapText("小明"));
    driver().advance(1);
    EXPECT_EQ(chosen, std::vector<std::string>{"小明"});
    EXPECT_NE(top<QMGroupMemberListViewController>(), picker);
    expectReleasedAfterPop(picker);
}

TEST_F(GroupMentionPickerTest, AnEmptyListAndLeavingWithoutAChoice) {
    auto picker = openPicker({});
    EXPECT_EQ(driver().find(QMGroupMemberListIds::table, picker)->numberOfRowsInSection(0), 0);
    EXPECT_EQ(api().count(), 0u);   // it asks the server for nothing
    ASSERT_TRUE(tapBack());
    driver().advance(1);
    EXPECT_TRUE(chosen.empty());
    expectReleasedAfterPop(picker);
}
