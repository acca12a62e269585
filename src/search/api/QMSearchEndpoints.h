#pragma once
// The search API: hot words, courses, albums and videos found, the matching course, and the
// word book, declared once. A caller that reads a reply otherwise than the search services takes
// a view of the same declaration (QMEndpoint::whole(), raw()).
#include "src/net/QMEndpoint.h"

class QMNewSearchResultAlbumModel;
class QMNewSearchVideoResultModel;
class QMSearchMatchModel;
class QMWordModel;

namespace QMSearchEndpoints {

// POST "search_course_album" with the caller's parameters unchanged (the search screen
// sends "keyword" and "rows" "100", no "start").
inline constexpr QMEndpoint<QMRawData> courseAlbum{"search_course_album", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
// Data unmapped: {"list": [words]}.
inline constexpr QMEndpoint<QMRawData> hotSearch{"search_hotSearch", QMHTTPMethod::GET, QMReplyCache::Kept};
inline constexpr QMEndpoint<QMNewSearchVideoResultModel> videoSearch{"search_newCourseAlbum", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMNewSearchResultAlbumModel>> albumSearch{"search_albumList", QMHTTPMethod::GET};
// A page of the word book ("start", "rows"), and deleting words from it ("words": the words
// joined, "isclear"); the word book screen reads both whole.
inline constexpr QMEndpoint<QMList<QMWordModel>> words{"words_index", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMWordModel> deleteWords{"words_delete", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMWordModel> grasp{"words_grasp", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMSearchMatchModel> optimize{"search_search_course_optimize", QMHTTPMethod::GET,
                                                         QMReplyCache::None, QMReplyForm::Whole};
// Adds a word to the word book ("word": a one-entry list as JSON text).
inline constexpr QMEndpoint<QMRawData> wordBookAdd{"words_add", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMSearchEndpoints
