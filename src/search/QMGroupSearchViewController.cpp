#include "src/search/QMGroupSearchViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/search/QMNewSearchCells.h"
#include "src/search/api/QMNewSearchModels.h"

#include <cmath>

namespace {
constexpr const char* kGroupSearchWordRow = "QMNewSearchTableViewCell";
constexpr const char* kGroupSearchWordHeader = "QMNewSearchSectionHeaderView";
constexpr const char* kGroupSearchResultRow = "kQMHotGroupTableViewCellIdentifier";

bool groupSearchIsBlank(const std::string& text) {
    const auto trimmed = NSString_Enhanced::stringToTrimWhiteSpace(text);
    return !trimmed || trimmed->empty();
}
}  // namespace

QMGroupSearchViewController::QMGroupSearchViewController() = default;
QMGroupSearchViewController::~QMGroupSearchViewController() = default;

void QMGroupSearchViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    service = std::make_shared<QMTeamTaskService>();
    auto page = self<QMGroupSearchViewController>();
    auto root = view();
    root->setBackgroundColor(css->color_9);
    const CGFloat w = root->bounds().size.width;

    // The bar on top: the field, the cancel button and the line under them.
    searchView = std::make_shared<UIView>(CGRect{0, 0, w, 64});
    searchView->setBackgroundColor(css->color_9);
    root->addSubview(searchView);
    searchTextField = std::make_shared<UITextField>(CGRect{15, 27, w - 75, 30});
    markView(*searchTextField, QMGroupSearchIds::searchField);
    searchTextField->setBackgroundColor(css->color_8);
    searchTextField->setFont(css->fontOfH3);
    searchTextField->placeholder = "搜索小组号或名称";
    searchTextField->layer().cornerRadius = 4;
    searchTextField->layer().borderWidth = 0.5;
    searchTextField->layer().borderColor = css->color_7;
    searchTextField->setClipsToBounds(true);
    searchTextField->clearButtonMode = UITextFieldViewMode::Always;
    // The magnifier before the text, in the 34-point room left of it.
    searchTextField->leftView = std::make_shared<SearchGlassView>(CGRect{0, 0, 34, 30});
    searchTextField->leftViewMode = UITextFieldViewMode::Always;
    searchTextField->returnKeyType = UIReturnKeyType::Search;
    searchTextField->delegate = page;
    searchView->addSubview(searchTextField);
    cancelSearchButton = std::make_shared<UIButton>(CGRect{w - 60, 20, 60, 44});
    markView(*cancelSearchButton, QMGroupSearchIds::cancelButton);
    cancelSearchButton->setTitle(std::string("取消"));
    cancelSearchButton->setTitleColor(css->color_1);
    cancelSearchButton->titleLabel()->setFont(css->fontOfH2);
    cancelSearchButton->addAction(guarded(this, [](auto& screen) { screen.cancelButtonAction(); }), UIControlEventTouchUpInside);
    searchView->addSubview(cancelSearchButton);
    searchViewSeparatorView = std::make_shared<UIView>(CGRect{0, 63.5, w, 0.5});
    searchViewSeparatorView->setBackgroundColor(css->color_7);
    searchView->addSubview(searchViewSeparatorView);

    tableView = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Plain);
    markView(*tableView, QMGroupSearchIds::words);
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->allowsSelection = false;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kGroupSearchWordRow, [](const std::string& id) { return QMNewSearchTableViewCell::create(id); });
    tableView->registerHeaderFooterClass(kGroupSearchWordHeader,
                                         [](const std::string& id) { return QMNewSearchSectionHeaderView::create(id); });
    tableView->setDataSourceAndDelegate(page);
    root->addSubview(tableView);

    resultTableView = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Plain);
    markView(*resultTableView, QMGroupSearchIds::results);
    resultTableView->rowHeight = 80;
    resultTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    // The groups' own result rows; plain ones where no groups screens were registered.
    if (QMRouter::has<QMGroupsRoutes>())
        resultTableView->registerClass(kGroupSearchResultRow, [](const std::string& id) { return QMRouter::to<QMGroupsRoutes>()->groupRow(id); });
    else resultTableView->registerClass<UITableViewCell>(kGroupSearchResultRow);
    resultTableView->setDataSourceAndDelegate(page);
    resultFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.searchGroup(2); }));
    resultFooter->automaticallyRefresh = false;
    UIScrollView_Refresh::setFooter(resultTableView, resultFooter);
    resultTableView->setHidden(true);
    root->addSubview(resultTableView);

    getSearchHistory();
}

void QMGroupSearchViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    searchView->setFrame({0, 0, b.size.width, 64});
    const CGRect content{0, 64, b.size.width, b.size.height - 64};
    tableView->setFrame(content);
    resultTableView->setFrame(content);
}

void QMGroupSearchViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto selected = resultTableView->indexPathForSelectedRow()) resultTableView->deselectRowAtIndexPath(*selected, true);
    textChangeObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, guarded(this, [](auto& screen, const NSNotification&) { screen.textFieldDidChangeNotification(); }));
    setNavigationBarHiddenWhileShown(true);
    if (!notFirstTime) {
        searchTextField->becomeFirstResponder();
        notFirstTime = true;
    }
}

void QMGroupSearchViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    textChangeObservation_.reset();
}

// --- history ---

void QMGroupSearchViewController::getSearchHistory() {
    searchHistory.clear();
    const Json stored = NSUserDefaults::standardUserDefaults()->arrayForKey(kQMSearchGroupHistoryUserDefaults);
    for (std::size_t i = 0; stored.is_array() && i < stored.size(); ++i) {
        if (!stored[i].is_string()) continue;
        auto word = std::make_shared<QMHotSearchModel>();
        word->title = stored[i].get<std::string>();
        searchHistory.push_back(word);
    }
    tableView->reloadData();
}

void QMGroupSearchViewController::updateSearchHistory(const std::string& keyword) {
    // A blank keyword is searched as typed but never kept: it would show as an empty word.
    if (groupSearchIsBlank(keyword)) {
        getSearchHistory();
        return;
    }
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json stored = defaults->arrayForKey(kQMSearchGroupHistoryUserDefaults);
    if (!stored.is_array()) stored = Json::array();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i].is_string() && stored[i].get<std::string>() == keyword) {
            stored.erase(stored.begin() + static_cast<long>(i));
            break;
        }
    }
    if (stored.size() >= kHistoryLimit) stored.erase(stored.end() - 1);
    stored.insert(stored.begin(), Json(keyword));
    defaults->setObject(stored, kQMSearchGroupHistoryUserDefaults);
    defaults->synchronize();
    getSearchHistory();
}

void QMGroupSearchViewController::clearSearchHistory() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kQMSearchGroupHistoryUserDefaults);
    defaults->synchronize();
}

// --- search ---

void QMGroupSearchViewController::showResults(bool shown) {
    resultTableView->setHidden(!shown);
    if (shown) view()->bringSubviewToFront(resultTableView);
}

void QMGroupSearchViewController::searchGroup(int type) {
    const std::string keyword = searchTextField->text();
    updateSearchHistory(keyword);
    const long start = type == 1 ? 0 : long(searchResult.size());
    service->searchGroupWithKeyword(
        keyword, start, kPageRows,
        guarded(this, [type](auto& screen, const QMReply<QMList<QMRecommondedGroupModel>>& reply) {
            screen.resultFooter->endRefreshing();
            if (!reply.ok()) {
                Log::info("group search refused: %@", reply.msg.value_or(""));
                return;
            }
            const auto groups = reply.rows();
            const bool lastPage = long(groups.size()) < kPageRows;
            if (type == 1) {
                if (lastPage) screen.resultFooter->endRefreshingWithNoMoreData();
                else screen.resultFooter->resetNoMoreData();
                if (groups.empty()) {
                    screen.showHUDHintWithText("没有查到相关小组");
                    return;
                }
                screen.searchResult = groups;
                screen.resultTableView->reloadData();
                screen.showResults(true);
            } else {
                if (lastPage) screen.resultFooter->endRefreshingWithNoMoreData();
                if (groups.empty()) return;
                screen.searchResult.insert(screen.searchResult.end(), groups.begin(), groups.end());
                screen.resultTableView->reloadData();
            }
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.resultFooter->endRefreshing();
            Log::info("group search failed");
        }));
}

void QMGroupSearchViewController::cancelButtonAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- field ---

bool QMGroupSearchViewController::textFieldShouldReturn(UITextField&) {
    view()->endEditing(true);
    searchGroup(1);
    return true;
}

bool QMGroupSearchViewController::textFieldShouldClear(UITextField&) {
    showResults(false);
    return true;
}

void QMGroupSearchViewController::textFieldDidChangeNotification() {
    if (groupSearchIsBlank(searchTextField->text())) showResults(false);
}

void QMGroupSearchViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

// --- lists ---

NSInteger QMGroupSearchViewController::numberOfSectionsInTableView(UITableView& table) {
    if (&table == tableView.get()) return searchHistory.empty() ? 0 : 1;
    return 1;
}

NSInteger QMGroupSearchViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    if (&table == tableView.get()) return searchHistory.empty() ? 0 : 1;
    return NSInteger(searchResult.size());
}

std::shared_ptr<UITableViewCell> QMGroupSearchViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    if (&table == tableView.get()) {
        auto cell = std::dynamic_pointer_cast<QMNewSearchTableViewCell>(table.dequeueReusableCellWithIdentifier(kGroupSearchWordRow, ip));
        cell->updateCellWithDataArray(searchHistory, false);
        cell->selectSearchBlock = guarded(this, [](auto& screen, const std::shared_ptr<QMHotSearchModel>& word, long) {
            screen.view()->endEditing(true);
            screen.searchTextField->setText(word->title);
            screen.searchGroup(1);
        });
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kGroupSearchResultRow, ip);
    const auto row = std::size_t(ip.row);
    if (cell && row < searchResult.size()) QMRouter::to<QMGroupsRoutes>()->showGroupInRow(*cell, searchResult[row]);
    return cell;
}

std::optional<CGFloat> QMGroupSearchViewController::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    if (&table != tableView.get()) return 80;
    return std::ceil(static_cast<double>(searchHistory.size()) / 2) * 39 + 5;
}

std::optional<CGFloat> QMGroupSearchViewController::tableViewHeightForHeaderInSection(UITableView& table, NSInteger) {
    return &table == tableView.get() ? 40 : 0;
}

std::shared_ptr<UIView> QMGroupSearchViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger) {
    if (&table != tableView.get()) return nullptr;
    auto header = std::dynamic_pointer_cast<QMNewSearchSectionHeaderView>(table.dequeueReusableHeaderFooterViewWithIdentifier(kGroupSearchWordHeader));
    header->setSectionTitle("搜索历史", true);
    header->buttonBlock = guarded(this, [](auto& screen) {
        screen.clearSearchHistory();
        screen.getSearchHistory();
    });
    return header;
}

void QMGroupSearchViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    // Only the words inside the history row react, never the row itself.
    if (&table != resultTableView.get()) return;
    const auto row = std::size_t(ip.row);
    if (row >= searchResult.size()) return;
    auto profile = QMRouter::to<QMGroupsRoutes>()->groupProfile(searchResult[row]->placeholderGroupRecord(), false);
    if (auto nav = navigationController(); nav && profile) nav->pushViewController(profile, true);
}
