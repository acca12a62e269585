#include "src/search/QMSearchScreens.h"

#include "src/search/QMGroupSearchViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/SearchResultViewController.h"
#include "src/search/api/QMSearchOpeners.h"

void registerSearchOpeners() {
    auto& openers = QMSearchOpeners::shared();
    openers.search = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMNewSearchViewController>(); };
    openers.courseSearch = [](const QMCourseSearchOpening& opening) -> std::shared_ptr<UIViewController> {
        auto search = std::make_shared<SearchResultViewController>();
        search->isAddTask = opening.picking;
        search->groupID = opening.groupId;
        search->addToDubCompetition = opening.contest;
        return search;
    };
    openers.groupSearch = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMGroupSearchViewController>(); };
    openers.wordBook = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMCommonWordViewController>(); };
}
