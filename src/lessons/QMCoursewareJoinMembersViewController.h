#pragma once
// "已购": everyone who bought a lesson, avatar and nickname, twenty to a page with a load-more
// footer. A failed or refused page leaves the offset where it was, so the next pull asks for
// the same page again.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMCoursewareDetailJoinMemberModel;
struct QMResponseData;
class RefreshFooter;
class UIImageView;
class UILabel;

struct QMLessonBuyersIds {
    static constexpr UIViewId<UITableView> list{"lessonBuyers.tableView"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"lessonBuyers.loadMoreFooter"};
    // A row's buyer name.
    static constexpr UIViewId<UILabel> name{"lessonBuyers.row.nameLable"};
};

class QMCoursewareMemberListCell : public UITableViewCell {
public:
    QMCoursewareMemberListCell();
    static std::shared_ptr<QMCoursewareMemberListCell> cellWithTableView(UITableView& tableView);
    void setItem(const std::shared_ptr<QMCoursewareDetailJoinMemberModel>& item);
    void layoutSubviews() override;

    std::shared_ptr<QMCoursewareDetailJoinMemberModel> item;
    std::shared_ptr<UIImageView> iconView;
    std::shared_ptr<UILabel> nameLable;
    std::shared_ptr<UIView> divide;
};

class QMCoursewareJoinMembersViewController : public QMCommonViewController,
                                              public UITableViewDataSource,
                                              public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr CGFloat kRowHeight = 70;

    std::string lessonID;

    void setLessonID(const std::string& ID) { lessonID = ID; }
    void viewDidLoad() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void setupNavigationbar();
    void setupTableView();
    void setupData();
    void footerRereshing();
    void setTableFooterViewStatus(std::size_t rowsArrived);

    std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>> dataList;
    long start = 0;   // the offset of the last page received
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> footer;
};
