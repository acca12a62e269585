#include "src/studio/drafts/QMDraftBoxViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/store/QMDiskFolder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/NSFileManager+plus.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"

#include <algorithm>
#include <set>

namespace {
const char* const kDraftCell = "kQMMyUnpublishedTableViewCellIdentifier";
// "recordedAudio/<course id>", or nothing when the course id would leave that folder.
std::optional<std::string> draftCourseFolder(const QMMyUnpublishedDubbingModel& model) {
    const std::string courseId = model.courseId.value_or("");
    if (!QMDiskFolder::isPlainFileName(courseId)) return std::nullopt;
    return format("%@/%@", std::string("recordedAudio"), courseId);
}
}  // namespace

void QMDraftBoxViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    loadListViews(kDraftCell);

    loadingView->show();
    getDraftsDubbingFromDB();
}

void QMDraftBoxViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    layoutListViews(40);
}

void QMDraftBoxViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getDraftsDubbingFromDB();
}

void QMDraftBoxViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (tableView->isEditing()) return;
    for (const auto& selected : tableView->indexPathsForSelectedRows()) tableView->deselectRowAtIndexPath(selected, true);
}

void QMDraftBoxViewController::getDraftsDubbingFromDB() {
    if (QMLoginManager::sharedManager().hasLogin()) {
        // Drafts made as a guest pass to the user who logs in: saved under the user first,
        // the guest rows removed after, so a failed save leaves them where they were.
        const auto user = QMLoginUser::userID().value_or("");
        auto guestDrafts = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::kGuestUserID, false);
        std::vector<QMMyDubbingDatabaseManager::Row> moved;
        for (const auto& draft : guestDrafts) {
            auto copy = std::make_shared<QMMyUnpublishedDubbingModel>(*draft);
            copy->userId = user;
            if (QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(*copy)) moved.push_back(draft);
        }
        QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(moved, QMLoginUser::kGuestUserID);
    }
    draftsArray = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::userID().value_or(""), false);
    if (!draftsArray.empty()) {
        hideLoadingView();
        tableView->reloadData();
    } else {
        tableView->reloadData();
        loadingView->emptyWithButtonHidden(true);
    }
    reportCount();
}

void QMDraftBoxViewController::reportCount() {
    if (draftBoxCountBlock) draftBoxCountBlock(long(draftsArray.size()));
}

// --- table ---

NSInteger QMDraftBoxViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (draftsArray.empty() && loadingView) loadingView->emptyWithButtonHidden(true);
    return NSInteger(draftsArray.size());
}

std::shared_ptr<UITableViewCell> QMDraftBoxViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMyUnpublishedTableViewCell>(table.dequeueReusableCellWithIdentifier(kDraftCell, indexPath));
    if (cell && std::size_t(indexPath.row) < draftsArray.size()) cell->setModel(draftsArray[std::size_t(indexPath.row)]);
    return cell;
}

void QMDraftBoxViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) {
    if (style == UITableViewCellEditingStyle::Delete) confirmDeleteRow(std::size_t(indexPath.row));
}

void QMDraftBoxViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (table.isEditing()) return countSelection();
    if (std::size_t(indexPath.row) < draftsArray.size()) openDraft(draftsArray[std::size_t(indexPath.row)]);
}

void QMDraftBoxViewController::tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    if (table.isEditing()) countSelection();
}

// --- opening ---

void QMDraftBoxViewController::openDraft(const std::shared_ptr<QMMyUnpublishedDubbingModel>& draft) {
    if (!Reachability::sharedManager()->isReachable()) {
        showHUDErrorMessage("加载失败,请检查网络");
        return;
    }
    MobClick::event("me_my_dubbing_workclick", {{"click", "draft"}});
    startProgressHUD();
    auto page = QMDubbingPublicViewController::sharedDubbingWithCourseID(draft->courseId.value_or(""));
    page->queryCourseDetailWithSuccess(
        guarded(this, [page](auto& screen, const QMReply<QMDubbingPublicModel>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(QMLocalization::stringForKey(""));
                return;
            }
            // The draft goes on as a session of its course (no group task or contest).
            QMDubbingSession session = page->session;
            session.dubbingModel = page->converDubbingModelWithPublicModel(reply.model);
            session.dubbingModel->isFromDraftBox = true;
            screen.navigationController()->pushViewController(std::make_shared<QMMyDubbingViewController>(session), true);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey(""));
        }),
        false);
}

// --- deleting ---

void QMDraftBoxViewController::confirmDeleteRow(std::size_t row) {
    if (row >= draftsArray.size()) return;
    auto draft = draftsArray[row];
    auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("alert"), QMLocalization::stringForKey("commitDelete"),
                                               nullptr, QMLocalization::stringForKey("cancel"));
    alert->addButtonWithTitle(QMLocalization::stringForKey("commit"), guarded(this, [draft](auto& screen) { screen.deleteRow(draft); }));
    alert->show();
}

void QMDraftBoxViewController::deleteRow(const std::shared_ptr<QMMyUnpublishedDubbingModel>& draft) {
    QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModel(*draft);
    deleteDraftWithModels({draft});
    draftsArray.erase(std::remove(draftsArray.begin(), draftsArray.end(), draft), draftsArray.end());
    deleteTempCafFile(*draft);
    tableView->setEditing(false, false);
    tableView->reloadData();
    if (draftsArray.empty()) loadingView->emptyWithButtonHidden(true);
    reportCount();
}

void QMDraftBoxViewController::deleteSelected() {
    std::vector<std::shared_ptr<QMMyUnpublishedDubbingModel>> models;
    std::set<std::size_t> rows;
    for (const auto& indexPath : tableView->indexPathsForSelectedRows()) {
        if (std::size_t(indexPath.row) >= draftsArray.size()) continue;
        rows.insert(std::size_t(indexPath.row));
        models.push_back(draftsArray[std::size_t(indexPath.row)]);
    }
    if (!QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(models)) {
        showHUDErrorMessage(QMLocalization::stringForKey("delete_draft_fail"));
        return;
    }
    deleteDraftWithModels(models);
    for (const auto& model : models) deleteTempCafFile(*model);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) draftsArray.erase(draftsArray.begin() + long(*it));
    tableView->reloadData();
    countSelection();
    if (draftsArray.empty()) loadingView->emptyWithButtonHidden(true);
    reportCount();
}

void QMDraftBoxViewController::deleteDraftWithModels(const std::vector<std::shared_ptr<QMMyUnpublishedDubbingModel>>& models) {
    auto files = NSFileManager::defaultManager();
    for (const auto& model : models) {
        auto folder = model ? draftCourseFolder(*model) : std::nullopt;
        if (!folder) continue;
        QMDiskCacheManager cache(*folder);
        for (const auto& name : files->contentsOfDirectoryAtPath(cache.cacheDirectory).value_or(std::vector<std::string>{})) {
            const auto parts = Text::split(name, ".");
            if (parts.empty() || parts.back() != "caf") continue;
            const bool success = files->removeItemAtPath(cache.cacheDirectory + "/" + name);
            Log::info("success is %@", success ? "YES" : "NO");
        }
    }
}

void QMDraftBoxViewController::deleteTempCafFile(const QMMyUnpublishedDubbingModel& model) {
    auto folder = draftCourseFolder(model);
    if (!folder) return;
    QMDiskDocumentsManager documents(*folder);
    for (const auto& path : NSFileManager_plus::listFilesByType(*NSFileManager::defaultManager(), ".caf", documents.documentsDirectory))
        documents.deleteFile(path);
}
