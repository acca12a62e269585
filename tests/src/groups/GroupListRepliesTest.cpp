// The group lists the hot, tag and discovery pages read arrive mapped by their requests: the
// categories, the groups of a page and a group's members, in the server's order. A list with
// one entry that is not a record, a record in place of the list, no data or a refused reply
// give no rows at all, as the pages always read them.
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct ListCase {
    const char* name;
    long status;
    Json data;
    std::vector<std::string> ids;   // the rows' ids, in order
};

const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases = {
        {"a list, in the server's order", 1, Json::array({{{"id", "7"}}, {{"id", "3"}}, {{"id", "5"}}}), {"7", "3", "5"}},
        {"an empty list", 1, Json::array(), {}},
        {"a list with an entry that is not a record", 1, Json::array({{{"id", "7"}}, "7"}), {}},
        {"one record in place of the list", 1, Json{{"id", "7"}}, {}},
        {"no data", 1, nullptr, {}},
        {"a refused reply", 0, Json::array({{{"id", "7"}}}), {}},
    };
    return cases;
}

}  // namespace

class GroupListRepliesTest : public GroupsTest {
protected:
    template <class M>
    std::vector<std::string> idsOf(const std::function<void(QMSuccess<QMList<M>>)>& call,
                                   const std::function<std::string(const M&)>& id) {
        bool done = false;
        std::vector<std::string> ids;
        call([&](const QMReply<QMList<M>>& reply) {
            done = true;
            if (!reply.ok()) return;
            for (const auto& row : reply.rows()) ids.push_back(id(*row));
        });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return ids;
    }
};

TEST_F(GroupListRepliesTest, EachListArrivesMappedOrNotAtAll) {
    logIn("1001", false);
    auto team = std::make_shared<QMTeamTaskService>();
    auto members = std::make_shared<QMGroupMemberService>();
    for (const auto& c : listCases()) {
        SCOPED_TRACE(c.name);
        api().onEnvelope(QMGroupEndpoints::groupTags, c.status, "", c.data);
        api().onEnvelope(QMGroupEndpoints::groupList, c.status, "", c.data);
        Json memberData = c.data;
        if (memberData.is_array())
            for (auto& member : memberData)
                if (member.is_object()) member["uid"] = member["id"];
        api().onEnvelope(QMGroupEndpoints::memberList, c.status, "", memberData);

        EXPECT_EQ(idsOf<QMTeamTypeModel>([&](auto done) { team->getGroupTagsWithParams({}, done, {}); },
                                         [](const QMTeamTypeModel& m) { return m.identifier; }),
                  c.ids);
        EXPECT_EQ(idsOf<QMHotGroupModel>([&](auto done) { team->getHotGroupsWithParams({.rows = 20}, done, {}); },
                                         [](const QMHotGroupModel& m) { return m.identifier; }),
                  c.ids);
        EXPECT_EQ(idsOf<QMHotGroupModel>([&](auto done) { team->getGroupsWithParams({.rows = 20}, done, {}); },
                                         [](const QMHotGroupModel& m) { return m.identifier; }),
                  c.ids);
        EXPECT_EQ(idsOf<QMGroupMemberModel>([&](auto done) { members->queryGroupMemberWithParams({"501", "all"}, done, {}); },
                                            [](const QMGroupMemberModel& m) { return m.identifier; }),
                  c.ids);
    }
}
