// The demo server names a reply's keys by the members of the app's reply models: the key is the
// one the model's table gives the member, and a member the table keeps out of JSON or reads
// from a nested path has none the server could write.
#include "tools/demo-server/DemoReplyKey.h"

#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/model/QMAdvertisementModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(DemoReplyKey, AKeyIsTheOneTheReplyModelsTableGivesItsMember) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {DEMO_KEY(QMAdvertModel, viewCount), "views"},
        {DEMO_KEY(QMAdvertModel, name), "sub_title"},
        {DEMO_KEY(QMAdvertisementModel, subType), "son_type"},
        {DEMO_KEY(QMAdvertisementModel, position), "place"},
        {DEMO_KEY(QMTeamTaskPageModel, status), "status"},
    };
    for (const auto& [got, want] : rows) EXPECT_EQ(got, want);
    // The table's own key, the same each time.
    EXPECT_EQ(&DEMO_KEY(QMAdvertModel, viewCount), &*QMAdvertModel::table().property("viewCount")->keyPath);
}

TEST(DemoReplyKey, AMemberOutOfJSONOrReadFromANestedPathHasNoKeyToWrite) {
    EXPECT_EQ(demoModelKey(QMAdvertisementModel::table().property("haveReported")), nullptr);
    EXPECT_EQ(demoModelKey(QMTeamTaskPageModel::table().property("leaderId")), nullptr);
    EXPECT_EQ(demoModelKey(QMAdvertModel::table().property("noSuchMember")), nullptr);
    ASSERT_NE(demoModelKey(QMTeamTaskPageModel::table().property("status")), nullptr);
}
