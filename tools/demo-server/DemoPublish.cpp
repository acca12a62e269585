// Publishing a work: the uploaded clip (and its audio) become a work of the user.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

using namespace demo_reply;
using namespace demo_json;
namespace works = QMWorksEndpoints;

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

// The review screen's work and the drafts list's draft (which adds its area and sends an empty
// album, group and task where it has none) go by the same keys.
Json apiShowAdd(DemoContext& c, const DemoRequest& r) {
    const auto work = demoParams<works::ShowAddParams>(r);
    const long long course = demoNumber(work.courseId);
    if (!c.store.row("SELECT id FROM courses WHERE id = ?", {course})) return refused("课程不存在");
    const std::string video = apiUploadedKey(work.fileInfo);
    const std::string audio = apiUploadedKey(work.audio.value_or(""));
    auto owned = [&](const std::string& key) {
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
        return file && apiInt(*file, "uid") == r.uid;
    };
    if (video.empty() || !owned(video)) return refused("作品视频尚未上传");
    if (!audio.empty() && !owned(audio)) return refused("作品音频尚未上传");
    // "total,accuracy,fluency,integrity[,...]"
    std::vector<long long> scores;
    const std::string& scoreText = work.score;
    for (std::size_t i = 0; i <= scoreText.size() && !scoreText.empty();) {
        auto comma = scoreText.find(',', i);
        scores.push_back(longLongValue(std::string_view(scoreText).substr(i, comma == std::string::npos ? std::string::npos : comma - i)));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    scores.resize(4, 0);
    // What the work was made for and where: the album it was dubbed in (the course must be one
    // of its courses), a contest it enters (an empty id is none, for either) and the place it was
    // sent from.
    long long album = 0;
    if (work.albumId && !work.albumId->empty()) {
        const auto id = demoWholeNumber(*work.albumId);
        if (!id || !c.store.row("SELECT id FROM courses WHERE id = ? AND album_id = ? AND album_id != 0", {course, *id})) {
            return refused("专辑中没有这个片段");
        }
        album = *id;
    }
    long long contest = 0;
    if (work.contestId && !work.contestId->empty()) {
        const auto id = demoWholeNumber(*work.contestId);
        if (!id) return refused("比赛不存在");
        if (auto refusal = demoContestRefusesWork(c.store, *id, course, now())) return refused(*refusal);
        contest = *id;
    }
    std::optional<std::pair<double, double>> place;
    if (work.longitude || work.latitude) {
        place = publishPlace(work.longitude.value_or(""), work.latitude.value_or(""));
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
        const long long group = demoNumber(work.groupId.value_or("")), task = demoNumber(work.taskId.value_or(""));
        if (group > 0 && task > 0) return demoGroupTaskWorkPublished(d, r.uid, group, task, course, id);
        return true;
    });
    if (!stored) return refused("作品保存失败，请重试");
    c.log("published work " + std::to_string(id) + " of user " + std::to_string(r.uid));
    const long long shows = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {r.uid});
    return ok(Json{{DEMO_KEY(QMShowUploadModel, showId), std::to_string(id)},
                   {DEMO_KEY(QMShowUploadModel, videoUrl), fileURL(r, video)},
                   {DEMO_KEY(QMShowUploadModel, showShareUrl), pageURL(r, "show", id)},
                   {DEMO_KEY(QMShowUploadModel, shows), shows}},
              "发布成功");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoPublishApis() {
    return {
        {works::showAdd.route.apiName, apiLoggedIn(apiShowAdd)},
    };
}
