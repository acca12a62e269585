#pragma once
// Screen tests of the search screens that suggest titles: the search-match index filled with
// the test's own course and album titles.
#include "platform/core/Json.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "tests/support/app/ApiTest.h"

#include <string>
#include <utility>
#include <vector>

class SearchMatchScreenTest : public ScreenTest {
protected:
    // Index rows {id, title}.
    static Json titleRows(const std::vector<std::pair<long long, std::string>>& rows) {
        Json list = Json::array();
        for (const auto& [id, title] : rows) list.push_back({{"id", id}, {"title", title}, {"update_time", 1}});
        return list;
    }

    // Writes the rows as a refresh reply would and waits until they are stored.
    void index(const Json& courseRows, const Json& albumRows) {
        auto model = QMModelAdapter::modelOfClass<QMSearchMatchModel>(Json{{"data", {{"course", courseRows}, {"album", albumRows}, {"last_time", "1"}}}});
        auto adapter = std::make_shared<QMSearchMatchAdapter>();
        bool done = false;
        adapter->importFinishedBlock = [&](bool) { done = true; };
        adapter->updateInfoToDatabaseForModel(model);
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
};
