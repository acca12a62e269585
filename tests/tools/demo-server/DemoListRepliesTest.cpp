// The replies of the demo server's lists (the home page, hot works and courses, the feeds, the
// rankings, the latest works, a work's comments) stay byte for byte what they were when each work, course and
// feed item was read with queries of its own: the app's models and the other tests read them.
// The expected replies are in DemoListReplies.json beside the test program, the server's
// address written "{base}".
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/home/api/QMHomeEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/tools/demo-server/DemoRecordedReplies.h"


namespace {

class DemoListRepliesTest : public DemoServerFixture {
protected:
    // The whole reply of a list as the app receives it, with the server's address replaced.
    std::string reply(const std::string& api, const Json& params) {
        DemoReply r = call(api, DemoRoad::WholeGet, params);
        EXPECT_FALSE(r.failed) << api;
        std::string text = r.data.jsonValue().dump();
        const std::string base = server_->baseURL();
        for (std::size_t at = text.find(base); at != std::string::npos; at = text.find(base, at)) {
            text.replace(at, base.size(), "{base}");
        }
        return text;
    }
};

}  // namespace

TEST_F(DemoListRepliesTest, ListsAnswerTheSameBytesForAGuestAndAUserWithLikesAndFollows) {
    // The viewer follows one author and is followed by another, and likes a work of each.
    auto& store = server_->store();
    ASSERT_TRUE(store.update("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (1001, 1002, 1), (1003, 1001, 1)", {}));
    ASSERT_TRUE(store.update("INSERT OR IGNORE INTO supports (show_id, uid, created) SELECT id, 1001, 1 FROM shows WHERE uid IN (1002, 1003)", {}));
    const Json page{{"start", "0"}, {"rows", "20"}};
    const Json allTime{{"start", "0"}, {"rows", "10"}, {"time_type", "3"}};
    const Json byLikes{{"start", "0"}, {"rows", "10"}, {"time_type", "3"}, {"ranking_type", "0"}};
    using namespace QMHomeEndpoints;
    using namespace QMRankEndpoints;
    const std::vector<std::pair<std::string, Json>> lists = {
        {homeIndex.route.apiName, page},    {hotShows.route.apiName, page},    {hotList.route.apiName, page},
        {courseList.route.apiName, page},   {countryFeeds.route.apiName, page}, {bestShows.route.apiName, page},
        {showRank.route.apiName, allTime}, {showRank.route.apiName, byLikes}, {countryShows.route.apiName, page},
    };
    Json got = Json::object();
    for (const char* viewer : {"guest", "user"}) {
        if (std::string(viewer) == "user") {
            ASSERT_NO_FATAL_FAILURE(logInAs(0));
        }
        for (const auto& [api, params] : lists) {
            got[std::string(viewer) + " " + api + " " + params.dump()] = reply(api, params);
        }
        if (std::string(viewer) == "user") got["user follow feeds"] = reply(followFeeds.route.apiName, page);
    }
    // A work's comments: answers to answers, a voice comment, and an author and an addressee no
    // longer among the users.
    ASSERT_TRUE(store.update("INSERT INTO comments (id, show_id, uid, pid, to_uid, content, audio_key, audio_len, created) VALUES"
                             " (501, 4, 1004, 0, 0, '第一条', '', '', 1000), (502, 4, 1005, 501, 1004, '回复一', '', '', 1001),"
                             " (503, 4, 1006, 501, 1005, '回复二', 'comments/503.m4a', '4', 1002), (504, 4, 1003, 0, 0, '第二条', '', '', 1003),"
                             " (505, 4, 9999, 504, 1003, '走了的人', '', '', 1004), (506, 4, 1002, 504, 9998, '给走了的人', '', '', 1005),"
                             " (507, 4, 9999, 0, 0, '没有人的评论', '', '', 1006)",
                             {}));
    for (const Json& params : {Json{{"show_id", "4"}, {"start", "0"}, {"rows", "10"}}, Json{{"show_id", "4"}, {"start", "1"}, {"rows", "1"}},
                               Json{{"show_id", "2"}, {"start", "0"}, {"rows", "10"}}, Json{{"show_id", "77"}, {"start", "0"}, {"rows", "10"}}}) {
        for (const auto* api : {QMWorksEndpoints::commentList.route.apiName, QMWorksEndpoints::commentListV313.route.apiName}) {
            got[std::string("comments ") + api + " " + params.dump()] = reply(api, params);
        }
    }

    // The rankings and feeds for an author of works among works that tie: the same score, views,
    // likes and time, some of them his, on the first page and on a later one, with his best
    // place above them.
    ASSERT_TRUE(store.update("INSERT INTO shows (id, uid, course_id, video_key, score, total, accuracy, fluency, integrity, views, created)"
                             " VALUES (601, 1003, 2, 'clips/2/video.mp4', '88,88,88,88', 88, 88, 88, 88, 5, 2000),"
                             " (602, 1002, 2, 'clips/2/video.mp4', '88,88,88,88', 88, 88, 88, 88, 5, 2000),"
                             " (603, 1004, 3, 'clips/3/video.mp4', '88,88,88,88', 88, 88, 88, 88, 5, 2000),"
                             " (604, 1002, 3, 'clips/3/video.mp4', '88,88,88,88', 88, 88, 88, 88, 5, 2000)",
                             {}));
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    for (const Json& params : {Json{{"start", "0"}, {"rows", "10"}, {"time_type", "3"}, {"ranking_type", "1"}},
                               Json{{"start", "3"}, {"rows", "4"}, {"time_type", "3"}, {"ranking_type", "1"}},
                               Json{{"start", "0"}, {"rows", "20"}, {"time_type", "3"}, {"ranking_type", "0"}},
                               Json{{"start", "12"}, {"rows", "5"}, {"time_type", "3"}, {"ranking_type", "0"}},
                               Json{{"start", "0"}, {"rows", "10"}, {"time_type", "3"}, {"ranking_type", "0"}, {"course_id", "2"}},
                               Json{{"start", "40"}, {"rows", "10"}, {"time_type", "3"}}}) {
        got["author top_shownews_top " + params.dump()] = reply(showRank.route.apiName, params);
    }
    for (const auto& api : {countryFeeds.route.apiName, followFeeds.route.apiName, hotShows.route.apiName, bestShows.route.apiName}) {
        got[std::string("author ") + api] = reply(api, page);
    }

    expectRecordedReplies(got, "DemoListReplies.json", "LARKWELL_WRITE_LIST_REPLIES");
}
