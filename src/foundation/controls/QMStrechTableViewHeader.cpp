#include "src/foundation/controls/QMStrechTableViewHeader.h"

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

void QMStrechTableViewHeader::stretchHeaderForTableView(const std::shared_ptr<UITableView>& tableView,
                                                        const std::shared_ptr<UIView>& view,
                                                        const std::shared_ptr<UIView>& subViews) {
    tableView_ = tableView;
    view_ = view;
    subView_ = subViews;
    if (!tableView || !view) return;
    initialFrame_ = view->frame();
    defaultViewHeight_ = initialFrame_.size.height;
    if (subView_) {
        initialSubFrame_ = subView_->frame();
        defaultSubHeight_ = initialSubFrame_.size.height;
    }
    tableView->setTableHeaderView(std::make_shared<UIView>(initialFrame_));
    tableView->addSubview(view);
    if (subView_) tableView->addSubview(subView_);
}

void QMStrechTableViewHeader::scrollViewDidScroll(UIScrollView& scrollView) {
    auto table = tableView_.lock();
    if (!table || !view_) return;
    auto frame = view_->frame();
    frame.size.width = table->frame().size.width;
    view_->setFrame(frame);
    const double offsetY = scrollView.contentOffset().y;
    if (offsetY >= 0) {
        // At rest or scrolled up: both views have their own frames again (the last pulled
        // frame would otherwise stay a fraction of a point too tall).
        auto rest = initialFrame_;
        rest.size.width = frame.size.width;
        view_->setFrame(rest);
        if (subView_) subView_->setFrame(initialSubFrame_);
        return;
    }
    // How far the table is pulled past its resting top.
    const double pull = -(offsetY + scrollView.contentInset().top);
    auto stretched = initialFrame_;
    stretched.size.width = frame.size.width;
    stretched.origin.y = initialFrame_.origin.y - pull;
    stretched.size.height = defaultViewHeight_ + pull;
    view_->setFrame(stretched);
    if (subView_) {
        auto sub = initialSubFrame_;
        sub.origin.y = initialSubFrame_.origin.y - pull;
        sub.size.height = defaultSubHeight_ + pull;
        subView_->setFrame(sub);
    }
}

void QMStrechTableViewHeader::resizeView() {
    auto table = tableView_.lock();
    if (!table || !view_) return;
    initialFrame_.size.width = table->frame().size.width;
    auto frame = view_->frame();
    frame.size.width = initialFrame_.size.width;
    view_->setFrame(frame);
}
