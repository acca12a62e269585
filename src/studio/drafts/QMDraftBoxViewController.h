#pragma once
// The draft box, third tab of the my-dubbing screen: the user's dubbings left unfinished,
// newest first. A draft opens again in the recording screen (after the course detail is asked
// for anew) or is deleted with its recorded audio. The screen reports its number of drafts and
// carries out the my-dubbing screen's edit mode (multiple selection and a delete button).
#include "src/studio/QMMyUnpublishedListViewController.h"

#include <functional>
#include <memory>
#include <vector>

class QMMyUnpublishedDubbingModel;

class QMDraftBoxViewController : public QMMyUnpublishedListViewController {
public:
    std::vector<std::shared_ptr<QMMyUnpublishedDubbingModel>> draftsArray;
    std::function<void(long count)> draftBoxCountBlock;

    void getDraftsDubbingFromDB();
    // The draft's takes, slices and mix in the caches and documents folders of its course.
    static void deleteDraftWithModels(const std::vector<std::shared_ptr<QMMyUnpublishedDubbingModel>>& models);
    static void deleteTempCafFile(const QMMyUnpublishedDubbingModel& model);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void openDraft(const std::shared_ptr<QMMyUnpublishedDubbingModel>& draft);
    void confirmDeleteRow(std::size_t row);
    void deleteRow(const std::shared_ptr<QMMyUnpublishedDubbingModel>& draft);
    void deleteSelected() override;
    void reportCount();
};
