#include "src/studio/QMMyDubbingUnpublishedViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/store/QMDiskFolder.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"

#include <algorithm>
#include <set>

namespace {
const char* const kUnpublishedCell = "kQMMyUnpublishedTableViewCellIdentifier";
constexpr double kUnpublishedDeleteHeight = 49;
// A text of an entry of the older storage; nothing when the key is missing or null.
std::optional<std::string> unpublishedOldText(const Json& entry, const char* key) {
    const Json& value = jsonAt(entry, key);
    if (value.is_null()) return std::nullopt;
    return stringValue(value);
}
}  // namespace

std::optional<std::string> QMMyDubbingUnpublishedViewController::composedVideoPath(const QMMyUnpublishedDubbingModel& model,
                                                                                   bool inCaches) {
    const std::string course = model.courseId.value_or(""), name = model.finishedFileName.value_or("");
    if (!QMDiskFolder::isPlainFileName(course) || !QMDiskFolder::isPlainFileName(name)) return std::nullopt;
    return (inCaches ? Sandbox::cachesPath() : Sandbox::documentsPath()) + "/recordedAudio/" + course + "/" + name;
}

void QMMyDubbingUnpublishedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    // Data.
    unpublishedArray.clear();
    css = QMStyleSheet::currentStyleSheet();
    lbsService = std::make_shared<QMLBSService>();
    if (QMLBSService::canGetLocation()) {
        lbsService->latitudeAndLongtitude(
            [](double lat, double lon) {
                auto manager = QMUnpublishDubbingUploadManager::sharedInstace();
                manager->setLatitude(format("%f", lat));
                manager->setLongitude(format("%f", lon));
            },
            [] {});
    }
    lbsService->appleCountryCity([](const std::string&, const std::optional<std::string>&) {}, [] {});

    // Views.
    loadListViews(kUnpublishedCell);

    loadingView->show();
    convertUserDefaultsDubbingToDocuments();
    getUnpublishedDubbingFromDB();
}

void QMMyDubbingUnpublishedViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    layoutListViews(kUnpublishedDeleteHeight);
}

void QMMyDubbingUnpublishedViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getUnpublishedDubbingFromDB();
    QMUnpublishDubbingUploadManager::sharedInstace()->setUploadDelegate(self<QMMyDubbingUnpublishedViewController>());
}

void QMMyDubbingUnpublishedViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMMyDubbingUnpublishedViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    QMUnpublishDubbingUploadManager::sharedInstace()->setUploadDelegate(nullptr);
}

void QMMyDubbingUnpublishedViewController::getUnpublishedDubbingFromDB() {
    std::vector<Model> list = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::kGuestUserID, true);
    if (QMLoginManager::sharedManager().hasLogin()) {
        const std::string user = QMLoginUser::userID().value_or("");
        if (!list.empty()) {
            // Works made before logging in pass to the user: saved under the user first, the
            // guest rows removed after, so a failed save leaves them where they were.
            std::vector<Model> moved;
            for (const auto& work : list) {
                auto copy = std::make_shared<QMMyUnpublishedDubbingModel>(*work);
                copy->userId = user;
                if (QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(*copy)) moved.push_back(work);
            }
            QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(moved, QMLoginUser::kGuestUserID);
        }
        list = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(user, true);
    }
    // A work whose video has gone is not listed; its row stays.
    auto fm = NSFileManager::defaultManager();
    std::erase_if(list, [&](const Model& m) {
        auto path = composedVideoPath(*m);
        return !path || !fm->fileExistsAtPath(*path);
    });
    unpublishedArray = std::move(list);
    if (!unpublishedArray.empty()) {
        hideLoadingView();
        tableView->reloadData();
    } else {
        loadingView->emptyWithButtonHidden(true);
    }
    reportCount();
}

void QMMyDubbingUnpublishedViewController::reportCount() {
    if (unpublishedDubbingCountBlock) unpublishedDubbingCountBlock(long(unpublishedArray.size()));
}

void QMMyDubbingUnpublishedViewController::convertUserDefaultsDubbingToDocuments() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    const Json old = defaults->objectForKey("LocalShowArray");
    if (!old.is_array() || old.empty()) return;
    startProgressHUDWithText(QMLocalization::stringForKey("convert_old_data_to_new"));
    auto fm = NSFileManager::defaultManager();
    Json kept = Json::array();
    for (const Json& entry : old) {
        QMMyUnpublishedBaseModel record;
        record.userId = unpublishedOldText(entry, "uid").value_or("");
        record.courseId = unpublishedOldText(entry, "course_id").value_or("");
        record.title = unpublishedOldText(entry, "course_title").value_or("");
        record.imageUrlString = unpublishedOldText(entry, "pic").value_or("");
        record.finishedFileName = unpublishedOldText(entry, "localShowFilePath");
        record.finished = true;
        record.createTime = static_cast<double>(integerValue(jsonAt(entry, "timeStamp_showCreate")));
        record.albumId = unpublishedOldText(entry, "album_id");
        if (record.toDBModelAndSave() == "-1") {
            // Kept in the old list, so the next first load tries it again.
            kept.push_back(entry);
            continue;
        }
        const std::string name = record.finishedFileName.value_or("");
        if (!QMDiskFolder::isPlainFileName(name) || !QMDiskFolder::isPlainFileName(record.courseId)) continue;
        const std::string from = Sandbox::documentsPath() + "/localShowDir/" + name;
        const std::string folder = Sandbox::documentsPath() + "/recordedAudio/" + record.courseId;
        if (!fm->fileExistsAtPath(from)) continue;
        fm->createDirectoryAtPath(folder, true);
        if (!fm->moveItemAtPath(from, folder + "/" + name)) Log::info("old work not moved: %@", name);
    }
    if (kept.empty())
        defaults->removeObjectForKey("LocalShowArray");
    else
        defaults->setObject(kept, "LocalShowArray");
    stopProgressHUD();
}

// --- table ---

NSInteger QMMyDubbingUnpublishedViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (unpublishedArray.empty() && loadingView) loadingView->emptyWithButtonHidden(true);
    return NSInteger(unpublishedArray.size());
}

std::shared_ptr<UITableViewCell> QMMyDubbingUnpublishedViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMyUnpublishedTableViewCell>(table.dequeueReusableCellWithIdentifier(kUnpublishedCell, indexPath));
    if (!cell || std::size_t(indexPath.row) >= unpublishedArray.size()) return cell;
    cell->setModel(unpublishedArray[std::size_t(indexPath.row)]);
    cell->uploadDubbingBlock = guarded(this, [](QMMyDubbingUnpublishedViewController& screen, const Model& model) {
        if (QMLoginManager::sharedManager().hasLogin()) {
            QMUnpublishDubbingUploadManager::sharedInstace()->addUpload(model);
        } else if (!screen.tableView->isEditing()) {
            QMLoginManager::sharedManager().showLoginViewControllerFromViewController(
                screen.self<QMMyDubbingUnpublishedViewController>(), true, nullptr, nullptr, nullptr);
        }
    });
    return cell;
}

void QMMyDubbingUnpublishedViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                                       const NSIndexPath& indexPath) {
    if (style == UITableViewCellEditingStyle::Delete && std::size_t(indexPath.row) < unpublishedArray.size())
        confirmDeleteRow(unpublishedArray[std::size_t(indexPath.row)]);
}

void QMMyDubbingUnpublishedViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (table.isEditing()) return countSelection();
    if (std::size_t(indexPath.row) < unpublishedArray.size()) openWork(unpublishedArray[std::size_t(indexPath.row)]);
}

void QMMyDubbingUnpublishedViewController::tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    if (!table.isEditing()) return;
    countSelection();
    tableView->reloadData();
}

void QMMyDubbingUnpublishedViewController::openWork(const Model& model) {
    auto path = composedVideoPath(*model);
    if (!path) return;
    if (!NSFileManager::defaultManager()->fileExistsAtPath(*path)) path = composedVideoPath(*model, true);
    MobClick::event("me_my_dubbing_workclick", {{"click", "unrelese"}});
    auto preview = std::make_shared<QMLocalVideoPreviewViewController>();
    preview->localVideoPath = *path;
    preview->isUserDubbing = true;
    if (auto nav = navigationController()) nav->pushViewController(preview, true);
}

// --- deleting ---

void QMMyDubbingUnpublishedViewController::confirmDeleteRow(const Model& model) {
    auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("alert"), QMLocalization::stringForKey("commitDelete"),
                                               nullptr, QMLocalization::stringForKey("cancel"));
    alert->addButtonWithTitle(QMLocalization::stringForKey("commit"), guarded(this, [model](auto& screen) { screen.deleteRow(model); }));
    alert->show();
}

void QMMyDubbingUnpublishedViewController::deleteRow(const Model& model) {
    if (std::find(unpublishedArray.begin(), unpublishedArray.end(), model) == unpublishedArray.end()) return;
    // The video goes only with its row, so a failed delete loses nothing.
    if (!QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModel(*model)) {
        showHUDErrorMessage(QMLocalization::stringForKey("delete_dubbing_fail"));
        return;
    }
    QMUnpublishDubbingUploadManager::sharedInstace()->deleteMp4Files(model);
    std::erase(unpublishedArray, model);
    tableView->setEditing(false, false);
    tableView->reloadData();
    if (unpublishedArray.empty()) loadingView->emptyWithButtonHidden(true);
    reportCount();
}

void QMMyDubbingUnpublishedViewController::deleteSelected() {
    std::vector<Model> models;
    std::set<std::size_t> rows;
    for (const auto& indexPath : tableView->indexPathsForSelectedRows()) {
        if (std::size_t(indexPath.row) >= unpublishedArray.size()) continue;
        rows.insert(std::size_t(indexPath.row));
        models.push_back(unpublishedArray[std::size_t(indexPath.row)]);
    }
    if (!QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(models)) {
        showHUDErrorMessage(QMLocalization::stringForKey("delete_dubbing_fail"));
        return;
    }
    auto manager = QMUnpublishDubbingUploadManager::sharedInstace();
    for (const auto& model : models) manager->deleteMp4Files(model);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) unpublishedArray.erase(unpublishedArray.begin() + long(*it));
    tableView->reloadData();
    countSelection();
    if (unpublishedArray.empty()) loadingView->emptyWithButtonHidden(true);
    reportCount();
}

// --- upload progress and outcome ---

std::shared_ptr<QMMyUnpublishedTableViewCell> QMMyDubbingUnpublishedViewController::visibleCellOf(const Model& model) {
    if (!model || !tableView) return nullptr;
    for (const auto& visible : tableView->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<QMMyUnpublishedTableViewCell>(visible);
        if (cell && cell->model() && cell->model()->identifier == model->identifier) return cell;
    }
    return nullptr;
}

void QMMyDubbingUnpublishedViewController::uploadPercentChangedWithModel(const Model& model, double percent, bool isVideo,
                                                                         bool isOnlyVideo) {
    double shown = percent;
    if (!isOnlyVideo) {
        (isVideo ? videoRate : audioRate) = percent;
        shown = (videoRate + audioRate) / 2;
    }
    if (auto cell = visibleCellOf(model)) cell->setProgress(shown);
}

void QMMyDubbingUnpublishedViewController::uploadSuccessWithModel(const Model& model) {
    if (auto cell = visibleCellOf(model)) {
        auto indexPath = tableView->indexPathForCell(cell);
        if (indexPath && std::size_t(indexPath->row) < unpublishedArray.size())
            unpublishedArray.erase(unpublishedArray.begin() + indexPath->row);
    }
    tableView->reloadData();
    QMUnpublishDubbingUploadManager::sharedInstace()->deleteMp4Files(model);
    showHUDHintWithText(QMLocalization::stringForKey("upload_dubbing_success"));
    if (unpublishedArray.empty()) loadingView->emptyWithButtonHidden(true);
    reportCount();
}

void QMMyDubbingUnpublishedViewController::uploadQiNiuFailureWithModel(const Model& model, const std::string& msg) {
    showHUDHintWithText(msg);
    if (auto cell = visibleCellOf(model)) cell->setProgress(-1);
}

void QMMyDubbingUnpublishedViewController::uploadFailureWithModel(const Model& model, const std::optional<std::string>& msg) {
    showHUDHintWithText(msg.value_or(QMLocalization::stringForKey("upload_dubbing_fail")));
    if (auto cell = visibleCellOf(model)) cell->setProgress(-2);
}
