#pragma once
// A table header that stretches while the table is pulled down: the header view (and a second
// view laid over it) keep their top at the pulled edge and grow by the pull, and come back to
// their own height when the table rests. The table gets an empty header of the header view's
// frame, so its rows start below the header.
#include "platform/graphics/Geometry.h"
#include "platform/core/Object.h"

#include <memory>

class UITableView;
class UIScrollView;
class UIView;

class QMStrechTableViewHeader : public Object {
public:
    void stretchHeaderForTableView(const std::shared_ptr<UITableView>& tableView, const std::shared_ptr<UIView>& view,
                                   const std::shared_ptr<UIView>& subViews);
    // The table's scroll delegate forwards its scrolls here.
    void scrollViewDidScroll(UIScrollView& scrollView);
    // After the table's width changed (rotation, layout).
    void resizeView();

private:
    std::weak_ptr<UITableView> tableView_;
    std::shared_ptr<UIView> view_, subView_;
    CGRect initialFrame_{}, initialSubFrame_{};
    double defaultViewHeight_ = 0, defaultSubHeight_ = 0;
};
