#include "src/works/QMWorkScreens.h"

#include "platform/ui/NSLayoutConstraint.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"

namespace {

class WorksRoutes final : public QMWorksRoutes {
public:
    std::shared_ptr<UIViewController> workDetail(long workId, long fromPage, bool backToHome) override {
        auto work = std::make_shared<QMDubbingCommentViewController>(workId);
        work->setFromPage(fromPage);
        work->setIsBackToHome(backToHome);
        return work;
    }
    std::shared_ptr<UIViewController> publishedWorkPicker(QMWorkPicked picked) override {
        auto picker = std::make_shared<QMMyDubbingPublishedViewController>();
        picker->didSelectDubbingBlock = std::move(picked);
        picker->onlySelectDubbing = true;
        picker->noNeedSwipeCell = true;
        picker->isShowSelected = true;
        return picker;
    }
    QMPublishedWorksPage publishedWorksPage(std::function<void(long count)> countChanged) override {
        auto works = std::make_shared<QMMyDubbingPublishedViewController>();
        works->setPublishedDubbingCountBlock(std::move(countChanged));
        std::weak_ptr<QMMyDubbingPublishedViewController> weak = works;
        QMPublishedWorksPage page;
        page.screen = works;
        page.setNeedFresh = [weak](bool fresh) {
            if (auto again = weak.lock()) again->setNeedFresh(fresh);
        };
        page.setDubbingCount = [weak](long count) {
            if (auto again = weak.lock()) again->setDubbingCount(count);
        };
        page.startOrEndEdit = [weak](bool editing)
        {
            if (auto again = weak.lock()) again->startOrEndEdit(editing);
        };
        return page;
    }
    std::shared_ptr<UITableViewCell> publishedWorkCell(const std::string& reuseIdentifier) override {
        return QMMyPublishedTableViewCell::create(reuseIdentifier);
    }
    void showPublishedWork(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work) override {
        auto row = std::dynamic_pointer_cast<QMMyPublishedTableViewCell>(cell);
        if (!row) return;
        row->setNoNeedSwipeButton(true);
        if (row->topMarginConstraint) row->topMarginConstraint->setConstant(0);
        row->setModel(work);
    }
};

}  // namespace

void registerWorksRoutes() { QMRouter::registerRoutes<QMWorksRoutes>(std::make_shared<WorksRoutes>()); }
