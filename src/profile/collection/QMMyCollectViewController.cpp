#include "src/profile/collection/QMMyCollectViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMSearchDisplayController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/collection/CollectTableViewCell.h"
#include "src/profile/api/QMMyCollectService.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"

#include <algorithm>

namespace {
constexpr CGFloat kDeleteBarHeight = 50;
constexpr CGFloat kDetermineHeight = 49;
const char* kPickTint = "77C516";

std::string titleOfItem(const Json& item) {
    return stringValue(jsonAt(item, stringValue(jsonAt(item, "type")) == "course" ? "title" : "album_title"));
}

std::shared_ptr<QMHomeCourseModel> courseOfItem(const Json& item) {
    auto course = std::make_shared<QMHomeCourseModel>();
    course->identifier = stringValue(jsonAt(item, "id"));
    course->createTime = stringValue(jsonAt(item, "create_time"));
    course->pic = stringValue(jsonAt(item, "pic"));
    course->views = integerValue(jsonAt(item, "views"));
    course->title = stringValue(jsonAt(item, "title"));
    return course;
}

bool basketHolds(const std::string& id) {
    auto basket = QMSpecialTaskTools::specialTask();
    return std::any_of(basket->begin(), basket->end(), [&id](const auto& row) { return row && row->identifier == id; });
}
}  // namespace

QMMyCollectViewController::QMMyCollectViewController() = default;

std::vector<Json> QMMyCollectViewController::itemsOfPage(const Json& entries, bool picking) {
    std::vector<Json> items;
    if (!entries.is_array()) return items;
    for (const auto& entry : entries) {
        Myalbum record;
        record.setValuesForKeysWithDictionary(entry);
        record.Id = stringValue(jsonAt(entry, "id"));
        record.descriptions = stringValue(jsonAt(entry, "description"));
        const std::string type = stringValue(jsonAt(entry, "type"));
        Json item;
        if (type == "course") {
            item = jsonAt(entry, "course").is_object() ? jsonAt(entry, "course") : Json::object();
            item["create_times"] = jsonAt(entry, "create_time");
            if (picking) item["selected"] = 0;
        } else if (type == "album") {
            item = jsonAt(entry, "album").is_object() ? jsonAt(entry, "album") : Json::object();
            item["create_times"] = record.create_time;
        } else {
            continue;
        }
        item["collect_id"] = stringValue(jsonAt(entry, "collect_id"));
        items.push_back(std::move(item));
    }
    return items;
}

void QMMyCollectViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle("我的收藏");
    dataArray.clear();
    searchResults.clear();
    lastArray.clear();
    deleteArray.clear();
    start = 0;
    taskService = std::make_shared<QMTeamTaskService>();

    const CGFloat width = QMUtils::GetScreeWidth();
    const CGFloat height = QMUtils::getContentViewHeight();
    tableView = std::make_shared<UITableView>(CGRect{0, 0, width, height}, UITableViewStyle::Plain);
    markView(*tableView, QMMyCollectIds::list);
    tableView->separatorInset = UIEdgeInsets{0, 140, 0, 0};
    tableView->separatorColor = css->color_5;
    tableView->rowHeight = CollectTableViewCell::kHeight;
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->setDataSourceAndDelegate(self<QMMyCollectViewController>());
    view()->addSubview(tableView);

    searchBar = std::make_shared<UISearchBar>(CGRect{0, 0, width, 44});
    markView(*searchBar, QMMyCollectIds::searchBar);
    searchBar->setPlaceholder("搜索");
    searchBar->setTintColor(UIColor_Hex::colorWithHexString(kPickTint));
    searchBar->delegate = self<QMMyCollectViewController>();
    tableView->setTableHeaderView(searchBar);
    searchDC = QMSearchDisplayController::create(searchBar, self<QMMyCollectViewController>());
    searchDC->searchResultsDataSource = self<QMMyCollectViewController>();
    searchDC->searchResultsDelegate = self<QMMyCollectViewController>();
    searchDC->delegate = self<QMMyCollectViewController>();
    auto results = searchDC->searchResultsTableView();
    results->setFrame({0, 44, width, height - 44});
    results->separatorStyle = UITableViewCellSeparatorStyle::None;
    results->rowHeight = CollectTableViewCell::kHeight;
    view()->addSubview(results);

    loadPage();
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMMyCollectViewController& s) { s.loadMore(); }));
    refreshFooter->setTitle("点击加载更多", RefreshFooterState::Idle);
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);

    if (CollectionEnterType == kBrowsing) {
        editButton = std::make_shared<UIButton>(CGRect{0, 0, 40, 30});
        markView(*editButton, QMMyCollectIds::editButton);
        editButton->setTitle("编辑", UIControlStateNormal);
        editButton->setTitleColor(css->color_1, UIControlStateNormal);
        editButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        editButton->addTarget(self<QMMyCollectViewController>(), &QMMyCollectViewController::editTapped, UIControlEventTouchUpInside);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(editButton));
        backsView = std::make_shared<UIView>(CGRect{0, height - kDeleteBarHeight, width, kDeleteBarHeight});
        markView(*backsView, QMMyCollectIds::deleteBar);
        backsView->setBackgroundColor(UIColor_Hex::colorWithHexString("f5f5f5"));
        backsView->setHidden(true);
        deleteBtn = std::make_shared<UIButton>(CGRect{0, 0, width, kDeleteBarHeight});
        markView(*deleteBtn, QMMyCollectIds::deleteButton);
        deleteBtn->setTitle("删除", UIControlStateNormal);
        deleteBtn->setTitleColor(UIColor::redColor(), UIControlStateNormal);
        deleteBtn->addTarget(self<QMMyCollectViewController>(), &QMMyCollectViewController::mutliDelete, UIControlEventTouchUpInside);
        backsView->addSubview(deleteBtn);
        view()->addSubview(backsView);
    } else {
        determineButton = std::make_shared<UIButton>(CGRect{0, view()->bounds().size.height - kDetermineHeight, width, kDetermineHeight});
        markView(*determineButton, QMMyCollectIds::nextButton);
        determineButton->autoresizingMask = UIViewAutoresizingFlexibleTopMargin;
        determineButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        determineButton->setTitleColor(css->color_5, UIControlStateDisabled);
        determineButton->addTarget(self<QMMyCollectViewController>(), &QMMyCollectViewController::onNextButton, UIControlEventTouchUpInside);
        view()->addSubview(determineButton);
        updateDetermineBtnTitle();
    }
}

void QMMyCollectViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    updateDetermineBtnTitle();
}

// --- loading ---

void QMMyCollectViewController::loadPage() {
    const long asked = start;
    QMMyCollectService::getCollectDataWithDictionary(
        QMPageParams{asked, long(kPageRows)},
        guarded(this, [asked](QMMyCollectViewController& s, const QMReply<QMRawData>& reply) {
            const Json& entries = reply.json();
            if (!reply.ok() || entries.is_null()) {
                // A page that did not come is asked for again from the same place next time.
                if (asked > 0 && s.start == asked) s.start -= kPageRows;
                s.tableView->reloadData();
                return;
            }
            auto items = itemsOfPage(entries, s.CollectionEnterType == kPicking);
            if (asked == 0) s.dataArray = std::move(items);
            else s.dataArray.insert(s.dataArray.end(), items.begin(), items.end());
            if (entries.is_array() && long(entries.size()) < kPageRows) {
                s.footerGone_ = true;
                s.refreshFooter->setHidden(true);
            } else {
                s.refreshFooter->setTitle("点击加载更多", RefreshFooterState::Idle);
            }
            s.showEmptyIfNeeded();
            s.tableView->reloadData();
        }),
        guarded(this, [asked](QMMyCollectViewController& s, const QMNetReply&) {
            if (asked > 0 && s.start == asked) s.start -= kPageRows;
            s.showHUDError();
        }));
}

void QMMyCollectViewController::loadMore() {
    start += kPageRows;
    loadPage();
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMMyCollectViewController& s) { s.refreshFooter->endRefreshing(); }));
}

void QMMyCollectViewController::showEmptyIfNeeded() {
    if (!dataArray.empty()) {
        loadingView->hide();
        return;
    }
    view()->bringSubviewToFront(loadingView);
    loadingView->emptyWithTitle(std::string("暂时没有收藏视频哦~"), std::nullopt, UIImage::imageNamed("nofavor"), true);
}

// --- table ---

bool QMMyCollectViewController::isSearchTable(const UITableView& table) const {
    return searchDC && &table == searchDC->searchResultsTableView().get();
}

std::vector<Json>& QMMyCollectViewController::itemsOf(const UITableView& table) { return isSearchTable(table) ? lastArray : dataArray; }

NSInteger QMMyCollectViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    return NSInteger(itemsOf(table).size());
}

std::optional<CGFloat> QMMyCollectViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return CollectTableViewCell::kHeight;
}

std::shared_ptr<UITableViewCell> QMMyCollectViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<CollectTableViewCell>(table.dequeueReusableCellWithIdentifier(CollectTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<CollectTableViewCell>();
    auto& items = itemsOf(table);
    if (at.row < 0 || at.row >= NSInteger(items.size())) return cell;
    Json& item = items[std::size_t(at.row)];
    item["selected"] = basketHolds(stringValue(jsonAt(item, "id"))) ? 1 : 0;
    cell->dd = item;
    cell->index = at.row;
    cell->selectedEnable = CollectionEnterType != kBrowsing;
    cell->reachMaxSelected = QMSpecialTaskTools::lengthWithSpecialTaskArray() > QMSpecialTaskTools::maxAllowMultiSelectCount();
    cell->setTintColor(UIColor_Hex::colorWithHexString(kPickTint));
    const bool search = isSearchTable(table);
    cell->clickSelectBtnBlock = guarded(this, [search](QMMyCollectViewController& s, long index, bool selected) {
        auto& list = search ? s.lastArray : s.dataArray;
        if (index >= 0 && index < long(list.size())) s.addSpecialTask(index, selected, list[std::size_t(index)]);
    });
    cell->reloadData();
    return cell;
}

std::optional<bool> QMMyCollectViewController::tableViewCanEditRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    return !isSearchTable(table);
}

UITableViewCellEditingStyle QMMyCollectViewController::tableViewEditingStyleForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    return isSearchTable(table) ? UITableViewCellEditingStyle::None : UITableViewCellEditingStyle::Delete;
}

void QMMyCollectViewController::tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& at) {
    if (style != UITableViewCellEditingStyle::Delete || isSearchTable(table) || editing_) return;
    if (at.row < 0 || at.row >= NSInteger(dataArray.size())) return;
    const Json item = dataArray[std::size_t(at.row)];
    dataArray.erase(dataArray.begin() + at.row);
    table.deleteRowsAtIndexPaths({at}, UITableViewRowAnimation::Right);
    getDeleteData(stringValue(jsonAt(item, "collect_id")), {{std::size_t(at.row), item}});
}

void QMMyCollectViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    auto& items = itemsOf(table);
    if (at.row < 0 || at.row >= NSInteger(items.size())) return;
    const Json item = items[std::size_t(at.row)];
    if (editing_ && !isSearchTable(table)) {
        if (std::find(deleteArray.begin(), deleteArray.end(), item) == deleteArray.end()) deleteArray.push_back(item);
        deleteButtonShowStr();
        return;
    }
    table.deselectRowAtIndexPath(at, true);
    auto nav = navigationController();
    if (!nav) return;
    const std::string id = stringValue(jsonAt(item, "id"));
    const bool album = !stringValue(jsonAt(item, "album_title")).empty();
    if (CollectionEnterType == kBrowsing) {
        if (item.contains("album_id")) {
            if (auto page = QMRouter::to<QMStudioRoutes>()->material(id)) {
                page->setTitle("课程");
                page->view()->setBackgroundColor(UIColor::whiteColor());
                nav->pushViewController(page, true);
            }
        } else if (album) {
            const QMAlbumOpening opening{.albumId = id, .allowMultiAlbumSelectItem = false, .groupID = groupID,
                                         .addToDubCompetition = addToDubCompetition};
            if (auto albumScreen = QMRouter::to<QMAlbumsRoutes>()->album(opening)) nav->pushViewController(albumScreen, true);
        } else {
            if (auto page = QMRouter::to<QMStudioRoutes>()->material(id)) nav->pushViewController(page, true);
        }
        return;
    }
    if (album) {
        const QMAlbumOpening opening{.albumId = id, .allowMultiAlbumSelectItem = true, .groupID = groupID,
                                     .addToDubCompetition = addToDubCompetition};
        if (auto albumScreen = QMRouter::to<QMAlbumsRoutes>()->album(opening)) nav->pushViewController(albumScreen, true);
    } else {
        previewCourseWithID(id);
    }
}

void QMMyCollectViewController::tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    if (!editing_ || isSearchTable(table)) return;
    if (at.row < 0 || at.row >= NSInteger(dataArray.size())) return;
    const Json& item = dataArray[std::size_t(at.row)];
    deleteArray.erase(std::remove(deleteArray.begin(), deleteArray.end(), item), deleteArray.end());
    deleteButtonShowStr();
}

// --- search ---

void QMMyCollectViewController::searchBarTextDidChange(UISearchBar&, const std::string& text) { filterContentForSearchText(text); }

void QMMyCollectViewController::filterContentForSearchText(const std::string& text) {
    searchResults.clear();
    for (const auto& item : dataArray) {
        const std::string title = titleOfItem(item);
        if (Text::containsIgnoringCaseAndDiacritics(title, text) &&
            std::find(searchResults.begin(), searchResults.end(), title) == searchResults.end())
            searchResults.push_back(title);
    }
    lastArray.clear();
    for (const auto& item : dataArray) {
        if (std::find(searchResults.begin(), searchResults.end(), titleOfItem(item)) != searchResults.end()) lastArray.push_back(item);
    }
}

// --- picking ---

void QMMyCollectViewController::addSpecialTask(long, bool select, Json& item) {
    item["selected"] = select ? 1 : 0;
    auto course = courseOfItem(item);
    if (select) {
        if (QMSpecialTaskTools::lengthWithSpecialTaskArray() < QMSpecialTaskTools::maxAllowMultiSelectCount()) {
            QMSpecialTaskTools::addSpecialTask(course, groupID);
            tableView->reloadData();
            updateDetermineBtnTitle();
        } else {
            showHUDHintWithText("最多选择" + std::to_string(QMSpecialTaskTools::maxAllowMultiSelectCount()) + "个视频哦~");
            item["selected"] = 0;
            tableView->reloadData();
        }
    } else {
        QMSpecialTaskTools::removeSpecialTask(course, groupID);
        updateDetermineBtnTitle();
        tableView->reloadData();
    }
    if (searchDC && searchDC->isActive()) searchDC->searchResultsTableView()->reloadData();
}

void QMMyCollectViewController::updateDetermineBtnTitle() {
    if (!determineButton) return;
    auto css = QMStyleSheet::currentStyleSheet();
    const long count = QMSpecialTaskTools::lengthWithSpecialTaskArray();
    determineButton->setTitle("下一步（" + std::to_string(count) + "/" + std::to_string(QMSpecialTaskTools::maxAllowMultiSelectCount()) + "）",
                              UIControlStateNormal);
    determineButton->setEnabled(count > 0);
    determineButton->setBackgroundColor(count > 0 ? css->color_1 : css->color_7);
}

void QMMyCollectViewController::previewCourseWithID(const std::string& courseId) {
    startProgressHUD();
    taskService->getTaskCourseDetailWithParams(
        QMCourseDetailParams{courseId},
        guarded(this, [](QMMyCollectViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            const Json& detail = reply.json();
            if (reply.ok() && !detail.is_null()) {
                auto preview = std::make_shared<QMLocalVideoPreviewViewController>();
                preview->remoteVideoPath = stringValue(jsonAt(detail, "video"));
                if (auto nav = s.navigationController()) nav->pushViewController(preview, true);
                return;
            }
            s.showHUDHintWithText(reply.msg.value_or(""));
        }),
        networkFailure());
}

void QMMyCollectViewController::onNextButton() {
    auto nav = navigationController();
    if (!nav) return;
    QMRouter::to<QMGroupsRoutes>()->continueTaskFromPicker(*nav, addToDubCompetition, groupID, guarded(this, [](QMMyCollectViewController& page, const std::shared_ptr<QMHomeCourseModel>& removed) {
            QMSpecialTaskTools::removeSpecialTask(removed, page.groupID);
            page.tableView->reloadData();
            page.updateDetermineBtnTitle();
        }));
}

// --- edit mode ---

void QMMyCollectViewController::setEditingMode(bool editing) {
    editing_ = editing;
    tableView->setEditing(editing, true);
    editButton->setTitle(editing ? "取消" : "编辑", UIControlStateNormal);
    backsView->setHidden(!editing);
    if (!editing) {
        deleteArray.clear();
        tableView->reloadData();
        deleteButtonShowStr();
    }
}

void QMMyCollectViewController::editTapped() { setEditingMode(!editing_); }

void QMMyCollectViewController::deleteButtonShowStr() {
    deleteBtn->setTitle(deleteArray.empty() ? std::string("删除") : "删除(" + std::to_string(deleteArray.size()) + ")", UIControlStateNormal);
}

void QMMyCollectViewController::mutliDelete() {
    if (deleteArray.empty()) {
        std::make_shared<UIAlertView>("提示", "您还没有选择任何内容", nullptr, std::string("确定"))->show();
        return;
    }
    auto alert = std::make_shared<UIAlertView>("删除收藏？", "", nullptr, std::string("取消"));
    alert->addButtonWithTitle("确定", guarded(this, [](QMMyCollectViewController& s) {
        if (!s.editing_ || s.deleteArray.empty()) return;
        std::string ids;
        for (const auto& item : s.deleteArray) {
            if (!ids.empty()) ids += ",";
            ids += stringValue(jsonAt(item, "collect_id"));
        }
        std::vector<std::pair<std::size_t, Json>> removed;
        for (std::size_t i = 0; i < s.dataArray.size(); ++i) {
            if (std::find(s.deleteArray.begin(), s.deleteArray.end(), s.dataArray[i]) != s.deleteArray.end())
                removed.emplace_back(i, s.dataArray[i]);
        }
        s.getDeleteData(ids, removed);
        s.deleteBtn->setTitle("删除", UIControlStateNormal);
        for (const auto& item : s.deleteArray) s.dataArray.erase(std::remove(s.dataArray.begin(), s.dataArray.end(), item), s.dataArray.end());
        s.deleteArray.clear();
        s.tableView->reloadData();
        if (s.dataArray.empty()) s.setEditingMode(false);
    }));
    alert->show();
}

void QMMyCollectViewController::getDeleteData(const std::string& collectIds, std::vector<std::pair<std::size_t, Json>> removed) {
    startProgressHUD();
    // The entries come back where they were when the server did not delete them.
    auto putBack = [removed](QMMyCollectViewController& s) {
        for (const auto& [index, item] : removed) s.dataArray.insert(s.dataArray.begin() + long(std::min(index, s.dataArray.size())), item);
        if (!removed.empty()) s.showEmptyIfNeeded();
    };
    QMMyCollectService::deleteCollectDataWithDictionary(
        QMProfileEndpoints::DeleteCollectParams{collectIds, ""},
        guarded(this, [putBack](QMMyCollectViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (reply.ok()) {
                s.showHUDHintWithText("删除成功！");
                s.showEmptyIfNeeded();
            } else {
                putBack(s);
                if (reply.msg && !reply.msg->empty()) s.showHUDHintWithText(*reply.msg);
                else s.showHUDError();
            }
            s.tableView->reloadData();
        }),
        guarded(this, [putBack](QMMyCollectViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            putBack(s);
            s.showHUDError();
            s.tableView->reloadData();
        }));
}
