// Publishing a work: the uploaded clip (and its audio) become a work of the user.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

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
    long long id = 0;
    bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO shows (uid, course_id, video_key, audio_key, score, total, accuracy, fluency, integrity, created) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.uid, course, video, audio, scoreText, scores[0], scores[1], scores[2], scores[3], now()})) {
            return false;
        }
        id = d.lastInsertRowId();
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
        {"show_add", apiLoggedIn(apiShowAdd)},
    };
}
