#pragma once
// The unpublished tab of the my-dubbing screen: the user's composed works kept on the device
// (drafts-table rows with finished 1), newest first. A work can be watched, uploaded and posted
// through the upload manager with the progress in its cell, or deleted with its composed video,
// one by a swipe or several in the container's edit mode. On its first load the page turns the
// works of the older storage (a list in user defaults) into rows of the drafts table.
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/QMMyUnpublishedListViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMLBSService;
class QMMyUnpublishedDubbingModel;
class QMMyUnpublishedTableViewCell;

class QMMyDubbingUnpublishedViewController : public QMMyUnpublishedListViewController, public QMUnpublishDubbingUploadManagerDelegate {
public:
    using Model = std::shared_ptr<QMMyUnpublishedDubbingModel>;

    std::function<void(long count)> unpublishedDubbingCountBlock;
    void setUnpublishedDubbingCountBlock(std::function<void(long count)> block) { unpublishedDubbingCountBlock = std::move(block); }
    std::vector<Model> unpublishedArray;
    std::shared_ptr<QMLBSService> lbsService;
    double audioRate = 0;
    double videoRate = 0;
    // Set by the container; not used by the page.
    std::string courseId;
    void setCourseId(const std::string& id) { courseId = id; }

    void getUnpublishedDubbingFromDB();
    void convertUserDefaultsDubbingToDocuments();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void uploadPercentChangedWithModel(const Model& model, double percent, bool isVideo, bool isOnlyVideo) override;
    void uploadSuccessWithModel(const Model& model) override;
    void uploadQiNiuFailureWithModel(const Model& model, const std::string& msg) override;
    void uploadFailureWithModel(const Model& model, const std::optional<std::string>& msg) override;

    // Documents/recordedAudio/<course id>/<file> of a record (nothing for names that would
    // leave the folder).
    static std::optional<std::string> composedVideoPath(const QMMyUnpublishedDubbingModel& model, bool inCaches = false);

private:
    std::shared_ptr<QMMyUnpublishedTableViewCell> visibleCellOf(const Model& model);
    void openWork(const Model& model);
    void confirmDeleteRow(const Model& model);
    void deleteRow(const Model& model);
    void deleteSelected() override;
    void reportCount();
};
