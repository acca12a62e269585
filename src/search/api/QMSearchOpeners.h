#pragma once
// How other folders open the search screens. The screens register these at launch
// (registerSearchOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class UIViewController;

// How the course search is opened: to search, or to pick videos into the basket of a group
// task (`groupId`) or of a contest.
struct QMCourseSearchOpening {
    bool picking = false;
    std::string groupId;
    bool contest = false;
};

struct QMSearchOpeners {
    // The search of courses, albums, works and users (QMNewSearchViewController).
    std::function<std::shared_ptr<UIViewController>()> search;
    // The course search by title (SearchResultViewController).
    std::function<std::shared_ptr<UIViewController>(const QMCourseSearchOpening& opening)> courseSearch;
    // The group search (QMGroupSearchViewController).
    std::function<std::shared_ptr<UIViewController>()> groupSearch;
    // The word book with its tabs (QMCommonWordViewController).
    std::function<std::shared_ptr<UIViewController>()> wordBook;
    static QMSearchOpeners& shared() {
        static QMSearchOpeners openers;
        return openers;
    }
};
