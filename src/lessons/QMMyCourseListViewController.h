#pragma once
// The teacher lessons the learner bought ("已购课程", the second page of my purchases): minutes
// used and left, the expiry and whether the lesson still runs; ten to a page, reloaded from the
// first every time the page comes into view. A row or its start button opens the lesson's page.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <vector>

class QMMyCourseListModel;
class QMMyCourseListServer;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UIImageView;
class UILabel;

struct QMMyLessonRowIds {
    static constexpr UIViewId<UILabel> minutes{"myLessonRow.leftTime"};
    static constexpr UIViewId<UILabel> expiry{"myLessonRow.endTime"};
    // "课程结束" once the lesson has ended.
    static constexpr UIViewId<UILabel> ended{"myLessonRow.passed"};
    static constexpr UIViewId<UIButton> startButton{"myLessonRow.startCourseButton"};
};

struct QMMyLessonsIds {
    static constexpr UIViewId<UITableView> list{"myLessons.tableView"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"myLessons.loadMoreFooter"};
};

class QMMyCourseListTableViewCell : public UITableViewCell {
public:
    explicit QMMyCourseListTableViewCell(std::string reuseIdentifier = "kMyCourseCell");
    void updateCellInfoWithModel(const std::shared_ptr<QMMyCourseListModel>& row);
    void startCourseButtonClicked();
    void layoutSubviews() override;

    std::shared_ptr<UIImageView> courseImage;
    std::shared_ptr<UILabel> courseTitle, leftTime, endTime, passed;
    std::shared_ptr<UIButton> startCourseButton;
    std::shared_ptr<QMMyCourseListModel> model;
    std::function<void(const std::shared_ptr<QMMyCourseListModel>&)> startCourseBlock;
};

class QMMyCourseListViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr CGFloat kRowHeight = 95;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void queryDateWithRefresh(bool refresh);
    void selectAction(const NSIndexPath& indexPath);
    void finishAnswer();

    std::vector<std::shared_ptr<QMMyCourseListModel>> dataArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMMyCourseListServer> courseServer;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;
};
