#include "src/search/QMSearchScreens.h"

#include "src/search/QMGroupSearchViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/SearchResultViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMSearchRoutes.h"

namespace {

class SearchRoutes final : public QMSearchRoutes {
public:
    std::shared_ptr<UIViewController> search() override { return std::make_shared<QMNewSearchViewController>(); }
    std::shared_ptr<UIViewController> courseSearch(const QMCourseSearchOpening& opening) override {
        auto search = std::make_shared<SearchResultViewController>();
        search->isAddTask = opening.picking;
        search->groupID = opening.groupId;
        search->addToDubCompetition = opening.contest;
        return search;
    }
    std::shared_ptr<UIViewController> groupSearch() override { return std::make_shared<QMGroupSearchViewController>(); }
    std::shared_ptr<UIViewController> wordBook() override { return std::make_shared<QMCommonWordViewController>(); }
};

}  // namespace

void registerSearchRoutes() { QMRouter::registerRoutes<QMSearchRoutes>(std::make_shared<SearchRoutes>()); }
