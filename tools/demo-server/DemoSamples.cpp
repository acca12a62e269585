// The community's tables and sample content beside the first start's users and courses: more
// people (with avatars), visitors, photos, the blacklist, pins, profile fields and settings, the
// message centre's system messages and the assistant chat, clock-ins with treasure boxes,
// activities, contests, talent applications, the word book, adverts and feedback. Made once per
// data folder, also in one seeded before these were served; pictures are drawn by the project's
// own media code.
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <filesystem>

using namespace demo_reply;

namespace {

constexpr const char* kSamplesSchema = R"SQL(
CREATE TABLE IF NOT EXISTS user_profile (
  uid INTEGER PRIMARY KEY, school INTEGER NOT NULL DEFAULT 0, area INTEGER NOT NULL DEFAULT 0,
  birthday TEXT NOT NULL DEFAULT '2000-01-01', cover_key TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS user_settings (uid INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (uid, name));
CREATE TABLE IF NOT EXISTS visitors (uid INTEGER NOT NULL, visitor_uid INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, visitor_uid));
CREATE TABLE IF NOT EXISTS follow_tops (uid INTEGER NOT NULL, member_id INTEGER NOT NULL, type TEXT NOT NULL,
  created INTEGER NOT NULL, PRIMARY KEY (uid, member_id, type));
CREATE TABLE IF NOT EXISTS blacks (uid INTEGER NOT NULL, black_uid INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, black_uid));
CREATE TABLE IF NOT EXISTS photos (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, file_key TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS system_messages (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, from_uid INTEGER NOT NULL,
  content TEXT NOT NULL, msg_type INTEGER NOT NULL DEFAULT 0, audio_key TEXT NOT NULL DEFAULT '',
  timelen INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS assistant_cards (message_id INTEGER PRIMARY KEY, title TEXT NOT NULL, pic_key TEXT NOT NULL,
  url TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS signs (uid INTEGER NOT NULL, day INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, day));
CREATE TABLE IF NOT EXISTS sign_state (uid INTEGER PRIMARY KEY, cards INTEGER NOT NULL DEFAULT 1,
  auto_open INTEGER NOT NULL DEFAULT 0, boxes INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS activities (id INTEGER PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL,
  condition TEXT NOT NULL, prize TEXT NOT NULL, pic_key TEXT NOT NULL, position TEXT NOT NULL,
  begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS activity_joins (uid INTEGER NOT NULL, act_id INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, act_id));
CREATE TABLE IF NOT EXISTS contests (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, official INTEGER NOT NULL,
  title TEXT NOT NULL, description TEXT NOT NULL, rule TEXT NOT NULL, prize TEXT NOT NULL, pic_key TEXT NOT NULL,
  code TEXT NOT NULL DEFAULT '', course_ids TEXT NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS contest_joins (contest_id INTEGER NOT NULL, uid INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (contest_id, uid));
CREATE TABLE IF NOT EXISTS talents (uid INTEGER PRIMARY KEY, realname TEXT NOT NULL, mobile TEXT NOT NULL,
  photo_keys TEXT NOT NULL, status INTEGER NOT NULL, shared INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS words (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, word TEXT NOT NULL,
  content TEXT NOT NULL, grasp INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL, UNIQUE (uid, word));
CREATE TABLE IF NOT EXISTS adverts (id INTEGER PRIMARY KEY, type TEXT NOT NULL, title TEXT NOT NULL,
  pic_key TEXT NOT NULL, url TEXT NOT NULL, views INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS advert_cancels (uid INTEGER NOT NULL, advert_id INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, advert_id));
CREATE TABLE IF NOT EXISTS feedback (id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, content TEXT NOT NULL,
  contact TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS show_recommends (show_id INTEGER NOT NULL, uid INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (show_id, uid));
CREATE TABLE IF NOT EXISTS rewards (id INTEGER PRIMARY KEY, show_id INTEGER NOT NULL, uid INTEGER NOT NULL,
  amount INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS device_reports (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL,
  created INTEGER NOT NULL);
)SQL";

struct SamplePerson {
    long long id;
    const char* mobile;
    const char* nickname;
    const char* signature;
};

const std::vector<SamplePerson>& samplePeople() {
    static const std::vector<SamplePerson> people = {
        {1004, "13800000004", "Tom", "每天配一段，口语慢慢来"},
        {1005, "13800000005", "英语小达人", "喜欢动画配音"},
        {1006, "13800000006", "Amy", "Practice makes perfect."},
    };
    return people;
}

// The avatar a sample person was seeded with (a letter, in folders seeded before the portraits).
std::string seededAvatarKey(long long uid) { return "avatars/user" + std::to_string(uid - 1000) + ".png"; }

}  // namespace

// The launch splash: as tall as the screen above the splash's bottom strip, so it is shown
// at its own sharpness.
constexpr const char* kUprightSplashKey = "adverts/splash-upright.png";

namespace {

// The posters of the activities, contests and adverts and the launch splash, drawn once per
// data folder (also over the titles on a colour a folder seeded before has under the same keys).
bool drawPosters(DemoStore& store, std::string* error) {
    const struct {
        const char* key;
        const char* title;
        const char* figure;
        double red, green, blue;
    } posters[] = {
        {"activities/1.png", "配音挑战", "mic", 0.85, 0.35, 0.3},        {"activities/2.png", "充值有礼", "star", 0.9, 0.6, 0.2},
        {"contests/1.png", "春季配音大赛", "crown", 0.3, 0.5, 0.85},     {"contests/2.png", "我的小比赛", "ranks", 0.5, 0.35, 0.7},
        {"adverts/banner.png", "每日配音", "calendar", 0.9, 0.5, 0.3},   {"adverts/inserted.png", "精选课程", "play", 0.35, 0.65, 0.5},
        {kUprightSplashKey, "Larkwell", "mic", 0.25, 0.45, 0.75},
    };
    return demoDrawOnce(store, "poster_art", "posters", [&](const std::string& path) {
        for (const auto& p : posters) {
            const std::string key = p.key;
            const bool splash = key == kUprightSplashKey;
            // Activities and adverts are also shown upright (the pop-up over the home page, the
            // splash over the whole screen), a tall crop of the middle: their emblem and title keep to it.
            const bool advert = key.rfind("adverts/", 0) == 0 && !splash;
            const bool upright = advert || key.rfind("activities/", 0) == 0;
            // Adverts fill a list's whole width: drawn for three pixels a point on the widest phone.
            const int width = splash ? 750 : advert ? 1280 : 640, height = splash ? 1084 : advert ? 720 : 360;
            if (!demo_media::makePoster(path, p.title, p.figure, width, height, p.red, p.green, p.blue, error, upright ? 0.3 : 0.6) ||
                !store.putFileFromPath(key, path, error)) {
                return false;
            }
        }
        return true;
    }, error);
}

}  // namespace

bool demoSeedCommunity(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    bool schema = false;
    store.transaction([&](FMDatabase& d) { return schema = d.executeStatements(kSamplesSchema); });
    if (!schema) {
        if (error) *error = "the community tables cannot be made";
        return false;
    }
    // Pictures drawn since a folder was seeded: the medals, and the launch splash as tall as the
    // screen it fills (a folder seeded before showed a wide picture's middle, enlarged).
    if (!demoSeedSignMedals(store, error)) return false;
    if (!drawPosters(store, error)) return false;
    store.update("UPDATE adverts SET pic_key = ? WHERE type = 'splash' AND pic_key = 'adverts/splash.png'", {kUprightSplashKey});
    // The assistant's image-text card (kind 3) and a message of a kind this app does not show
    // (4), also in a folder seeded before they were served; their ids follow the first three
    // sample messages', which a fresh folder is given below.
    {
        const long long t = now();
        store.update("INSERT INTO system_messages (id, uid, from_uid, content, msg_type, created) SELECT (SELECT max(coalesce(max(id), 0), 3) + 1 "
                     "FROM system_messages), 0, 0, '新版本的配音技巧', 4, ? "
                     "WHERE NOT EXISTS (SELECT 1 FROM system_messages WHERE msg_type = 4 AND uid = 0)",
                     {t - 900});
        store.update("INSERT INTO system_messages (id, uid, from_uid, content, msg_type, created) SELECT (SELECT max(coalesce(max(id), 0), 3) + 1 "
                     "FROM system_messages), 0, 0, '用你的声音演绎经典片段', 3, ? "
                     "WHERE NOT EXISTS (SELECT 1 FROM system_messages WHERE msg_type = 3 AND uid = 0)",
                     {t - 300});
        store.update("INSERT OR IGNORE INTO assistant_cards (message_id, title, pic_key, url) SELECT id, '春季配音大赛开赛啦', "
                     "'contests/1.png', '/web/advert/2' FROM system_messages WHERE msg_type = 3 AND uid = 0",
                     {});
    }
    if (store.row("SELECT value FROM meta WHERE key = 'community_seeded'", {})) return true;
    if (log) log("making the community's sample content");
    const std::string work = store.folder() + "/seeding-community";
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    auto picture = [&](const std::string& key, const std::string& text, int width, int height, double red, double green,
                       double blue, double titleShare = 0.6) {
        const std::string path = work + "/picture.png";
        return demo_media::makePicture(path, text, width, height, red, green, blue, error, titleShare) &&
               store.putFileFromPath(key, path, error);
    };
    if (!picture("signs/card.png", "补", 160, 160, 0.5, 0.7, 0.9)) return false;
    std::filesystem::remove_all(work, ec);

    const long long t = now();
    const long long day = 86400;
    const long long today = (t + 8 * 3600) / day * day - 8 * 3600;   // midnight in Asia/Shanghai
    // A folder seeded before these people were: an id of theirs that a registered user holds
    // already stays his, and nothing of the sample people's is written about it.
    std::vector<std::string> taken;
    for (const auto& person : samplePeople()) {
        auto holder = store.row("SELECT mobile FROM users WHERE id = ?", {person.id});
        if (holder && stringValue(jsonAt(*holder, "mobile")) != person.mobile) taken.push_back(std::to_string(person.id));
    }
    auto involvesTaken = [&](const std::string& sql) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& id) { return sql.find(id) != std::string::npos; });
    };
    bool ok = store.transaction([&](FMDatabase& d) {
        for (const auto& person : samplePeople()) {
            if (involvesTaken(std::to_string(person.id))) continue;
            if (!d.executeUpdate("INSERT OR IGNORE INTO users (id, mobile, password_md5, nickname, avatar_key, signature, sex, created) "
                                 "VALUES (?, ?, '', ?, ?, ?, ?, ?)",
                                 {person.id, person.mobile, person.nickname, demoPortraitKey(person.id),
                                  person.signature, person.id % 2, t - 40 * day})) {
                return false;
            }
        }
        const std::vector<std::vector<Json>> rows = {
            // the sample users joined two months ago
            {"UPDATE users SET created = ? WHERE id IN (1001, 1002, 1003) AND created > ?", t - 60 * day, t - 60 * day},
            // new people follow the first sample users; they visit their pages
            {"INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (1004, 1001, ?)", t - 5000},
            {"INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (1005, 1001, ?)", t - 4000},
            {"INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (1006, 1003, ?)", t - 3000},
            {"INSERT OR IGNORE INTO visitors (uid, visitor_uid, created) VALUES (1001, 1004, ?)", t - 2000},
            {"INSERT OR IGNORE INTO visitors (uid, visitor_uid, created) VALUES (1001, 1006, ?)", t - 1000},
            // where the people live and go to school: their pages say it, and the city
            // rankings of Beijing and Shanghai have works
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1001, 110100, 1)"},
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1002, 310100, 3)"},
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1003, 110100, 2)"},
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1004, 110100, 1)"},
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1005, 310100, 3)"},
            {"INSERT OR IGNORE INTO user_profile (uid, area, school) VALUES (1006, 440100, 4)"},
            {"INSERT OR IGNORE INTO photos (id, uid, file_key, created) VALUES (1, 1001, 'photos/1.png', ?)", t - 9000},
            {"INSERT OR IGNORE INTO photos (id, uid, file_key, created) VALUES (2, 1001, 'photos/2.png', ?)", t - 8000},
            {"INSERT OR IGNORE INTO photos (id, uid, file_key, created) VALUES (3, 1002, 'photos/3.png', ?)", t - 7000},
            {"INSERT OR IGNORE INTO system_messages (id, uid, from_uid, content, created) VALUES (1, 0, 0, '欢迎来到 Larkwell！每天配一段，口语进步看得见。', ?)", t - 86000},
            {"INSERT OR IGNORE INTO system_messages (id, uid, from_uid, content, created) VALUES (2, 0, 0, '春季配音大赛开始报名了，快来参加吧。', ?)", t - 3600},
            {"INSERT OR IGNORE INTO system_messages (id, uid, from_uid, content, created) VALUES (3, 0, 1, 'Hi，我是你的学习助手 Mipo，有问题随时问我。', ?)", t - 600},
            {"INSERT OR IGNORE INTO activities (id, title, description, condition, prize, pic_key, position, begin_time, end_time) "
             "VALUES (1, '配音挑战周', '一周内发布三个作品即可参加抽奖', '发布三个作品', '会员月卡', 'activities/1.png', 'home', ?, ?)",
             t - 3 * day, t + 30 * day},
            {"INSERT OR IGNORE INTO activities (id, title, description, condition, prize, pic_key, position, begin_time, end_time) "
             "VALUES (2, '充值有礼', '充值满 30 元送 5 元', '单笔充值满 30 元', '5 元余额', 'activities/2.png', 'teacher', ?, ?)",
             t - 3 * day, t + 30 * day},
            {"INSERT OR IGNORE INTO contests (id, uid, official, title, description, rule, prize, pic_key, code, course_ids, begin_time, end_time, created) "
             "VALUES (1, 0, 1, '春季配音大赛', '用你的声音演绎经典片段', '作品按得分排名', '第一名：会员年卡', 'contests/1.png', '', '1,2,3', ?, ?, ?)",
             t - 2 * day, t + 20 * day, t - 2 * day},
            {"INSERT OR IGNORE INTO contests (id, uid, official, title, description, rule, prize, pic_key, code, course_ids, begin_time, end_time, created) "
             "VALUES (2, 1002, 0, 'Lucy 的小比赛', '朋友之间比一比', '作品按点赞排名', '一杯奶茶', 'contests/2.png', '8888', '1', ?, ?, ?)",
             t - day, t + 10 * day, t - day},
            {"INSERT OR IGNORE INTO contest_joins (contest_id, uid, created) VALUES (1, 1002, ?)", t - day},
            {"INSERT OR IGNORE INTO contest_joins (contest_id, uid, created) VALUES (1, 1003, ?)", t - day},
            // 小云雀 clocked in three days running and missed yesterday, which a card makes up
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1001, ?, ?)", today - 4 * day, today - 4 * day + 7200},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1001, ?, ?)", today - 3 * day, today - 3 * day + 7200},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1001, ?, ?)", today - 2 * day, today - 2 * day + 7200},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1002, ?, ?)", today - day, today - day + 3600},
            // 小云雀 keeps a clip she liked in her collection
            {"INSERT OR IGNORE INTO collects (uid, course_id, created) VALUES (1001, 2, ?)", t - 2 * day},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1002, ?, ?)", today - 2 * day, today - 2 * day + 3600},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1003, ?, ?)", today, today + 60},
            {"INSERT OR IGNORE INTO signs (uid, day, created) VALUES (1004, ?, ?)", today, today + 120},
            {"INSERT OR IGNORE INTO adverts (id, type, title, pic_key, url) VALUES (1, 'splash', 'Larkwell 每日配音', 'adverts/splash-upright.png', '/web/advert/1')"},
            {"INSERT OR IGNORE INTO adverts (id, type, title, pic_key, url) VALUES (2, 'banner', '每日配音挑战', 'adverts/banner.png', '/web/advert/2')"},
            {"INSERT OR IGNORE INTO adverts (id, type, title, pic_key, url) VALUES (3, 'inserted', '精选课程推荐', 'adverts/inserted.png', '/web/advert/3')"},
            // Words in the word books: some still being learnt, some mastered.
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'morning', '{\"meaning\": \"n. 早晨；上午\", \"usphonetic\": \"ˈmɔːrnɪŋ\"}', 0, ?)", t - 1 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'happy', '{\"meaning\": \"adj. 快乐的\", \"usphonetic\": \"ˈhæpi\"}', 0, ?)", t - 2 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'coffee', '{\"meaning\": \"n. 咖啡\", \"usphonetic\": \"ˈkɔːfi\"}', 0, ?)", t - 3 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'tomorrow', '{\"meaning\": \"adv. 明天\", \"usphonetic\": \"təˈmɑːroʊ\"}', 0, ?)", t - 4 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'good', '{\"meaning\": \"adj. 好的；令人满意的\", \"usphonetic\": \"ɡʊd\"}', 1, ?)", t - 5 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1001, 'friend', '{\"meaning\": \"n. 朋友\", \"usphonetic\": \"frend\"}', 1, ?)", t - 6 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1002, 'listen', '{\"meaning\": \"v. 听\", \"usphonetic\": \"ˈlɪsn\"}', 0, ?)", t - 1 * 3600},
            {"INSERT OR IGNORE INTO words (uid, word, content, grasp, created) VALUES (1002, 'speak', '{\"meaning\": \"v. 说；讲\", \"usphonetic\": \"spiːk\"}', 1, ?)", t - 2 * 3600},
            {"INSERT OR REPLACE INTO meta (key, value) VALUES ('community_seeded', ?)", std::to_string(t)},
        };
        for (const auto& row : rows) {
            if (involvesTaken(stringValue(row[0]))) continue;
            std::vector<Json> args(row.begin() + 1, row.end());
            if (!d.executeUpdate(stringValue(row[0]), args)) return false;
        }
        return true;
    });
    if (!ok && error) *error = "the community's sample content cannot be stored";
    return ok;
}

std::string demoPortraitKey(long long uid) { return "avatars/portrait-" + std::to_string(uid) + ".png"; }

bool demoSeedPortraits(DemoStore& store, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = 'portraits'", {})) return true;
    // The sample people: the first start's three and the community's, each on a ground of his own.
    const struct {
        long long uid;
        bool woman;
        double red, green, blue;
    } sitters[] = {{1001, false, 0.95, 0.72, 0.45}, {1002, true, 0.55, 0.7, 0.95}, {1003, false, 0.65, 0.82, 0.5},
                   {1004, false, 0.85, 0.55, 0.7},  {1005, false, 0.5, 0.8, 0.8},  {1006, true, 0.95, 0.8, 0.45}};
    const std::string work = store.folder() + "/seeding-portraits";
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    const std::string path = work + "/avatar.png";
    bool made = demo_media::makeEmblem(path, "person", "", 160, 0.8, 0.8, 0.8, false, error, true) &&
                store.putFileFromPath(kDemoDefaultAvatarKey, path, error);
    for (const auto& sitter : sitters) {
        made = made && demo_media::makePortrait(path, 160, sitter.woman, sitter.red, sitter.green, sitter.blue, error) &&
               store.putFileFromPath(demoPortraitKey(sitter.uid), path, error);
    }
    std::filesystem::remove_all(work, ec);
    if (!made) return false;
    const bool pointed = store.transaction([&](FMDatabase& d) {
        for (const auto& sitter : sitters) {
            if (!d.executeUpdate("UPDATE users SET avatar_key = ? WHERE id = ? AND avatar_key = ?",
                                 {demoPortraitKey(sitter.uid), sitter.uid, seededAvatarKey(sitter.uid)}))
                return false;
        }
        return d.executeUpdate("UPDATE users SET avatar_key = ? WHERE avatar_key = 'avatars/default.png'", {kDemoDefaultAvatarKey}) &&
               d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('portraits', '1')");
    });
    if (!pointed && error) *error = "the avatars could not be recorded";
    return pointed;
}

bool demoSeedSamplePhotos(DemoStore& store, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = 'sample_photos'", {})) return true;
    // The albums' photos: 小云雀's sunset and lake, Lucy's tulips (of the camera roll's pictures),
    // drawn over the words on a colour a folder seeded before has under the same keys.
    const struct {
        const char* key;
        std::size_t picture;
    } photos[] = {{"photos/1.png", 0}, {"photos/2.png", 3}, {"photos/3.png", 4}};
    const std::string work = store.folder() + "/seeding-photos";
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    const std::string path = work + "/photo.png";
    bool made = true;
    for (const auto& photo : photos)
        made = made && demo_media::makeSamplePhoto(path, photo.picture, error) && store.putFileFromPath(photo.key, path, error);
    std::filesystem::remove_all(work, ec);
    if (!made) return false;
    if (!store.update("INSERT OR REPLACE INTO meta (key, value) VALUES ('sample_photos', '1')", {})) {
        if (error) *error = "the photos could not be recorded";
        return false;
    }
    return true;
}
