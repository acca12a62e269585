// What the search and word book requests send, as their parameters structs write them: the keys
// in the order they go, the pages as numbers and the grid's rows as text, the word book's kind
// only where asked for, "isclear" 0 with a deletion and the app's id with a lookup.
#include "platform/core/Json.h"
#include "src/search/api/QMSearchEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(SearchRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"the grid", QMParams::json(QMSearchEndpoints::CourseAlbumParams{"the", "100"}), Json{{"keyword", "the"}, {"rows", "100"}}},
        {"a page found", QMParams::json(QMSearchEndpoints::KeywordPageParams{"rain", 20, 20}),
         Json{{"keyword", "rain"}, {"start", 20}, {"rows", 20}}},
        {"the whole word book", QMParams::json(QMSearchEndpoints::WordPageParams{std::nullopt, 0, 20}), Json{{"start", 0}, {"rows", 20}}},
        {"one kind of words", QMParams::json(QMSearchEndpoints::WordPageParams{"1", 20, 20}),
         Json{{"type", "1"}, {"start", 20}, {"rows", 20}}},
        {"a word deleted", QMParams::json(QMSearchEndpoints::DeleteWordParams{"rain"}), Json{{"word", "rain"}, {"isclear", 0}}},
        {"words deleted", QMParams::json(QMSearchEndpoints::DeleteWordsParams{"rain,key"}), Json{{"words", "rain,key"}, {"isclear", 0}}},
        {"a word learnt", QMParams::json(QMSearchEndpoints::GraspParams{"rain"}), Json{{"word", "rain"}}},
        {"the first match refresh", QMParams::json(QMSearchEndpoints::OptimizeParams{""}), Json{{"last_time", ""}}},
        {"a word added", QMParams::json(QMSearchEndpoints::WordBookAddParams{"[]"}), Json{{"word", "[]"}}},
        {"a lookup", QMParams::json(QMSearchEndpoints::WordLookupParams{"rain"}), Json{{"word", "rain"}, {"appid", "1001"}}},
    });
}

}  // namespace
