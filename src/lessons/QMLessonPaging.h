#pragma once
// The lesson lists' way of taking a page: a refresh empties the rows and shows the footer
// again, then the page's rows are appended. Returns the page's row count. Include in .cpp files.
#include "platform/ui/kit/RefreshControl.h"

#include <memory>
#include <vector>

template <class M>
std::size_t takeLessonPage(std::vector<std::shared_ptr<M>>& rows, const std::vector<std::shared_ptr<M>>& page,
                           bool refresh, RefreshFooter& footer) {
    if (refresh) {
        rows.clear();
        footer.setHidden(false);
        footer.resetNoMoreData();
    }
    rows.insert(rows.end(), page.begin(), page.end());
    return page.size();
}
