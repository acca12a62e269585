#include "src/activities/QMNewDubingTableViewCell.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/activities/QMNewDubbingView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cstdlib>

std::shared_ptr<QMNewDubingTableViewCell> QMNewDubingTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMNewDubingTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    return cell;
}

CGSize QMNewDubingTableViewCell::tileSize(CGFloat w) {
    const CGFloat width = (w - 45) / 2;
    return {width, width * 0.53125 + 40};
}

void QMNewDubingTableViewCell::createNeWDubbingView(const std::shared_ptr<QMMatchDubBModel>& first,
                                                   const std::shared_ptr<QMMatchDubBModel>& second) {
    // A reused row keeps no tile of the row it showed before.
    UIView_Utils::removeAllSubview(contentView());
    const CGSize size = tileSize(UIScreen::mainScreen()->bounds().size.width);
    const CGRect firstFrame{15, 5, size.width, size.height};
    addTile(firstFrame, 1, first);
    if (second) addTile({firstFrame.origin.x + firstFrame.size.width + 15, 5, size.width, size.height}, 2, second);
}

void QMNewDubingTableViewCell::addTile(CGRect frame, NSInteger tag, const std::shared_ptr<QMMatchDubBModel>& work) {
    auto tile = QMNewDubbingView::create(frame);
    contentView()->addSubview(tile);
    auto tap = std::make_shared<FLUITapGestureRecognizer>();
    tap->addTarget(self<QMNewDubingTableViewCell>(), &QMNewDubingTableViewCell::gotoDubbingCommit);
    tap->tag = tag;
    tap->tapParameter = work;
    tile->addGestureRecognizer(tap);
    tile->userInteractionEnabled = true;
    tile->updateData(work);
}

void QMNewDubingTableViewCell::gotoDubbingCommit(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto tap = std::dynamic_pointer_cast<FLUITapGestureRecognizer>(recognizer);
    auto work = tap ? std::dynamic_pointer_cast<QMMatchDubBModel>(tap->tapParameter) : nullptr;
    auto host = commonViewController.lock();
    if (!work || !host) return;
    // The work screen keeps the tab bar.
    if (auto nav = host->navigationController())
        nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(std::atol(work->dubbingId.c_str()), 0, false), true);
}
