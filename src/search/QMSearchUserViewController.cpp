#include "src/search/QMSearchUserViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/utils/ScaleAnimation.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/api/QMSearchRecords.h"
#include "src/search/QMSearchResultFooterView.h"
#include "src/search/SearchUserViewController.h"

#include <algorithm>

namespace {
constexpr const char* kSearchUserRecordCell = "MatchResultCell";

}  // namespace

QMSearchUserViewController::QMSearchUserViewController() = default;
QMSearchUserViewController::~QMSearchUserViewController() = default;

std::vector<std::string> QMSearchUserViewController::fetchSearchRecords() {
    return QMSearchRecords::fetch(kSearchUserRecordUserDefaults);
}

void QMSearchUserViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    scaleTransition_ = QMScaleTransitionDelegate::create(self<QMSearchUserViewController>(), nullptr);
    searchRecords = fetchSearchRecords();
    showSearchRecord = !searchRecords.empty();
    view()->setBackgroundColor(UIColor::whiteColor());
    segmentControl_ = makeSearchSegmentControl(self<QMSearchUserViewController>());
    navigationItem()->setTitleView(segmentControl_);
    auto back = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    back->setImage(UIImage::imageNamed("common_back_gray"));
    back->addAction(guarded(this, [](auto& screen) { screen.backButton(); }), UIControlEventTouchUpInside);
    setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(back));

    const CGRect b = view()->bounds();
    auto fieldBack = std::make_shared<UIImageView>(CGRect{15, 15, b.size.width - 30, 30});
    fieldBack->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    fieldBack->userInteractionEnabled = true;
    auto searchButton = std::make_shared<UIButton>(CGRect{b.size.width - 80, -7, 44, 44});
    searchButton->setImage(UIImage::imageNamed("SearchPage_SearchButton.png"));
    searchButton->addAction(guarded(this, [](auto& screen) { screen.searchButtonTaped(); }), UIControlEventTouchUpInside);
    fieldBack->addSubview(searchButton);
    view()->addSubview(fieldBack);
    textField = std::make_shared<UITextField>(CGRect{25, 15, b.size.width - 70, 30});
    markView(*textField, QMSearchUserIds::searchField);
    textField->placeholder = QMLocalization::stringForKey("homepage_search_user_TFplaceholder");
    textField->textColor = UIColor::grayColor();
    textField->setBackgroundColor(UIColor::clearColor());
    textField->setFont(UIFont::boldSystemFontOfSize(14));
    textField->returnKeyType = UIReturnKeyType::Search;
    textField->delegate = self<QMSearchUserViewController>();
    view()->addSubview(textField);
    textField->becomeFirstResponder();

    const auto own = QMLoginUser::userID();
    userListController = QMRouter::to<QMPeopleRoutes>()->userSearchList(own.value_or(""));
    if (const auto list = userListController ? userListController->screen() : nullptr) {
        addChildViewController(list);
        list->view()->setFrame({0, 50, b.size.width, b.size.height - 50});
        list->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // the rest of the view below the field
        view()->insertSubview(list->view(), 0);
        list->didMoveToParentViewController(self<QMSearchUserViewController>());
    }

    matchResultBackgroundView = std::make_shared<UIView>(CGRect{0, 60, b.size.width, b.size.height - 60});
    markView(*matchResultBackgroundView, QMSearchUserIds::history);
    matchResultBackgroundView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    matchResultBackgroundView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(matchResultBackgroundView);
    searchRecordsTableView = std::make_shared<UITableView>(CGRect{16, 0, b.size.width - 32, b.size.height - 60}, UITableViewStyle::Plain);
    markView(*searchRecordsTableView, QMSearchUserIds::historyList);
    searchRecordsTableView->separatorColor = UIColor_Hex::colorWithHexString("e6e6e6");
    searchRecordsTableView->rowHeight = 44;
    searchRecordsTableView->registerClass<UITableViewCell>(kSearchUserRecordCell);
    searchRecordsTableView->keyboardDismissMode = UIScrollViewKeyboardDismissMode::Interactive;
    searchRecordsTableView->setTableFooterView(std::make_shared<UIView>());
    searchRecordsTableView->setDataSourceAndDelegate(self<QMSearchUserViewController>());
    matchResultBackgroundView->addSubview(searchRecordsTableView);
    clearFooterView = QMSearchResultFooterView::create({0, 0, b.size.width, 44});
    clearFooterView->clearButton->setBackgroundColor(UIColor::whiteColor());
    clearFooterView->clearButton->setTitle(std::string("清空历史记录"));
    clearFooterView->clearButton->addAction(guarded(this, [](auto& screen) { screen.clearSearchRecords(); }), UIControlEventTouchUpInside);
    matchResultBackgroundView->setHidden(!showSearchRecord);
    updateTableViewFooterView();
}

void QMSearchUserViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (scaleTransition_) scaleTransition_->install();
    segmentControl_->setSelectedSegmentIndex(1);
    textChangeObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, guarded(this, [](auto& screen, const NSNotification&) { screen.textFieldDidChangeNotification(); }));
    if (!appearedOnce) {
        appearedOnce = true;
        if (showSearchRecord) {
            layoutResultTableView();
            if (!searchRecords.empty()) {
                matchResultBackgroundView->setHidden(false);
                updateTableViewFooterView();
                searchRecordsTableView->reloadData();
            }
        }
    }
}

void QMSearchUserViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    textChangeObservation_ = NSNotificationToken();
}

void QMSearchUserViewController::layoutResultTableView() {
    const CGRect b = view()->bounds();
    matchResultBackgroundView->setFrame({0, 60, b.size.width, b.size.height - 60});
    searchRecordsTableView->setFrame({16, 0, b.size.width - 32, b.size.height - 60});
}

void QMSearchUserViewController::updateTableViewFooterView() {
    if (showSearchRecord && !searchRecords.empty()) searchRecordsTableView->setTableFooterView(clearFooterView);
    else searchRecordsTableView->setTableFooterView(std::make_shared<UIView>());
}

void QMSearchUserViewController::addSearchWord(const std::string& keyword) {
    QMSearchRecords::add(searchRecords, keyword, kSearchUserRecordUserDefaults, kStoredRecords);
}

void QMSearchUserViewController::clearSearchRecords() {
    QMSearchRecords::clear(searchRecords, kSearchUserRecordUserDefaults);
    searchRecordsTableView->reloadData();
    updateTableViewFooterView();
}

bool QMSearchUserViewController::search() {
    MobClick::event("home_search_user", {{"click", "search"}});
    const std::string keyword = NSString_Enhanced::stringToTrimWhiteSpace(textField->text()).value_or("");
    if (keyword.empty()) return false;
    textField->endEditing(true);
    showSearchRecord = false;
    matchResultBackgroundView->setHidden(true);
    addSearchWord(keyword);
    if (userListController) userListController->search(keyword);
    return true;
}

void QMSearchUserViewController::searchButtonTaped() { search(); }

bool QMSearchUserViewController::textFieldShouldReturn(UITextField&) { return search(); }

void QMSearchUserViewController::textFieldDidChangeNotification() {
    showSearchRecord = false;
    if (NSString_Enhanced::stringToTrimWhiteSpace(textField->text()).value_or("").empty() && !searchRecords.empty()) {
        if (userListController) userListController->clear();
        matchResultBackgroundView->setHidden(false);
        showSearchRecord = true;
        updateTableViewFooterView();
        searchRecordsTableView->reloadData();
    }
}

void QMSearchUserViewController::backButton() {
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

NSInteger QMSearchUserViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(std::min(searchRecords.size(), kShownRecords));
}

std::shared_ptr<UITableViewCell> QMSearchUserViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kSearchUserRecordCell, ip);
    const auto index = static_cast<std::size_t>(ip.row);
    cell->textLabel()->setText(index < searchRecords.size() ? searchRecords[index] : std::string());
    cell->textLabel()->setFont(UIFont::systemFontOfSize(13));
    cell->textLabel()->setTextColor(UIColor_Hex::colorWithHexString("828282"));
    return cell;
}

void QMSearchUserViewController::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    tv.deselectRowAtIndexPath(ip, true);
    const auto index = static_cast<std::size_t>(ip.row);
    if (index >= searchRecords.size()) return;
    const std::string keyword = searchRecords[index];
    showSearchRecord = false;
    textField->setText(keyword);
    matchResultBackgroundView->setHidden(true);
    textField->endEditing(true);
    if (userListController) userListController->search(keyword);
}
