#pragma once
#include <string>

// What a search screen hears of its search: the search starting and ending, and each change
// of the search text (answering whether the results table reloads).
class QMSearchDisplayDelegate {
public:
    virtual ~QMSearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch() {}
    virtual void searchDisplayControllerDidEndSearch() {}
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(const std::string& searchString) {
        (void)searchString;
        return true;
    }
};
