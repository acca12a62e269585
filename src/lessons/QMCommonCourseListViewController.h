#pragma once
// The lessons of one kind of teacher (type 1 Chinese teachers, 2 foreign teachers), twenty to
// a page, ordered by popularity or by date through the "最热"/"最新" switch in the navigation
// bar; a row opens the lesson's page with the teacher strip.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class PopTipView;
class QMDirectionButton;
class QMTeacherCourseListModel;
class RefreshFooter;
class RefreshHeader;
class UIButton;

struct QMLessonListIds {
    // The order ("最热", "最新") in the bar; a tap opens the choice.
    static constexpr UIViewId<QMDirectionButton> orderButton{"lessonList.rightButton"};
    static constexpr UIViewId<UITableView> list{"lessonList.tableView"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"lessonList.loadMoreFooter"};
};

class QMCommonCourseListViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr CGFloat kRowHeight = 80;
    enum RequestKind : int { FirstLoad = 0, Reload = 1, NextPage = 2 };

    long type = 0;

    void setType(long kind) { type = kind; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void requestChatRecordInfoWithType(int kind);
    void showBlackView();
    void hideBlackView();
    void popTipViewWasDismissedByUser();
    void onHotButtonAction();
    void onlatestButtonAction();
    void mobEventOrder(const std::string& chosen);
    void choose(const std::string& newOrder, const std::string& title);

    std::string order = "hot";
    long start = 0;
    std::vector<std::shared_ptr<QMTeacherCourseListModel>> items;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;
    std::shared_ptr<QMDirectionButton> rightButton;
    std::shared_ptr<PopTipView> popTipView;
    std::shared_ptr<UIView> blackContentView;
    std::shared_ptr<UIButton> hotButton, latestButton;
};
