#pragma once
// The search API: hot words, courses, albums and videos found, the matching course, and the
// word book, declared once. A caller that reads a reply otherwise than the search services takes
// a view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters are a
// struct beside it, whose json() is what the request sends, keys in the order they go.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMNewSearchResultAlbumModel;
class QMNewSearchVideoResultModel;
class QMSearchMatchModel;
class QMWordModel;

namespace QMSearchEndpoints {

// The courses and albums a keyword finds, the rows as text (no "start").
struct CourseAlbumParams {
    std::string keyword;   // "keyword"
    std::string rows;      // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> courseAlbum{"search_course_album", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
// Data unmapped: {"list": [words]}.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> hotSearch{"search_hotSearch", QMHTTPMethod::GET, QMReplyCache::Kept};
// A page of the videos or the albums a keyword finds.
struct KeywordPageParams {
    std::string keyword;   // "keyword"
    long start = 0;        // "start"
    long rows = 0;         // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMNewSearchVideoResultModel> videoSearch{"search_newCourseAlbum", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMNewSearchResultAlbumModel>> albumSearch{"search_albumList", QMHTTPMethod::GET};
// A page of the word book, of one kind of words where the word book asks for it; the word book
// screen reads it whole.
struct WordPageParams {
    std::optional<std::string> type;   // "type"
    long start = 0;                    // "start"
    long rows = 0;                     // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMWordModel>> words{"words_index", QMHTTPMethod::GET};
// Deleting from the word book: one word, or (the words screen, which reads the reply whole)
// several joined by ","; "isclear" 0 keeps the rest of the book.
struct DeleteWordParams {
    std::string word;   // "word"
    Json json() const;
};
struct DeleteWordsParams {
    std::string words;   // "words"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMWordModel> deleteWords{"words_delete", QMHTTPMethod::GET};
// A word learnt.
struct GraspParams {
    std::string word;   // "word"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMWordModel> grasp{"words_grasp", QMHTTPMethod::POST};
// The matching courses changed since the time given.
struct OptimizeParams {
    std::string lastTime;   // "last_time"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMSearchMatchModel> optimize{"search_search_course_optimize", QMHTTPMethod::GET,
                                                         QMReplyCache::None, QMReplyForm::Whole};
// Adds a word to the word book: a one-entry list as JSON text.
struct WordBookAddParams {
    std::string entry;   // "word"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> wordBookAdd{"words_add", QMHTTPMethod::POST};

// The word lookup of the translation service: no API of the dictionary, it goes to the service's
// address, the path below after its base, and the whole reply is read. It names the word and
// the app to the service ("appid" "1001").
struct WordLookupParams {
    std::string word;   // "word"
    Json json() const;
};
inline constexpr const char* kWordLookupPath = "/words/api";
inline constexpr QMEndpoint<QMJsonParams, QMRawData> wordLookup{"", QMHTTPMethod::GET, QMRequestRoad::Translation};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMSearchEndpoints
