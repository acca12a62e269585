#pragma once
// The tag change screen of an existing group: the tags of the group's category ("group_tag"
// with "category_id") in one tag grid row, the group's current tag marked. Picking a tag other
// than the current one hands its id and name to editTagSuccessBlock and closes the screen;
// picking the current tag does nothing.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>

class QMTeamTaskService;
class QMTeamTypeModel;

class QMGroupEditTagViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    std::string categoryID;
    std::string originTagID;
    std::string groupID;
    std::function<void(const std::string& tagId, const std::string& tagName)> editTagSuccessBlock;
    std::shared_ptr<UITableView> tableView;
    // The category shown (none until "group_tag" answers).
    std::shared_ptr<QMTeamTypeModel> category;

    void viewDidLoad() override;
    // What a tap on a tag does.
    void pickTag(const std::string& tagId, const std::string& tagName);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QMTeamTaskService> teamService_;
};
