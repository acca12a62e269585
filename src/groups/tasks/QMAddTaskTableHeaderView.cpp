#include "src/groups/tasks/QMAddTaskTableHeaderView.h"

#include "platform/graphics/UIColor.h"
#include "platform/ui/CALayer.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMAddTaskTableHeaderView> QMAddTaskTableHeaderView::create(CGFloat width) {
    auto header = std::make_shared<QMAddTaskTableHeaderView>(CGRectMake(0, 0, width, kHeight));
    header->searchBar->delegate = header->self<QMAddTaskTableHeaderView>();
    return header;
}

QMAddTaskTableHeaderView::QMAddTaskTableHeaderView(CGRect frame) : UIView(frame) {
    setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    searchBar = std::make_shared<UISearchBar>(CGRectMake(15, 10, frame.size.width - 30, 30));
    markView(*searchBar, QMAddTaskTableHeaderIds::searchBar);
    searchBar->setPlaceholder("搜索视频或专辑");
    searchBar->setBackgroundColor(UIColor::whiteColor());
    // No bar background behind the field: the first subview of the first subview that has any.
    for (const auto& sub : searchBar->subviews())
        if (!sub->subviews().empty()) {
            sub->subviews().front()->removeFromSuperview();
            break;
        }
    searchBar->layer().borderWidth = 0.5;
    searchBar->layer().borderColor = UIColor::grayColor();
    searchBar->layer().cornerRadius = 5;
    searchBar->layer().setMasksToBounds(true);
    addSubview(searchBar);
}

bool QMAddTaskTableHeaderView::searchBarShouldBeginEditing(UISearchBar&) {
    if (auto d = delegate.lock()) d->didClickToCourseViewController(*this);
    return false;
}

void QMAddTaskTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    searchBar->setFrame(CGRectMake(15, 10, bounds().size.width - 30, 30));
}
