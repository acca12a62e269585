#pragma once
// The picker's first screen: the device's albums that hold items under the picker's filter,
// camera roll first, each with its last item's thumbnail and its item count. Without photo
// access it shows an access notice instead.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <vector>

class ALAssetsGroup;
class ALAssetsLibrary;
class QMImagePickerController;

struct QMAlbumListIds {
    // The screen's view itself.
    static constexpr UIViewId<UITableView> list{"albumList.tableView"};
};

class QMAlbumTableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    QMAlbumTableViewController() = default;
    std::shared_ptr<ALAssetsLibrary> assetsLibrary();
    std::vector<unsigned> groupTypes;
    std::vector<std::shared_ptr<ALAssetsGroup>> assetsGroups;
    std::shared_ptr<UITableView> tableView() const { return tableView_; }

    void loadView() override;
    void viewDidLoad() override;
    void setupView();
    void setupData();
    void loadData();
    void loadAssetsGroupsWithTypes(const std::vector<unsigned>& types,
                                   std::function<void(std::vector<std::shared_ptr<ALAssetsGroup>>)> completion);
    NSAttributedString albumTitle(const std::shared_ptr<ALAssetsGroup>& group) const;
    void showUnAuthorizedTipsView();
    void cancelAction();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QMImagePickerController> picker() const;
    unsigned long filterType() const;
    std::shared_ptr<ALAssetsLibrary> library_;
    std::shared_ptr<UITableView> tableView_;
};
