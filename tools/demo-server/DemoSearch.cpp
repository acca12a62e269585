// Search and the word book: hot search words, courses and albums by keyword (the new search's
// two lists, its album page, the older grid), the search-match index (a full data file in the
// file store the first time, the rows changed since a time mark after that), and the user's word
// book (add, list, mark as known, delete). Keywords are matched literally against titles and
// descriptions; LIKE's own characters in them are taken as they are.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/api/QMWordModel.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace demo_reply;
using namespace demo_json;
namespace search = QMSearchEndpoints;

namespace {

std::string searchLike(const std::string& keyword) {
    std::string out = "%";
    for (char ch : keyword) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "%";
}

// The keyword as sent, spaces at its ends dropped; refused when empty or too long.
std::optional<std::string> searchKeyword(const DemoRequest& r) {
    std::string k = demoParams<search::KeywordPageParams>(r).keyword;
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
    std::size_t first = k.find_first_not_of(" \t");
    k = first == std::string::npos ? "" : k.substr(first);
    if (k.empty() || k.size() > 100) return std::nullopt;
    return k;
}

Json searchAlbumJson(DemoContext& c, const DemoRequest& r, const Json& album) {
    Json j = apiAlbumJson(c, r, album);
    j[DEMO_KEY(QMNewSearchResultAlbumModel, subTitle)] = apiText(album, "description");
    j[DEMO_KEY(QMNewSearchResultAlbumModel, difficultLevel)] = 1;
    j[DEMO_KEY(QMNewSearchResultAlbumModel, isNeedBuy)] = 0;
    j[DEMO_KEY(QMNewSearchResultAlbumModel, isStrate)] = 0;
    return j;
}

std::vector<Json> searchCourses(DemoContext& c, const std::string& keyword, long long start, long long rows) {
    return c.store.query("SELECT * FROM courses WHERE title LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\' ORDER BY id LIMIT ? OFFSET ?",
                         {searchLike(keyword), searchLike(keyword), rows, start});
}

std::vector<Json> searchAlbums(DemoContext& c, const std::string& keyword, long long start, long long rows) {
    return c.store.query("SELECT * FROM albums WHERE title LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\' ORDER BY id LIMIT ? OFFSET ?",
                         {searchLike(keyword), searchLike(keyword), rows, start});
}

Json searchHotWords(DemoContext& c, const DemoRequest&) {
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT title FROM courses ORDER BY views DESC, id LIMIT 6", {})) list.push_back(apiText(row, "title"));
    for (const auto& row : c.store.query("SELECT title FROM albums ORDER BY id LIMIT 2", {})) list.push_back(apiText(row, "title"));
    return ok(Json{{"list", list}});
}

Json searchCoursesAndAlbums(DemoContext& c, const DemoRequest& r) {
    auto keyword = searchKeyword(r);
    if (!keyword) return refused("请输入搜索内容");
    auto [start, rows] = apiPage(r);
    Json courses = Json::array(), albums = Json::array();
    for (const auto& row : searchCourses(c, *keyword, start, rows)) courses.push_back(apiCourseJson(c, r, row));
    for (const auto& row : searchAlbums(c, *keyword, start, rows)) albums.push_back(searchAlbumJson(c, r, row));
    return ok(Json{{DEMO_KEY(QMNewSearchVideoResultModel, albumArray), albums}, {DEMO_KEY(QMNewSearchVideoResultModel, courseArray), courses}});
}

Json searchAlbumPage(DemoContext& c, const DemoRequest& r) {
    auto keyword = searchKeyword(r);
    if (!keyword) return refused("请输入搜索内容");
    auto [start, rows] = apiPage(r);
    Json albums = Json::array();
    for (const auto& row : searchAlbums(c, *keyword, start, rows)) albums.push_back(searchAlbumJson(c, r, row));
    return ok(albums);
}

// The older grid: typed items, albums first.
Json searchOlderGrid(DemoContext& c, const DemoRequest& r) {
    auto keyword = searchKeyword(r);
    if (!keyword) return refused("请输入搜索内容");
    const long long rows = std::clamp(r.number("rows", 100), 1LL, 100LL);
    Json items = Json::array();
    for (const auto& row : searchAlbums(c, *keyword, 0, rows)) items.push_back(Json{{DEMO_KEY(QMSearchCategoryModel, type), "album"}, {DEMO_KEY(QMSearchCategoryModel, albumModel), searchAlbumJson(c, r, row)}});
    for (const auto& row : searchCourses(c, *keyword, 0, rows)) {
        if (static_cast<long long>(items.size()) >= rows) break;
        items.push_back(Json{{DEMO_KEY(QMSearchCategoryModel, type), "course"}, {DEMO_KEY(QMSearchCategoryModel, courseModel), apiCourseJson(c, r, row)}});
    }
    return ok(items);
}

// The search-match index: the first refresh (no time mark) gets the address of a full data file
// written to the file store; a later one gets the rows changed since its mark.
Json searchMatchIndex(DemoContext& c, const DemoRequest& r) {
    const std::string mark = demoParams<search::OptimizeParams>(r).lastTime;
    if (!mark.empty() && mark.find_first_not_of("0123456789.") != std::string::npos) return refused("参数错误");
    const long long since = mark.empty() ? 0 : static_cast<long long>(std::strtod(mark.c_str(), nullptr));
    const long long t = now();
    auto rowsOf = [&](const char* table, bool all) {
        Json list = Json::array();
        for (const auto& row : c.store.query(std::string("SELECT id, title, created FROM ") + table + (all ? "" : " WHERE created > ?") + " ORDER BY id",
                                             all ? std::vector<Json>{} : std::vector<Json>{since})) {
            list.push_back(Json{{"id", apiInt(row, "id")}, {"title", apiText(row, "title")}, {"update_time", apiInt(row, "created")}});
        }
        return list;
    };
    if (since == 0) {
        const Json file{{DEMO_KEY(QMCourseDataModel, courses), rowsOf("courses", true)}, {DEMO_KEY(QMCourseDataModel, albums), rowsOf("albums", true)}, {DEMO_KEY(QMCourseDataModel, lastTime), std::to_string(t)}};
        const std::string text = file.dump();
        const std::string key = "search/searchMatch-" + std::to_string(t) + ".json";
        std::string error;
        if (!c.store.pathOfKey(key) && !c.store.putFile(key, Bytes(text.begin(), text.end()), 0, nullptr, &error)) {
            c.log("search-match file not written: " + error);
            return refused("索引生成失败");
        }
        return ok(Json{{DEMO_KEY(QMCourseDataModel, jsonfileDownUrl), fileURL(r, key)}, {DEMO_KEY(QMCourseDataModel, lastTime), std::to_string(t)}, {DEMO_KEY(QMCourseDataModel, courses), Json::array()}, {DEMO_KEY(QMCourseDataModel, albums), Json::array()}});
    }
    return ok(Json{{DEMO_KEY(QMCourseDataModel, courses), rowsOf("courses", false)}, {DEMO_KEY(QMCourseDataModel, albums), rowsOf("albums", false)}, {DEMO_KEY(QMCourseDataModel, lastTime), std::to_string(t)}});
}

// --- the translation service's word list ---

struct SearchWord {
    const char* word;
    const char* phonetic;
    const char* meaning;
};

// The words of the sample clips' subtitles and a few everyday ones.
const std::vector<SearchWord>& searchWordList() {
    static const std::vector<SearchWord> words = {
        {"good", "ɡʊd", "adj. 好的；令人满意的"},
        {"morning", "ˈmɔːrnɪŋ", "n. 早晨；上午"},
        {"did", "dɪd", "v. 做（do 的过去式）"},
        {"you", "juː", "pron. 你；你们"},
        {"sleep", "sliːp", "v. 睡觉 n. 睡眠"},
        {"well", "wel", "adv. 好地 adj. 健康的"},
        {"not", "nɑːt", "adv. 不；没有"},
        {"really", "ˈriːəli", "adv. 真正地；确实"},
        {"the", "ðə", "art. 这；那（定冠词）"},
        {"rain", "reɪn", "n. 雨 v. 下雨"},
        {"kept", "kept", "v. 保持（keep 的过去式）"},
        {"me", "miː", "pron. 我（宾格）"},
        {"awake", "əˈweɪk", "adj. 醒着的"},
        {"let's", "lets", "让我们（let us 的缩写）"},
        {"have", "hæv", "v. 有；吃；喝"},
        {"some", "sʌm", "det. 一些"},
        {"hot", "hɑːt", "adj. 热的"},
        {"tea", "tiː", "n. 茶"},
        {"then", "ðen", "adv. 那么；然后"},
        {"where", "wer", "adv. 在哪里"},
        {"put", "pʊt", "v. 放；放置"},
        {"my", "maɪ", "det. 我的"},
        {"key", "kiː", "n. 钥匙；关键"},
        {"maybe", "ˈmeɪbi", "adv. 也许；可能"},
        {"it", "ɪt", "pron. 它"},
        {"is", "ɪz", "v. 是（be 的第三人称单数）"},
        {"under", "ˈʌndər", "prep. 在……下面"},
        {"sofa", "ˈsoʊfə", "n. 沙发"},
        {"here", "hɪr", "adv. 这里"},
        {"thank", "θæŋk", "v. 感谢"},
        {"so", "soʊ", "adv. 如此；非常"},
        {"much", "mʌtʃ", "adv. 非常 adj. 许多的"},
        {"excuse", "ɪkˈskjuːz", "v. 原谅 n. 借口"},
        {"which", "wɪtʃ", "det. 哪一个"},
        {"train", "treɪn", "n. 火车 v. 训练"},
        {"goes", "ɡoʊz", "v. 去（go 的第三人称单数）"},
        {"to", "tuː", "prep. 到；向"},
        {"city", "ˈsɪti", "n. 城市"},
        {"platform", "ˈplætfɔːrm", "n. 站台；平台"},
        {"two", "tuː", "num. 二"},
        {"leaves", "liːvz", "v. 离开 n. 叶子（复数）"},
        {"in", "ɪn", "prep. 在……里"},
        {"five", "faɪv", "num. 五"},
        {"minutes", "ˈmɪnɪts", "n. 分钟（复数）"},
        {"i", "aɪ", "pron. 我"},
        {"run", "rʌn", "v. 跑；运行"},
        {"goodbye", "ˌɡʊdˈbaɪ", "int. 再见"},
        {"station", "ˈsteɪʃn", "n. 车站"},
        {"lost", "lɔːst", "adj. 丢失的；迷路的"},
        {"rainy", "ˈreɪni", "adj. 下雨的"},
        {"hello", "həˈloʊ", "int. 你好"},
        {"english", "ˈɪŋɡlɪʃ", "n. 英语 adj. 英国的"},
        {"practice", "ˈpræktɪs", "n. 练习 v. 练习"},
        {"perfect", "ˈpɜːrfɪkt", "adj. 完美的"},
        {"voice", "vɔɪs", "n. 声音；嗓音"},
        {"movie", "ˈmuːvi", "n. 电影"},
        {"friend", "frend", "n. 朋友"},
        {"happy", "ˈhæpi", "adj. 快乐的"},
        {"learn", "lɜːrn", "v. 学习；学会"},
        {"speak", "spiːk", "v. 说；讲"},
        {"listen", "ˈlɪsn", "v. 听"},
        {"word", "wɜːrd", "n. 单词；话"},
        {"book", "bʊk", "n. 书 v. 预订"},
        {"school", "skuːl", "n. 学校"},
        {"teacher", "ˈtiːtʃər", "n. 老师"},
        {"today", "təˈdeɪ", "adv. 今天"},
        {"tomorrow", "təˈmɑːroʊ", "adv. 明天"},
        {"water", "ˈwɔːtər", "n. 水"},
        {"coffee", "ˈkɔːfi", "n. 咖啡"},
        {"time", "taɪm", "n. 时间；次"}
    };
    return words;
}

// --- the word book ---

Json wordJson(const Json& row) {
    return Json{{"id", apiId(row)},   // not read by this reply's model
                {DEMO_KEY(QMWordModel, word), apiText(row, "word")},
                {DEMO_KEY(QMWordModel, wordMeans), stringValue(jsonAt(parseJSON(apiText(row, "content")).value_or(Json::object()), "meaning"))},
                {DEMO_KEY(QMWordModel, wordUsphonetic), stringValue(jsonAt(parseJSON(apiText(row, "content")).value_or(Json::object()), "usphonetic"))},
                {DEMO_KEY(QMWordModel, uploaded), apiInt(row, "grasp")},
                {"create_time", dateText(apiInt(row, "created"))}};   // not read by this reply's model
}

// "word": a JSON list of {"word", "usphonetic", "meaning"} (the app sends one).
Json wordAdd(DemoContext& c, const DemoRequest& r) {
    auto list = parseJSON(demoParams<search::WordBookAddParams>(r).entry);
    if (!list || !list->is_array() || list->empty() || list->size() > 50) return refused("单词格式不正确");
    for (const auto& entry : *list) {
        const std::string word = stringValue(jsonAt(entry, "word"));
        if (!entry.is_object() || word.empty() || word.size() > 64) return refused("单词格式不正确");
    }
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (const auto& entry : *list) {
            const Json content{{DEMO_KEY(QMWordModel, wordMeans), stringValue(jsonAt(entry, "meaning")).substr(0, 2000)},
                               {DEMO_KEY(QMWordModel, wordUsphonetic), stringValue(jsonAt(entry, "usphonetic")).substr(0, 100)}};
            if (!d.executeUpdate("INSERT INTO words (uid, word, content, grasp, created) VALUES (?, ?, ?, 0, ?) "
                                 "ON CONFLICT(uid, word) DO UPDATE SET content = excluded.content",
                                 {r.uid, stringValue(jsonAt(entry, "word")), content.dump(), now()})) {
                return false;
            }
        }
        return true;
    });
    return done ? ok(nullptr, "已加入生词本") : refused("添加失败，请重试");
}

Json wordList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    std::string where = "WHERE uid = ?";
    const auto type = demoParams<search::WordPageParams>(r).type;
    if (type && !type->empty()) {
        const auto kind = demoWholeNumber(*type);
        if (!kind) return refused("参数错误");
        if (*kind == 1) where += " AND grasp = 0";
        else if (*kind == 2) where += " AND grasp = 1";
    }
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM words " + where + " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?", {r.uid, rows, start})) {
        list.push_back(wordJson(row));
    }
    return ok(list);
}

Json wordGrasp(DemoContext& c, const DemoRequest& r) {
    const std::string word = demoParams<search::GraspParams>(r).word;
    if (word.empty()) return refused("缺少单词");
    if (!c.store.update("UPDATE words SET grasp = 1 WHERE uid = ? AND word = ?", {r.uid, word})) return refused("操作失败");
    auto row = c.store.row("SELECT * FROM words WHERE uid = ? AND word = ?", {r.uid, word});
    if (!row) return refused("生词本里没有这个单词");
    return ok(wordJson(*row), "已掌握");
}

// "word" or "words": one word or several joined by ","; "isclear" 1 empties the book.
Json wordDelete(DemoContext& c, const DemoRequest& r) {
    if (r.number("isclear", 0) == 1) {
        return c.store.update("DELETE FROM words WHERE uid = ?", {r.uid}) ? ok(nullptr, "已清空") : refused("删除失败");
    }
    const std::string text =
        r.has("words") ? demoParams<search::DeleteWordsParams>(r).words : demoParams<search::DeleteWordParams>(r).word;
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        auto comma = text.find(',', i);
        std::string piece = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        if (!piece.empty()) words.push_back(piece);
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    if (words.empty()) return refused("请选择要删除的单词");
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (const auto& word : words) {
            if (!d.executeUpdate("DELETE FROM words WHERE uid = ? AND word = ?", {r.uid, word})) return false;
        }
        return true;
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

}  // namespace

std::optional<std::pair<std::string, std::string>> demoWordOf(const std::string& word) {
    std::string lower = word;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& entry : searchWordList()) {
        if (lower == entry.word) return std::make_pair(std::string(entry.phonetic), std::string(entry.meaning));
    }
    return std::nullopt;
}

std::map<std::string, DemoApiEntry> demoSearchApis() {
    return {
        {QMSearchEndpoints::hotSearch.route.apiName, apiOpen(searchHotWords)},
        {QMSearchEndpoints::videoSearch.route.apiName, apiOpen(searchCoursesAndAlbums)},
        {QMSearchEndpoints::albumSearch.route.apiName, apiOpen(searchAlbumPage)},
        {QMSearchEndpoints::courseAlbum.route.apiName, apiOpen(searchOlderGrid)},
        {QMSearchEndpoints::optimize.route.apiName, apiOpen(searchMatchIndex)},
        {QMSearchEndpoints::wordBookAdd.route.apiName, apiLoggedIn(wordAdd)},
        {QMSearchEndpoints::words.route.apiName, apiLoggedIn(wordList)},
        {QMSearchEndpoints::grasp.route.apiName, apiLoggedIn(wordGrasp)},
        {QMSearchEndpoints::deleteWords.route.apiName, apiLoggedIn(wordDelete)},
    };
}
