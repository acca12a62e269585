#pragma once
// The lessons page of the teachers tab: one large picture tile per kind of lesson, as the
// server lists them; a tile opens the lesson list of its kind.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMMainCourseEntranceModel;
class RefreshHeader;
class UIImageView;
class UILabel;

class QMMainCourseEntranceTableViewCell : public UITableViewCell {
public:
    explicit QMMainCourseEntranceTableViewCell(std::string reuseIdentifier = "QMMainCourseEntranceTableViewCell");
    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;

    std::shared_ptr<UIView> borderView;
    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel;
};

struct QMLessonEntranceIds {
    // The tiles, one a row.
    static constexpr UIViewId<UITableView> list{"lessonEntrance.tableView"};
};

class QMMainCourseEntranceViewController : public QMCommonViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
public:
    // (screen width - 30) x 140 / 345 for the picture, 40 for the title, 15 between tiles.
    static CGFloat rowHeightForWidth(CGFloat width) { return (width - 30) * 140 / 345 + 40 + 15; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void queryData();

    std::vector<std::shared_ptr<QMMainCourseEntranceModel>> items;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> header;
};
