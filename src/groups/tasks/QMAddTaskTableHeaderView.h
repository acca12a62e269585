#pragma once
// The task chooser's header: a bordered search bar that never takes input; touching it asks the
// delegate to open the course search instead.
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMAddTaskTableHeaderView;

class QMAddTaskTableHeaderViewDelegate {
public:
    virtual ~QMAddTaskTableHeaderViewDelegate() = default;
    // Optional; answers whether the delegate implements it.
    virtual bool didClickToCourseViewController(QMAddTaskTableHeaderView& header) { (void)header; return false; }
};

struct QMAddTaskTableHeaderIds {
    static constexpr UIViewId<UISearchBar> searchBar{"taskVideosHeader.searchBar"};
};

class QMAddTaskTableHeaderView : public UIView, public UISearchBarDelegate {
public:
    static constexpr CGFloat kHeight = 50;
    static std::shared_ptr<QMAddTaskTableHeaderView> create(CGFloat width);
    explicit QMAddTaskTableHeaderView(CGRect frame);

    std::shared_ptr<UISearchBar> searchBar;
    std::weak_ptr<QMAddTaskTableHeaderViewDelegate> delegate;

    bool searchBarShouldBeginEditing(UISearchBar& bar) override;
    void layoutSubviews() override;
};
