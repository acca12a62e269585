#include "src/works/QMWorkScreens.h"

#include "platform/ui/NSLayoutConstraint.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"

namespace {

// The published works as a page of another screen.
class PublishedWorksPage final : public QMPublishedWorksPage {
public:
    explicit PublishedWorksPage(std::shared_ptr<QMMyDubbingPublishedViewController> works) : works_(std::move(works)) {}
    std::shared_ptr<UIViewController> screen() const override { return works_; }
    void setNeedFresh(bool fresh) override { works_->setNeedFresh(fresh); }
    void setDubbingCount(long count) override { works_->setDubbingCount(count); }
    void startOrEndEdit(bool editing) override { works_->startOrEndEdit(editing); }

private:
    std::shared_ptr<QMMyDubbingPublishedViewController> works_;
};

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
    std::shared_ptr<QMPublishedWorksPage> publishedWorksPage(std::function<void(long count)> countChanged) override {
        auto works = std::make_shared<QMMyDubbingPublishedViewController>();
        works->setPublishedDubbingCountBlock(std::move(countChanged));
        return std::make_shared<PublishedWorksPage>(std::move(works));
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
