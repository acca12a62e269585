#include "src/works/QMWorkScreens.h"

#include "platform/ui/NSLayoutConstraint.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/works/api/QMWorksOpeners.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"

void registerWorksOpeners() {
    auto& openers = QMWorksOpeners::shared();
    openers.workDetail = [](long workId, long fromPage, bool backToHome) -> std::shared_ptr<UIViewController> {
        auto work = std::make_shared<QMDubbingCommentViewController>(workId);
        work->setFromPage(fromPage);
        work->setIsBackToHome(backToHome);
        return work;
    };
    openers.publishedWorkPicker = [](QMWorkPicked picked) -> std::shared_ptr<UIViewController> {
        auto picker = std::make_shared<QMMyDubbingPublishedViewController>();
        picker->didSelectDubbingBlock = std::move(picked);
        picker->onlySelectDubbing = true;
        picker->noNeedSwipeCell = true;
        picker->isShowSelected = true;
        return picker;
    };
    openers.publishedWorksPage = [](std::function<void(long count)> countChanged) {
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
        page.startOrEndEdit = [weak](bool editing) {
            if (auto again = weak.lock()) again->startOrEndEdit(editing);
        };
        return page;
    };
    openers.publishedWorkCell = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return QMMyPublishedTableViewCell::create(reuseIdentifier);
    };
    openers.showPublishedWork = [](const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work) {
        auto row = std::dynamic_pointer_cast<QMMyPublishedTableViewCell>(cell);
        if (!row) return;
        row->setNoNeedSwipeButton(true);
        if (row->topMarginConstraint) row->topMarginConstraint->setConstant(0);
        row->setModel(work);
    };
}
