#include "src/teachers/search/QMDubbingSearchBarController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
constexpr const char* kDubbingSearchRecordCell = "cell";
constexpr NSInteger kDubbingSearchRecordLabelTag = 101;
}  // namespace

std::shared_ptr<QMDubbingSearchBarController> QMDubbingSearchBarController::createWithTableView(
    const std::shared_ptr<UITableViewDelegate>& delegate, const std::shared_ptr<UITableViewDataSource>& dataSource,
    const std::shared_ptr<QMDubbingSearchBarControllerDelegate>& searchDelegate) {
    auto screen = std::make_shared<QMDubbingSearchBarController>(QMDubbingSearchResultTypeTable);
    screen->searchResultTableViewDelegate = delegate;
    screen->searchResultTableViewDataSource = dataSource;
    screen->searchDelegate = searchDelegate;
    return screen;
}

std::shared_ptr<QMDubbingSearchBarController> QMDubbingSearchBarController::createWithCollectionView(
    const std::shared_ptr<UICollectionViewDelegate>& delegate, const std::shared_ptr<UICollectionViewDataSource>& dataSource,
    const std::shared_ptr<QMDubbingSearchBarControllerDelegate>& searchDelegate, const std::shared_ptr<UICollectionView>& collectionView) {
    auto screen = std::make_shared<QMDubbingSearchBarController>(QMDubbingSearchResultTypeCollection);
    screen->searchResultCollectionViewDelegate = delegate;
    screen->searchResultCollectionViewDataSource = dataSource;
    screen->searchDelegate = searchDelegate;
    screen->searchResultCollectionView = collectionView;
    return screen;
}

QMDubbingSearchBarController::QMDubbingSearchBarController(long type)
    : resultType(type), styleSheet(QMStyleSheet::currentStyleSheet()) {
    const Json stored = NSUserDefaults::standardUserDefaults()->arrayForKey(kQMDubbingSearchUserRecordUserDefaults);
    for (std::size_t i = 0; stored.is_array() && i < stored.size(); ++i)
        if (stored[i].is_string()) searchRecords.push_back(stored[i].get<std::string>());
}

std::shared_ptr<UIScrollView> QMDubbingSearchBarController::resultView() const {
    if (resultType == QMDubbingSearchResultTypeTable) return searchResultTableView;
    return searchResultCollectionView;
}

void QMDubbingSearchBarController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    isFirstLoad = true;
    const CGRect b = view()->bounds();
    auto strip = std::make_shared<UIView>(CGRect{0, 0, b.size.width, 20});
    strip->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(strip);
    searchBar = QMDubbingSearchBar::create({0, 20, b.size.width, QMDubbingSearchBar::kHeight});
    markView(*searchBar, QMDubbingSearchIds::bar);
    searchBar->delegate = self<QMDubbingSearchBarController>();
    searchBar->setSearchPlaceholder(QMLocalization::stringForKey("teacher_Chinese_searchTeacher"));
    view()->addSubview(searchBar);

    tableView = std::make_shared<UITableView>(CGRect{0, 64, b.size.width, std::max<CGFloat>(b.size.height - 64, 0)}, UITableViewStyle::Plain);
    markView(*tableView, QMDubbingSearchIds::records);
    tableView->setBackgroundColor(UIColor::whiteColor());
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass<UITableViewCell>(kDubbingSearchRecordCell);
    tableView->setDataSourceAndDelegate(self<QMDubbingSearchBarController>());
    tableView->setTableFooterView(makeFooter());
    view()->addSubview(tableView);
    showRecordsTableView();

    if (resultType == QMDubbingSearchResultTypeTable) {
        searchResultTableView = std::make_shared<UITableView>(tableView->frame(), UITableViewStyle::Plain);
        markView(*searchResultTableView, QMDubbingSearchIds::resultTable);
        if (auto d = searchResultTableViewDelegate.lock()) searchResultTableView->setDelegate(d);
        if (auto s = searchResultTableViewDataSource.lock()) searchResultTableView->setDataSource(s);
    } else if (searchResultCollectionView) {
        searchResultCollectionView->setFrame(tableView->frame());
        if (auto d = searchResultCollectionViewDelegate.lock()) searchResultCollectionView->setDelegate(d);
        if (auto s = searchResultCollectionViewDataSource.lock()) searchResultCollectionView->setDataSource(s);
    }
    if (auto result = resultView()) {
        result->setHidden(true);
        view()->addSubview(result);
    }
    searchBar->searchTextField->becomeFirstResponder();
}

std::shared_ptr<UIView> QMDubbingSearchBarController::makeFooter() {
    const CGFloat w = view()->bounds().size.width;
    auto footer = std::make_shared<UIView>(CGRect{0, 0, w, 44});
    auto clear = std::make_shared<QMDirectionButton>(CGRect{0, 0, w, 44});
    clear->setImage(UIImage::imageNamed("search_record_clear"));
    clear->setTitle(std::string("清除历史记录"));
    clear->titleLabel()->setFont(UIFont::boldSystemFontOfSize(styleSheet->fontOfH3->pointSize()));
    clear->setTitleColor(styleSheet->color_5);
    clear->addAction(guarded(this, [](auto& screen) { screen.clearSearchRecords(); }), UIControlEventTouchUpInside);
    footer->addSubview(clear);
    return footer;
}

void QMDubbingSearchBarController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    searchBar->setFrame({0, 20, b.size.width, QMDubbingSearchBar::kHeight});
    const CGRect below{0, 64, b.size.width, std::max<CGFloat>(b.size.height - 64, 0)};
    tableView->setFrame(below);
    if (auto result = resultView()) result->setFrame(below);
}

void QMDubbingSearchBarController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!isFirstLoad)
        if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void QMDubbingSearchBarController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (isFirstLoad) {
        isFirstLoad = false;
        if (auto nav = navigationController()) nav->setNavigationBarHidden(true, true);
    }
}

void QMDubbingSearchBarController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

// --- history ---

void QMDubbingSearchBarController::showRecordsTableView() {
    if (!searchRecords.empty()) {
        tableView->setHidden(false);
        tableView->reloadData();
    } else {
        tableView->setHidden(true);
        view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    }
}

void QMDubbingSearchBarController::saveSearchKeyWord(const std::string& keyword) {
    if (std::find(searchRecords.begin(), searchRecords.end(), keyword) != searchRecords.end()) return;
    searchRecords.insert(searchRecords.begin(), keyword);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(Json(searchRecords), kQMDubbingSearchUserRecordUserDefaults);
    defaults->synchronize();
}

void QMDubbingSearchBarController::clearSearchRecords() {
    MobClick::event("teacher_search", {{"click", "clearhistory"}});
    searchRecords.clear();
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kQMDubbingSearchUserRecordUserDefaults);
    defaults->synchronize();
    tableView->reloadData();
    tableView->setHidden(true);
    view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    if (!searchBar->searchTextField->isFirstResponder()) searchBar->searchTextField->becomeFirstResponder();
}

void QMDubbingSearchBarController::hideResultView(bool hidden) {
    if (auto result = resultView()) {
        result->setHidden(hidden);
        if (searchResultTableView) searchResultTableView->reloadData();
        if (searchResultCollectionView) searchResultCollectionView->reloadData();
    }
}

void QMDubbingSearchBarController::reloadDataWithDataSize(long size) {
    if (size <= 0) {
        showRecordsTableView();
        hideResultView(true);
    } else {
        tableView->setHidden(true);
        hideResultView(false);
    }
}

void QMDubbingSearchBarController::hideKeyboard() { searchBar->searchTextField->endEditing(true); }

// --- bar events ---

void QMDubbingSearchBarController::dubbingSearchBarTextDidChange(QMDubbingSearchBar&, const std::string& text) {
    if (text.empty()) {
        showRecordsTableView();
        hideResultView(true);
        return;
    }
    if (auto target = searchDelegate.lock()) target->dubbingSearchTextDidChange(text);
}

void QMDubbingSearchBarController::dubbingSearchBarCancelButtonClicked(QMDubbingSearchBar&) {
    if (auto target = searchDelegate.lock()) target->dubbingSearchCancleSearch();
}

void QMDubbingSearchBarController::dubbingSearchBarSearchButtonClicked(QMDubbingSearchBar& bar) {
    std::string keyword = bar.searchBarText();
    keyword.erase(std::remove(keyword.begin(), keyword.end(), ' '), keyword.end());
    if (keyword.empty()) {
        showHUDErrorMessage("搜索关键字不能为空!");
        return;
    }
    saveSearchKeyWord(keyword);
    if (auto target = searchDelegate.lock()) target->dubbingSearchDidClickSearch(keyword);
}

void QMDubbingSearchBarController::dubbingSearchBarClearButtonClicked(QMDubbingSearchBar&) {
    if (auto result = resultView()) result->setHidden(true);
    showRecordsTableView();
}

// --- history list ---

NSInteger QMDubbingSearchBarController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(std::min(searchRecords.size(), kShownRecords));
}

std::shared_ptr<UITableViewCell> QMDubbingSearchBarController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kDubbingSearchRecordCell, ip);
    auto label = std::dynamic_pointer_cast<UILabel>(cell->contentView()->viewWithTag(kDubbingSearchRecordLabelTag));
    if (!label) {
        const CGFloat w = tv.bounds().size.width;
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        auto icon = std::make_shared<UIImageView>(CGRect{15, 14.5, 15, 15});
        icon->setImage(UIImage::imageNamed("search_icon"));
        icon->contentMode = UIViewContentMode::ScaleToFill;
        cell->contentView()->addSubview(icon);
        label = std::make_shared<UILabel>(CGRect{45, 7, w - 45, 30});
        label->tag = kDubbingSearchRecordLabelTag;
        label->setTextColor(styleSheet->color_3);
        label->setFont(styleSheet->fontOfH2);
        cell->contentView()->addSubview(label);
        auto line = std::make_shared<UIView>(CGRect{45, 43.5, w - 60, 0.5});
        line->setBackgroundColor(styleSheet->color_7);
        cell->contentView()->addSubview(line);
    }
    const auto index = static_cast<std::size_t>(ip.row);
    label->setText(index < searchRecords.size() ? searchRecords[index] : std::string());
    return cell;
}

std::optional<CGFloat> QMDubbingSearchBarController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

std::optional<CGFloat> QMDubbingSearchBarController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 30; }

std::shared_ptr<UIView> QMDubbingSearchBarController::tableViewViewForHeaderInSection(UITableView& tv, NSInteger) {
    auto header = std::make_shared<UIView>(CGRect{0, 0, tv.bounds().size.width, 30});
    header->setBackgroundColor(styleSheet->color_8);
    auto label = std::make_shared<UILabel>(CGRect{15, 0, tv.bounds().size.width - 30, 30});
    label->setText("历史搜索");
    label->setTextColor(styleSheet->color_5);
    label->setFont(UIFont::boldSystemFontOfSize(styleSheet->fontOfH3->pointSize()));
    header->addSubview(label);
    return header;
}

void QMDubbingSearchBarController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    if (index >= searchRecords.size()) return;
    const std::string keyword = searchRecords[index];
    searchBar->searchTextField->setText(keyword);
    if (auto target = searchDelegate.lock()) target->dubbingSearchDidClickSearch(keyword);
}

void QMDubbingSearchBarController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyboard(); }
