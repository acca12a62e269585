// Publishing a work: the uploaded clip (and its audio) become a work of the user.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

using namespace demo_reply;
using namespace demo_json;

namespace {

// A longitude and latitude in degrees from their texts; nothing unless both are numbers on the
// globe.
std::optional<std::pair<double, double>> publishPlace(const std::string& lon, const std::string& lat) {
    auto degrees = [](const std::string& text, double limit) -> std::optional<double> {
        if (text.empty()) return std::nullopt;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (!end || *end != '\0' || !std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
        return value;
    };
    auto x = degrees(lon, 180), y = degrees(lat, 90);
    if (!x || !y) return std::nullopt;
    return std::make_pair(*x, *y);
}

Json apiShowAdd(DemoContext& c, const DemoRequest& r) {
    const long long course = r.number("course_id", 0);
    if (!c.store.row("SELECT id FROM courses WHERE id = ?", {course})) return refused("课程不存在");
    const std::string video = apiUploadedKey(r.text("file_info"));
    const std::string audio = apiUploadedKey(r.text("audio"));
    auto owned = [&](const std::string& key) {
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
        return file && apiInt(*file, "uid") == r.uid;
    };
    if (video.empty() || !owned(video)) return refused("作品视频尚未上传");
    if (!audio.empty() && !owned(audio)) return refused("作品音频尚未上传");
    // "total,accuracy,fluency,integrity[,...]"
    std::vector<long long> scores;
    const std::string scoreText = r.text("score");
    for (std::size_t i = 0; i <= scoreText.size() && !scoreText.empty();) {
        auto comma = scoreText.find(',', i);
        scores.push_back(longLongValue(std::string_view(scoreText).substr(i, comma == std::string::npos ? std::string::npos : comma - i)));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    scores.resize(4, 0);
    // What the work was made for and where: the album it was dubbed in (the course must be one
    // of its courses), a contest it enters (an empty id is none) and the place it was sent from.
    long long album = 0;
    if (r.has("album_id")) {
        if (!r.isWhole("album_id") || !c.store.row("SELECT id FROM courses WHERE id = ? AND album_id = ? AND album_id != 0",
                                                   {course, r.number("album_id")})) {
            return refused("专辑中没有这个片段");
        }
        album = r.number("album_id");
    }
    long long contest = 0;
    if (!r.text("contest_id").empty()) {
        if (!r.isWhole("contest_id")) return refused("比赛不存在");
        if (auto refusal = demoContestRefusesWork(c.store, r.number("contest_id"), course, now())) return refused(*refusal);
        contest = r.number("contest_id");
    }
    std::optional<std::pair<double, double>> place;
    if (r.has("lon") || r.has("lat")) {
        place = publishPlace(r.text("lon"), r.text("lat"));
        if (!place) return refused("位置不正确");
    }
    long long id = 0;
    bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO shows (uid, course_id, video_key, audio_key, score, total, accuracy, fluency, integrity, created) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.uid, course, video, audio, scoreText, scores[0], scores[1], scores[2], scores[3], now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        if (album || contest || place) {
            if (!d.executeUpdate("INSERT INTO show_context (show_id, album_id, contest_id, lon, lat) VALUES (?, ?, ?, ?, ?)",
                                 {id, album, contest, place ? Json(place->first) : Json(), place ? Json(place->second) : Json()})) {
                return false;
            }
        }
        if (contest && !demoContestWorkPublished(d, r.uid, contest, now())) return false;
        if (!demoClockInOnPublish(d, r.uid, now())) return false;
        // A work made for a group task completes the task's material.
        if (r.number("group_id", 0) > 0 && r.number("task_id", 0) > 0) {
            return demoGroupTaskWorkPublished(d, r.uid, r.number("group_id", 0), r.number("task_id", 0), course, id);
        }
        return true;
    });
    if (!stored) return refused("作品保存失败，请重试");
    c.log("published work " + std::to_string(id) + " of user " + std::to_string(r.uid));
    const long long shows = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {r.uid});
    return ok(Json{{"show_id", std::to_string(id)},
                   {"video_url", fileURL(r, video)},
                   {"share_url", pageURL(r, "show", id)},
                   {"shows", shows}},
              "发布成功");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoPublishApis() {
    return {
        {QMWorksEndpoints::showAdd.route.apiName, apiLoggedIn(apiShowAdd)},
    };
}
