// What a published work is made for and where (its album, a contest it enters, the place it was
// sent from), and the full lists of recommended people by their kind.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/store/FMDatabaseQueue.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"

#include <optional>

namespace {

class DemoPublishContextTest : public DemoServerFixture {
protected:
    // Posts a work of `course` with the extra fields; the reply.
    DemoReply publish(const std::string& course, const Json& extra) {
        const std::string video = upload("work.mp4", "2026-12-19/work" + std::to_string(++works_) + ".mp4");
        EXPECT_FALSE(video.empty());
        Json fields{{"course_id", course}, {"file_info", Json{{"key", video}}.dump()}, {"score", "90,90,90,90"}};
        for (const auto& [k, v] : extra.items()) fields[k] = v;
        return call("show_add", DemoRoad::Post, fields);
    }
    long long albumOf(long long course) {
        auto row = server_->store().row("SELECT album_id FROM courses WHERE id = ?", {course});
        return row ? longLongValue(jsonAt(*row, "album_id")) : 0;
    }
    bool plays(long long contest, long long uid) {
        return server_->store().row("SELECT 1 AS yes FROM contest_joins WHERE contest_id = ? AND uid = ?", {contest, uid}).has_value();
    }
    int works_ = 0;
};

TEST_F(DemoPublishContextTest, AWorkKeepsItsAlbumContestAndPlaceAndAWrongOneIsRefusedWithNothingStored) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto albumCourse = server_->store().row("SELECT id, album_id FROM courses WHERE album_id != 0 ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(albumCourse);
    const std::string course = std::to_string(longLongValue(jsonAt(*albumCourse, "id")));
    const long long album = longLongValue(jsonAt(*albumCourse, "album_id"));
    ASSERT_NE(album, 0);
    // A contest running now on that material, and one that has ended.
    const long long t = (long long)Clock::now();
    ASSERT_TRUE(server_->store().update(
        "INSERT INTO contests (id, uid, official, title, description, rule, prize, pic_key, course_ids, begin_time, end_time, created) "
        "VALUES (901, 1002, 0, '测试赛', '', '', '', 'contests/1.png', ?, ?, ?, ?), "
        "(902, 1002, 0, '旧比赛', '', '', '', 'contests/1.png', ?, ?, ?, ?)",
        {course, t - 3600, t + 3600, t - 3600, course, t - 7200, t - 3600, t - 7200}));

    const long long before = rows("shows");
    const struct {
        const char* what;
        Json fields;
        const char* refusal;
    } refused[] = {
        {"another album", {{"album_id", std::to_string(album + 1000)}}, "专辑中没有这个片段"},
        {"an album id that is no number", {{"album_id", "x"}}, "专辑中没有这个片段"},
        {"an unknown contest", {{"contest_id", "999"}}, "比赛不存在"},
        {"an ended contest", {{"contest_id", "902"}}, "比赛已结束"},
        {"a longitude off the globe", {{"lon", "200"}, {"lat", "30"}}, "位置不正确"},
        {"a latitude that is no number", {{"lon", "121.4"}, {"lat", "north"}}, "位置不正确"},
        {"a longitude without its latitude", {{"lon", "121.4"}}, "位置不正确"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        DemoReply reply = publish(course, c.fields);
        EXPECT_NE(reply.status, 1);
        EXPECT_EQ(reply.msg.value_or(""), c.refusal);
    }
    EXPECT_EQ(rows("shows"), before);
    EXPECT_EQ(rows("show_context"), 0);

    // An empty album or contest id is none (a draft sends an empty album where it has none).
    DemoReply plain = publish(course, Json{{"album_id", ""}, {"contest_id", ""}});
    ASSERT_EQ(plain.status, 1) << plain.msg.value_or("");
    EXPECT_EQ(rows("show_context"), 0);

    EXPECT_FALSE(plays(901, 1001));
    DemoReply made = publish(course, Json{{"album_id", std::to_string(album)}, {"contest_id", "901"}, {"lon", "121.5"}, {"lat", "31.25"}});
    ASSERT_EQ(made.status, 1) << made.msg.value_or("");
    const std::string show = stringValue(jsonAt(made.data.jsonValue(), "show_id"));
    auto context = server_->store().row("SELECT * FROM show_context WHERE show_id = ?", {show});
    ASSERT_TRUE(context);
    EXPECT_EQ(longLongValue(jsonAt(*context, "album_id")), album);
    EXPECT_EQ(longLongValue(jsonAt(*context, "contest_id")), 901);
    // The author plays in the contest, so the work is among its works.
    EXPECT_TRUE(plays(901, 1001));
    // The feeds place the work where it was sent from.
    DemoReply latest = call("feeds_lists", DemoRoad::Get, Json{{"start", 0}, {"rows", 10}}, &QMLatestFeedModel::table());
    std::shared_ptr<QMLatestFeedModel> item;
    for (const auto& m : latest.data.modelsAs<QMLatestFeedModel>())
        if (m->identifier == show) item = m;
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->longitude, 121.5);
    EXPECT_DOUBLE_EQ(item->latitude, 31.25);
    // Every feed item says whether its author is a talent, as the feed's model reads it.
    EXPECT_TRUE(item->talentStatus.has_value());
}

TEST_F(DemoPublishContextTest, TheFullListOfRecommendedPeopleFollowsItsKind) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    DemoReply groups = call("user_fansrecommentdicover", DemoRoad::Get, Json::object(), &QMFriendTypeDataModel::table());
    auto kinds = groups.data.modelsAs<QMFriendTypeDataModel>();
    ASSERT_EQ(kinds.size(), 2u);
    auto ids = [](const std::vector<std::shared_ptr<QMULUserModel>>& users) {
        std::vector<long long> out;
        for (const auto& u : users) out.push_back(u->ulUid);
        return out;
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind->name);
        DemoReply list = call("user_fansrecommentlist", DemoRoad::Get, Json{{"type", kind->type}, {"start", 0}, {"rows", 20}},
                              &QMULUserModel::table());
        ASSERT_EQ(list.status, 1);
        const auto users = list.data.modelsAs<QMULUserModel>();
        ASSERT_FALSE(users.empty());
        // The group's first rows open its full list.
        const auto full = ids(users), shown = ids(kind->lists);
        ASSERT_GE(full.size(), shown.size());
        EXPECT_EQ(std::vector<long long>(full.begin(), full.begin() + long(shown.size())), shown);
    }
    EXPECT_NE(ids(call("user_fansrecommentlist", DemoRoad::Get, Json{{"type", 1}, {"start", 0}, {"rows", 20}}, &QMULUserModel::table())
                      .data.modelsAs<QMULUserModel>()),
              ids(call("user_fansrecommentlist", DemoRoad::Get, Json{{"type", 2}, {"start", 0}, {"rows", 20}}, &QMULUserModel::table())
                      .data.modelsAs<QMULUserModel>()));
    for (const Json& type : {Json(7), Json("x")}) {
        DemoReply wrong = call("user_fansrecommentlist", DemoRoad::Get, Json{{"type", type}, {"start", 0}, {"rows", 20}});
        EXPECT_NE(wrong.status, 1) << type;
    }
}

}  // namespace
