#include "src/search/QMMyWordsViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/media/AVPlayer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMEndpoint.h"
#include "src/search/api/QMMyWordService.h"
#include "src/search/api/WordModal.h"
#include "src/search/WordTableViewCell.h"
#include "src/search/api/QMSearchEndpoints.h"

#include <algorithm>

namespace {
constexpr const char* kMyWordsCell = "wordCell";
constexpr CGFloat kMyWordsBarHeight = 50;
}  // namespace

QMMyWordsViewController::QMMyWordsViewController() = default;
QMMyWordsViewController::~QMMyWordsViewController() = default;

void QMMyWordsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    start = 0;
    view()->setBackgroundColor(UIColor::whiteColor());
    const CGRect b = view()->bounds();
    tableview = std::make_shared<UITableView>(b, UITableViewStyle::Plain);
    tableview->showsVerticalScrollIndicator = false;
    tableview->showsHorizontalScrollIndicator = false;
    tableview->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableview->allowsMultipleSelectionDuringEditing = true;
    tableview->registerClass(kMyWordsCell, [](const std::string& id) { return WordTableViewCell::create(id); });
    tableview->setDataSourceAndDelegate(self<QMMyWordsViewController>());
    view()->addSubview(tableview);
    backsView = std::make_shared<UIView>(CGRect{0, b.size.height - kMyWordsBarHeight, b.size.width, kMyWordsBarHeight});
    markView(*backsView, QMMyWordsIds::deleteBar);
    backsView->setBackgroundColor(UIColor_Hex::colorWithHexString("f5f5f5"));
    backsView->setHidden(true);
    deleteBtn = std::make_shared<UIButton>(CGRect{0, 0, b.size.width, kMyWordsBarHeight});
    markView(*deleteBtn, QMMyWordsIds::deleteButton);
    deleteBtn->setTitle(std::string("删除"));
    deleteBtn->setTitleColor(UIColor::redColor());
    deleteBtn->addAction(guarded(this, [](auto& screen) { screen.mutliDelete(); }), UIControlEventTouchUpInside);
    backsView->addSubview(deleteBtn);
    view()->addSubview(backsView);
    prototypeCell = WordTableViewCell::create(kMyWordsCell);
    prototypeCell->index = -1;
    selectedCell = prototypeCell;
    requestWords();
    editItem = std::make_shared<UIBarButtonItem>(QMLocalization::stringForKey("person_mysave_edit"), UIBarButtonItemStyle::Done,
                                                 TargetAction::block(guarded(this, [](auto& screen) { screen.message(); })));
    setRightBarButtonItem(editItem);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.headerRefreshing(); }));
    UIScrollView_Refresh::setHeader(tableview, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.footerRefreshing(); }));
    refreshFooter->automaticallyRefresh = false;
    UIScrollView_Refresh::setFooter(tableview, refreshFooter);
}

void QMMyWordsViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    backsView->setFrame({0, b.size.height - kMyWordsBarHeight, b.size.width, kMyWordsBarHeight});
    deleteBtn->setFrame({0, 0, b.size.width, kMyWordsBarHeight});
}

void QMMyWordsViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (!tableview->isEditing()) tableview->setFrame(view()->bounds());
}

// --- loading ---

void QMMyWordsViewController::requestWords() {
    const long requestStart = start;
    QMSearchEndpoints::words.whole().send(
        QMSearchEndpoints::WordPageParams{std::nullopt, requestStart, kRows},
        guarded(this, [requestStart](auto& screen, const QMReply<QMRawData>& result) {
            const Json& reply = result.json();
            if (reply.is_object() && reply.contains("status") && result.status == 0) return;
            const Json data = jsonAt(reply, "data");
            const bool rows = data.is_array() && !data.empty();
            if (!rows && screen.dataArray.empty()) {
                screen.refreshFooter->setTitle(QMLocalization::stringForKey("person_noNewWords"), RefreshFooterState::Idle);
                screen.refreshFooter->setHidden(false);
            } else {
                screen.refreshFooter->setTitle(QMLocalization::stringForKey("MJTouchToLoadMore"), RefreshFooterState::Idle);
            }
            if (rows) {
                if (requestStart == 0 && !screen.dataArray.empty()) {
                    screen.dataArray.clear();
                    screen.tableview->reloadData();
                }
                screen.refreshFooter->setHidden(static_cast<long>(data.size()) < kRows);
                for (const auto& row : data) {
                    WordModal word;
                    word.setValuesForKeysWithDictionary(row);
                    auto copy = std::make_shared<Json>(row);
                    (*copy)["Detail"] = "0";
                    (*copy)["click"] = "0";
                    screen.dataArray.push_back(copy);
                }
            }
            screen.tableview->reloadData();
        }),
        [](const QMNetReply& failure) {
            Log::info("words list failed: %@", failure.error ? failure.error->localizedDescription : std::string());
        });
}

void QMMyWordsViewController::headerRefreshing() {
    if (tableview->isEditing()) {
        refreshHeader->endRefreshing();
        return;
    }
    start = 0;
    requestWords();
    dispatch_after(kRefreshStopDelay, dispatch_get_main_queue(), guarded(this, [](auto& screen) { screen.refreshHeader->endRefreshing(); }));
}

void QMMyWordsViewController::footerRefreshing() {
    if (tableview->isEditing()) {
        refreshFooter->endRefreshing();
        return;
    }
    // The next page starts after the rows held, so rows removed since do not skip words.
    start = static_cast<long>(dataArray.size());
    requestWords();
    dispatch_after(kRefreshStopDelay, dispatch_get_main_queue(), guarded(this, [](auto& screen) {
        if (screen.refreshFooter->isRefreshing()) screen.refreshFooter->endRefreshing();
    }));
}

// --- rows ---

void QMMyWordsViewController::showMean(long row) {
    auto cell = std::dynamic_pointer_cast<WordTableViewCell>(tableview->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    if (!cell || row < 0 || static_cast<std::size_t>(row) >= dataArray.size()) return;
    selectedCell = cell;
    auto& dict = *dataArray[static_cast<std::size_t>(row)];
    if (cell->cellheight > 75) {
        dict["Detail"] = "0";
        dict["click"] = "0";
        cell->contract();
        cell->isHidden = false;
    } else {
        dict["Detail"] = "1";
        dict["click"] = "1";
        cell->isHidden = true;
        cell->expand();
    }
    lastIndexPath = NSIndexPath::indexPathForRow(row, 0);
}

void QMMyWordsViewController::playPronucation(const std::string& word) {
    if (tableview->isEditing() || word.empty()) return;
    anAudioStreamer = QMMyWordService::playPronunciation(word);
}

NSInteger QMMyWordsViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(dataArray.size()); }

std::shared_ptr<UITableViewCell> QMMyWordsViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<WordTableViewCell>(tv.dequeueReusableCellWithIdentifier(kMyWordsCell, ip));
    const auto index = static_cast<std::size_t>(ip.row);
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->separatorInset = {0, 0, 0, 0};
    cell->indexPath = ip;
    cell->index = ip.row;
    if (index < dataArray.size()) *cell->dict = *dataArray[index];
    const std::string word = stringValue(jsonAt(*cell->dict, "word"));
    std::weak_ptr<WordTableViewCell> weakCell = cell;
    cell->b0Function = guarded(this, [word, weakCell](auto& screen) {
        screen.playPronucation(word);
        if (auto c = weakCell.lock()) c->activeImgs->startAnimating();
    });
    cell->isHidden = lastIndexPath && selectedCell && selectedCell->index == ip.row && stringValue(jsonAt(*cell->dict, "Detail")) == "1";
    cell->cellheight = cell->isHidden ? selectedCell->cellheight : 70;
    cell->reloadData();
    cell->showMeanButton->tag = ip.row;
    cell->showMeanButton->removeTarget(nullptr);
    const long row = ip.row;
    cell->showMeanButton->addAction(guarded(this, [row](auto& screen) { screen.showMean(row); }), UIControlEventTouchUpInside);
    return cell;
}

std::optional<CGFloat> QMMyWordsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (selectedCell && selectedCell != prototypeCell && selectedCell->index == ip.row) return CGFloat(selectedCell->cellheight);
    return CGFloat(prototypeCell->cellheight);
}

void QMMyWordsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (!tableview->isEditing()) return;
    const auto index = static_cast<std::size_t>(ip.row);
    if (index < dataArray.size()) deleteDic[dataArray[index]] = ip;
    updateDeleteTitle();
}

void QMMyWordsViewController::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    if (!tableview->isEditing()) return;
    const auto index = static_cast<std::size_t>(ip.row);
    if (index < dataArray.size()) deleteDic.erase(dataArray[index]);
    updateDeleteTitle();
}

void QMMyWordsViewController::updateDeleteTitle() {
    deleteBtn->setTitle(deleteDic.empty() ? std::string("删除") : "删除(" + std::to_string(deleteDic.size()) + ")");
}

// --- editing ---

void QMMyWordsViewController::message() {
    MobClick::event("me_my_new_words", {{"click", "edit"}});
    if (!tableview->isEditing()) {
        tableview->setEditing(true, true);
        editItem->title = "取消";
        const CGRect b = view()->bounds();
        tableview->setFrame({b.origin.x, b.origin.y, b.size.width, b.size.height - kMyWordsBarHeight});
        backsView->setHidden(false);
        if (selectedCell && selectedCell->index >= 0) {
            selectedCell->contract();
            tableview->reloadData();
        }
        return;
    }
    endEditingMode();
    tableview->setFrame(view()->bounds());
}

void QMMyWordsViewController::endEditingMode() {
    tableview->setEditing(false, true);
    editItem->title = QMLocalization::stringForKey("person_mysave_edit");
    backsView->setHidden(true);
    deleteDic.clear();
    updateDeleteTitle();
}

void QMMyWordsViewController::mutliDelete() {
    MobClick::event("me_my_new_words", {{"click", "delete"}});
    if (deleteDic.empty()) {
        UIAlertView_Blocks::showWithTitle("提示", "您还没有选择任何内容", std::string("确定"), {}, nullptr);
        return;
    }
    UIAlertView_Blocks::showWithTitle("删除生词？", "", std::string("取消"), {"确定"},
                                      guarded(this, [](auto& screen, UIAlertView& alert, NSInteger index) {
                                          if (index == alert.cancelButtonIndex) return;
                                          if (screen.tableview->isEditing() && !screen.deleteDic.empty()) screen.deleteSelectedWords();
                                      }));
}

void QMMyWordsViewController::deleteSelectedWords() {
    // The selected rows in list order, their words without repeats.
    std::vector<std::pair<std::size_t, std::shared_ptr<Json>>> removed;
    for (std::size_t i = 0; i < dataArray.size(); ++i)
        if (deleteDic.count(dataArray[i])) removed.emplace_back(i, dataArray[i]);
    std::vector<std::string> words;
    for (const auto& [index, row] : removed) {
        const std::string w = stringValue(jsonAt(*row, "word"));
        if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    }
    std::string joined;
    for (const auto& w : words) joined += (joined.empty() ? "" : ",") + w;

    deleteBtn->setTitle(std::string("删除"));
    std::vector<NSIndexPath> paths;
    for (const auto& [index, row] : removed) paths.push_back(NSIndexPath::indexPathForRow(NSInteger(index), 0));
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) dataArray.erase(dataArray.begin() + static_cast<std::ptrdiff_t>(it->first));
    tableview->deleteRowsAtIndexPaths(paths, UITableViewRowAnimation::Fade);
    deleteDic.clear();
    if (dataArray.empty()) {
        endEditingMode();
        const CGRect b = view()->bounds();
        tableview->setFrame({b.origin.x, b.origin.y, b.size.width, b.size.height + 35});
    }
    // A delete the server did not do brings the rows back where they were.
    auto restore = guarded(this, [removed](auto& screen) {
        for (const auto& [index, row] : removed)
            screen.dataArray.insert(screen.dataArray.begin() + static_cast<std::ptrdiff_t>(std::min(index, screen.dataArray.size())), row);
        screen.tableview->reloadData();
    });
    QMSearchEndpoints::deleteWords.whole().sending<QMSearchEndpoints::DeleteWordsParams>().send(
        QMSearchEndpoints::DeleteWordsParams{joined},
        [restore](const QMReply<QMRawData>& reply) mutable {
            const bool done = reply.ok();
            StatusHUD::showWithStatus(done ? QMLocalization::stringForKey("HUDDeleteSuccess") : reply.msg.value_or(""));
            StatusHUD::dismiss();
            if (!done) restore();
        },
        [restore](const QMNetReply&) mutable {
            StatusHUD::showErrorWithStatus(QMLocalization::stringForKey("HUDRequestError"));
            StatusHUD::dismiss();
            restore();
        });
}
