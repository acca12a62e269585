#pragma once
// The destinations of the search screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerSearchRoutes(); nobody registered, they open nothing.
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

class QMSearchRoutes {
public:
    virtual ~QMSearchRoutes() = default;

    // The search of courses, albums, works and users (QMNewSearchViewController).
    virtual std::shared_ptr<UIViewController> search() { return nullptr; }
    // The course search by title (SearchResultViewController).
    virtual std::shared_ptr<UIViewController> courseSearch(const QMCourseSearchOpening& opening) {
        (void)opening;
        return nullptr;
    }
    // The group search (QMGroupSearchViewController).
    virtual std::shared_ptr<UIViewController> groupSearch() { return nullptr; }
    // The word book with its tabs (QMCommonWordViewController).
    virtual std::shared_ptr<UIViewController> wordBook() { return nullptr; }
};
