// The first start's content: sample users (their log-in is listed by `demo-server --help`),
// albums, courses with clips made here by the project's media code, and one sample work with a
// comment so the lists are not empty. The rows go in as one transaction after every file is in
// the store: a start that is cut short seeds again from the beginning the next time.
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include <filesystem>

namespace {

struct SeedAlbum {
    long long id;
    std::string title;
    std::string description;
};

struct SeedCourse {
    long long id;
    long long albumId;
    long long categoryId;
    long long level;
    std::string description;
    demo_media::ClipPlan clip;
};

const std::vector<SeedAlbum>& seedAlbums() {
    static const std::vector<SeedAlbum> albums = {
        {1, "日常英语", "生活里最常用的英语对话"},
        {2, "动画短片", "轻松有趣的动画配音"},
    };
    return albums;
}

const std::vector<SeedCourse>& seedCourses() {
    static const std::vector<SeedCourse> courses = {
        {1, 1, 3, 1, "雨天的早晨，两个朋友的对话。",
         {"A Rainy Morning",
          {{0.8, 2.6, "Good morning! Did you sleep well?", "早上好！你睡得好吗？"},
           {3.2, 5.2, "Not really, the rain kept me awake.", "不太好，雨声让我一直醒着。"},
           {5.8, 7.6, "Let's have some hot tea then.", "那我们喝点热茶吧。"}},
          8.5, 0.45, 0.6, 0.75, demo_media::Scene::Kitchen, false}},
        {2, 2, 1, 1, "找钥匙的小故事。",
         {"The Lost Key",
          {{0.6, 2.2, "Where did I put my key?", "我把钥匙放哪儿了？"},
           {2.8, 4.6, "Maybe it is under the sofa.", "也许在沙发底下。"},
           {5.2, 7.2, "Here it is! Thank you so much.", "找到了！太谢谢你了。"}},
          8.0, 0.85, 0.7, 0.5, demo_media::Scene::Living, true}},
        {3, 1, 2, 2, "在火车站问路。",
         {"At the Station",
          {{0.7, 2.9, "Excuse me, which train goes to the city?", "打扰一下，哪趟火车去市区？"},
           {3.4, 5.6, "Platform two, it leaves in five minutes.", "二号站台，五分钟后出发。"},
           {6.1, 7.5, "Then I have to run.", "那我得跑了。"},
           {7.9, 9.1, "Goodbye!", "再见！"}},
          9.6, 0.5, 0.7, 0.85, demo_media::Scene::Station, false}},
    };
    return courses;
}

std::string seedChineseSubtitles(const std::vector<demo_media::Line>& lines) {
    std::string out;
    for (const auto& line : lines) out += line.chinese + "\n";
    return out;
}

}  // namespace

const std::vector<DemoServer::SampleUser>& DemoServer::sampleUsers() {
    static const std::vector<SampleUser> users = {
        {"13800000001", "larkwell1", "小云雀"},
        {"13800000002", "larkwell2", "Lucy"},
        {"13800000003", "larkwell3", "配音达人"},
    };
    return users;
}

const demo_media::ClipPlan* demoSeedClip(long long courseId) {
    for (const auto& course : seedCourses())
        if (course.id == courseId) return &course.clip;
    return nullptr;
}

long long demoSeedAlbumClip(long long albumId) {
    for (const auto& course : seedCourses())
        if (course.albumId == albumId) return course.id;
    return 0;
}

bool demoDrawOnce(DemoStore& store, const std::string& key, const std::string& what,
                  const std::function<bool(const std::string& scratch)>& draw, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = ?", {key})) return true;
    const std::string scratch = store.folder() + "/drawing-" + key + ".png";
    const bool drawn = draw(scratch);
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    if (!drawn) return false;
    if (!store.update("INSERT OR REPLACE INTO meta (key, value) VALUES (?, '1')", {key})) {
        if (error) *error = "the " + what + " could not be recorded";
        return false;
    }
    return true;
}

bool demoSeed(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    auto say = [&](const std::string& line) {
        if (log) log(line);
    };
    const std::string work = store.folder() + "/seeding";
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);

    // The albums' covers are drawn with the albums' terms (the users' portraits after the
    // community's people).
    const auto& users = DemoServer::sampleUsers();
    // The clips.
    for (const auto& course : seedCourses()) {
        say("making clip " + std::to_string(course.id) + ": " + course.clip.title);
        demo_media::ClipFiles files;
        const std::string folder = work + "/clip" + std::to_string(course.id);
        if (!demo_media::makeClip(course.clip, folder, &files, error)) return false;
        const std::string prefix = "clips/" + std::to_string(course.id) + "/";
        for (const auto& [name, path] : std::vector<std::pair<std::string, std::string>>{{"cover.png", files.cover},
                                                                                          {"video.mp4", files.video},
                                                                                          {"background.m4a", files.background},
                                                                                          {"speech.m4a", files.speech},
                                                                                          {"subtitles.srt", files.subtitles}}) {
            if (!store.putFileFromPath(prefix + name, path, error)) return false;
        }
    }
    std::filesystem::remove_all(work, ec);

    const long long now = demo_reply::now();
    bool ok = store.transaction([&](FMDatabase& d) {
        for (const char* table : {"users", "albums", "courses", "shows", "comments", "supports", "follows", "tokens"}) {
            if (!d.executeUpdate(std::string("DELETE FROM ") + table)) return false;
        }
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (!d.executeUpdate("INSERT INTO users (id, mobile, password_md5, nickname, avatar_key, signature, sex, created) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                 {static_cast<long long>(1001 + i), users[i].mobile, Crypto::md5Hex(users[i].password, false),
                                  users[i].nickname, demoPortraitKey(1001 + static_cast<long long>(i)), "我爱英语配音",
                                  static_cast<long long>(i % 2 + 1), now})) {
                return false;
            }
        }
        for (const auto& album : seedAlbums()) {
            if (!d.executeUpdate("INSERT INTO albums (id, title, description, pic_key, created) VALUES (?, ?, ?, ?, ?)",
                                 {album.id, album.title, album.description,
                                  "albums/" + std::to_string(album.id) + "/cover.png", now})) {
                return false;
            }
        }
        for (const auto& course : seedCourses()) {
            const std::string prefix = "clips/" + std::to_string(course.id) + "/";
            if (!d.executeUpdate("INSERT INTO courses (id, album_id, category_id, title, description, dif_level, pic_key, video_key, "
                                 "audio_key, speech_key, srt_key, subtitle_zh, seconds, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {course.id, course.albumId, course.categoryId, course.clip.title, course.description,
                                  course.level, prefix + "cover.png", prefix + "video.mp4", prefix + "background.m4a",
                                  prefix + "speech.m4a", prefix + "subtitles.srt", seedChineseSubtitles(course.clip.lines),
                                  course.clip.seconds, now - 86400 * course.id})) {
                return false;
            }
        }
        // One sample work (the clip itself stands for Lucy's dubbing), a comment and a follow.
        return d.executeUpdate("INSERT INTO shows (id, uid, course_id, video_key, audio_key, score, total, accuracy, fluency, "
                               "integrity, views, created) VALUES (1, 1002, 1, 'clips/1/video.mp4', '', '88,90,86,87', 88, 90, "
                               "86, 87, 12, ?)",
                               {now - 3600}) &&
               d.executeUpdate("INSERT INTO comments (show_id, uid, content, created) VALUES (1, 1003, ?, ?)",
                               {"配得真好！", now - 1800}) &&
               d.executeUpdate("INSERT INTO follows (uid, follows_uid, created) VALUES (1003, 1002, ?)", {now - 1800});
    });
    if (!ok) {
        if (error) *error = "the sample content cannot be stored in " + store.databasePath();
        return false;
    }
    say("seeded " + std::to_string(users.size()) + " users, " + std::to_string(seedAlbums().size()) + " albums and " +
        std::to_string(seedCourses().size()) + " clips");
    return true;
}
