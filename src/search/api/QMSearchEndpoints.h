#pragma once
// The search API: hot words, courses, albums and videos found, the matching course, and the
// word book, declared once. A caller that reads a reply otherwise than the search services takes
// a view of the same declaration (QMEndpoint::whole(), raw()). Each request's parameters are a
// struct beside it, whose field table is what the request sends, keys in the order they go.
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
    std::string keyword;
    std::string rows;
    QM_PARAMS(QMParam("keyword", &CourseAlbumParams::keyword), QMParam("rows", &CourseAlbumParams::rows))
};
QM_ENDPOINT(courseAlbum, QMEndpoint<CourseAlbumParams, QMRawData>{"search_course_album", QMHTTPMethod::POST,
                                                                  QMReplyCache::None, QMReplyForm::Whole});
// Data unmapped: {"list": [words]}.
QM_ENDPOINT(hotSearch, QMEndpoint<QMNoParams, QMRawData>{"search_hotSearch", QMHTTPMethod::GET, QMReplyCache::Kept});
// A page of the videos or the albums a keyword finds.
struct KeywordPageParams {
    std::string keyword;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("keyword", &KeywordPageParams::keyword), QMParam("start", &KeywordPageParams::start),
              QMParam("rows", &KeywordPageParams::rows))
};
QM_ENDPOINT(videoSearch, QMEndpoint<KeywordPageParams, QMNewSearchVideoResultModel>{"search_newCourseAlbum", QMHTTPMethod::GET});
QM_ENDPOINT(albumSearch,
            QMEndpoint<KeywordPageParams, QMList<QMNewSearchResultAlbumModel>>{"search_albumList", QMHTTPMethod::GET});
// A page of the word book, of one kind of words where the word book asks for it; the word book
// screen reads it whole.
struct WordPageParams {
    std::optional<std::string> type;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("type", &WordPageParams::type), QMParam("start", &WordPageParams::start),
              QMParam("rows", &WordPageParams::rows))
};
QM_ENDPOINT(words, QMEndpoint<WordPageParams, QMList<QMWordModel>>{"words_index", QMHTTPMethod::GET});
// Deleting from the word book: one word, or (the words screen, which reads the reply whole)
// several joined by ","; "isclear" 0 keeps the rest of the book.
struct DeleteWordParams {
    std::string word;
    long isClear = 0;
    QM_PARAMS(QMParam("word", &DeleteWordParams::word), QMParam("isclear", &DeleteWordParams::isClear))
};
struct DeleteWordsParams {
    std::string words;
    long isClear = 0;
    QM_PARAMS(QMParam("words", &DeleteWordsParams::words), QMParam("isclear", &DeleteWordsParams::isClear))
};
QM_ENDPOINT(deleteWords, QMEndpoint<DeleteWordParams, QMWordModel>{"words_delete", QMHTTPMethod::GET});
// A word learnt.
struct GraspParams {
    std::string word;
    QM_PARAMS(QMParam("word", &GraspParams::word))
};
QM_ENDPOINT(grasp, QMEndpoint<GraspParams, QMWordModel>{"words_grasp", QMHTTPMethod::POST});
// The matching courses changed since the time given.
struct OptimizeParams {
    std::string lastTime;
    QM_PARAMS(QMParam("last_time", &OptimizeParams::lastTime))
};
QM_ENDPOINT(optimize, QMEndpoint<OptimizeParams, QMSearchMatchModel>{"search_search_course_optimize", QMHTTPMethod::GET,
                                                                     QMReplyCache::None, QMReplyForm::Whole});
// Adds a word to the word book: a one-entry list as JSON text.
struct WordBookAddParams {
    std::string entry;
    QM_PARAMS(QMParam("word", &WordBookAddParams::entry))
};
QM_ENDPOINT(wordBookAdd, QMEndpoint<WordBookAddParams, QMRawData>{"words_add", QMHTTPMethod::POST});

// The word lookup of the translation service: no API of the dictionary, it goes to the service's
// address, the path below after its base, and the whole reply is read. It names the word and
// the app to the service.
struct WordLookupParams {
    std::string word;
    std::string appId = "1001";
    QM_PARAMS(QMParam("word", &WordLookupParams::word), QMParam("appid", &WordLookupParams::appId))
};
inline constexpr const char* kWordLookupPath = "/words/api";
QM_ENDPOINT(wordLookup, QMEndpoint<WordLookupParams, QMRawData>{"", QMHTTPMethod::GET, QMRequestRoad::Translation});

}  // namespace QMSearchEndpoints
