#pragma once
// The tag change screen of an existing group: the tags of the group's category ("group_tag"
// with "category_id"; the first category of the reply) in one tag grid row, the group's current
// tag marked. Picking a tag other than the current one hands its id and name to
// editTagSuccessBlock and closes the screen; picking the current tag does nothing. The group
// edit screen sends the choice with its own save. A tag list that cannot be had leaves the
// loading overlay's failed state, whose button asks again.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

class QMHotGroupModel;

#include <functional>
#include <memory>
#include <string>

class QMTeamTaskService;
class QMTeamTypeModel;

struct QMGroupEditTagIds {
    static constexpr UIViewId<UITableView> table{"groupTags.table"};
};

class QMGroupEditTagViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    std::string groupID;
    std::string categoryID;
    // The tag the group edit screen held when it opened this screen.
    std::string originTagID;
    std::function<void(const std::string& tagId, const std::string& tagName)> editTagSuccessBlock;

    void viewDidLoad() override;
    // Sends the new tag itself ("group_editInfo"); the tag choice of this screen does not use it.
    void modifyTagWithNewTag(const std::string& tagId, QMSuccess<QMHotGroupModel> success, QMFailure failure);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void getCategory();
    // What a tap on a tag does.
    void pickTag(const std::string& tagId, const std::string& tagName);
    void showFailure();

    std::shared_ptr<UITableView> tableView;
    // The category shown (none until "group_tag" answers with one).
    std::shared_ptr<QMTeamTypeModel> categoryModel;
    // The tag shown as chosen.
    std::string currentTagID;
    std::shared_ptr<QMTeamTaskService> service;
};
