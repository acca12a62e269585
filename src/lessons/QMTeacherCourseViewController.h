#pragma once
// One teacher's lessons, ten to a page: pull down for the first page again, the footer for
// the next; a tap opens the lesson's page without the teacher strip.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMTeacherCourseListModel;
class QMTeacherCourseListServer;
class RefreshFooter;
class RefreshHeader;

struct QMTeacherLessonsIds {
    static constexpr UIViewId<UITableView> list{"teacherLessons.tableView"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"teacherLessons.loadMoreFooter"};
};

class QMTeacherCourseViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr CGFloat kRowHeight = 80;

    std::string teacherId;

    void setTeacherId(const std::string& identifier) { teacherId = identifier; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // true: the first page again; false: the next page.
    void queryDateWithRefresh(bool refresh);

    std::vector<std::shared_ptr<QMTeacherCourseListModel>> dataArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMTeacherCourseListServer> courseServer;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;
};
