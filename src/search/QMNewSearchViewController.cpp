#include "src/search/QMNewSearchViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMUserListService.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/ranks/api/QMLatestDubbingService.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/QMNewSearchAlbumListViewController.h"
#include "src/search/QMNewSearchCells.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMNewSearchService.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/people/api/QMFollowChange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {
constexpr const char* kWordRow = "QMNewSearchTableViewCell";
constexpr const char* kWordHeader = "QMNewSearchSectionHeaderView";
constexpr const char* kFuzzyRow = "QMNewSearchFuzzyTableViewCell";
constexpr const char* kUserRow = "QMNewSearchUserResultTableViewCell";
constexpr const char* kCourseItem = "QMNewSearchResultVideoCollectionViewCell";
constexpr const char* kAlbumItem = "QMNewSearchResultAlbumCollectionViewCell";
constexpr const char* kAlbumFooter = "QMNewSearchVideoResultAlbumCollectionReusableView";
constexpr const char* kEmptyFooter = "QMNewSearchEmptyFooter";
}  // namespace

void QMNewSearchViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    followObservation_ = QMFollowChange::observe(guarded(this, [](auto& screen, const std::string& uid, bool following) {
        if (QMFollowChange::apply(screen.userSearchResult, uid, following) && screen.userResultTableView)
            screen.userResultTableView->reloadData();
    }));
    searchType = 0;
    searchService = std::make_shared<QMNewSearchService>();
    dubbingService = std::make_shared<QMLatestDubbingService>();
    matchAdapter = std::make_shared<QMSearchMatchAdapter>();
    buildViews();
    getAllDataAndRefresh();
}

void QMNewSearchViewController::buildViews() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto page = self<QMNewSearchViewController>();
    auto root = view();
    root->setBackgroundColor(css->color_9);
    const CGFloat w = root->bounds().size.width;

    // The bar under the status bar: the type area, the field and the cancel button.
    searchTextField = std::make_shared<UITextField>(CGRect{15, 27, w - 75, 30});
    markView(*searchTextField, QMNewSearchIds::searchField);
    searchTextField->setBackgroundColor(css->color_8);
    searchTextField->setFont(css->fontOfH3);
    searchTextField->layer().cornerRadius = 4;
    searchTextField->setClipsToBounds(true);
    searchTextField->placeholder = "搜索您感兴趣的视频";
    searchTextField->leftView = std::make_shared<UIView>(CGRect{0, 0, 60, 30});
    searchTextField->leftViewMode = UITextFieldViewMode::Always;
    searchTextField->clearButtonMode = UITextFieldViewMode::Always;
    searchTextField->enablesReturnKeyAutomatically = true;
    searchTextField->delegate = page;
    root->addSubview(searchTextField);
    searchView = std::make_shared<UIView>(CGRect{15, 27, 60, 30});
    markView(*searchView, QMNewSearchIds::typeSwitch);
    searchTypeView = std::make_shared<UIView>(CGRect{0, 0, 60, 30});
    searchView->addSubview(searchTypeView);
    searchTypeLabel = std::make_shared<UILabel>(CGRect{8, 0, 44, 30});
    markView(*searchTypeLabel, QMNewSearchIds::typeLabel);
    searchTypeLabel->setText("视频");
    searchTypeLabel->setFont(css->fontOfH3);
    searchTypeLabel->setTextColor(css->color_4);
    searchTypeView->addSubview(searchTypeLabel);
    searchView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.searchViewTapAction(); })));
    root->addSubview(searchView);
    cancelSearchButton = std::make_shared<UIButton>(CGRect{w - 60, 20, 60, 44});
    cancelSearchButton->setTitle(std::string("取消"));
    cancelSearchButton->setTitleColor(css->color_1);
    cancelSearchButton->titleLabel()->setFont(css->fontOfH2);
    cancelSearchButton->addAction(guarded(this, [](auto& screen) { screen.cancelButtonClickAction(); }), UIControlEventTouchUpInside);
    root->addSubview(cancelSearchButton);
    searchViewSeparatorView = std::make_shared<UIView>();
    searchViewSeparatorView->setBackgroundColor(css->color_7);
    root->addSubview(searchViewSeparatorView);

    // The content layers, the word table underneath.
    auto makeTable = [&](const UIColor& background) {
        auto table = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Plain);
        table->setBackgroundColor(background);
        table->setDataSourceAndDelegate(page);
        root->addSubview(table);
        return table;
    };
    tableView = makeTable(css->color_8);
    markView(*tableView, QMNewSearchIds::history);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kWordRow, [](const std::string& id) { return QMNewSearchTableViewCell::create(id); });
    tableView->registerHeaderFooterClass(kWordHeader, [](const std::string& id) { return QMNewSearchSectionHeaderView::create(id); });
    fuzzySearchTableView = makeTable(css->color_8);
    markView(*fuzzySearchTableView, QMNewSearchIds::suggestions);
    fuzzySearchTableView->rowHeight = 40;
    fuzzySearchTableView->separatorInset = {0, 15, 0, 0};
    fuzzySearchTableView->separatorColor = css->color_7;
    fuzzySearchTableView->registerClass(kFuzzyRow, [](const std::string& id) { return QMNewSearchFuzzyTableViewCell::create(id); });
    fuzzySearchTableView->setHidden(true);
    userResultTableView = makeTable(css->color_8);
    markView(*userResultTableView, QMNewSearchIds::userResults);
    userResultTableView->rowHeight = 60;
    userResultTableView->separatorInset = {0, 70, 0, 0};
    userResultTableView->registerClass(kUserRow, [](const std::string& id) { return QMNewSearchUserResultTableViewCell::create(id); });
    userResultTableView->setHidden(true);
    userFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.searchUserAndDisplayResult(2); }));
    UIScrollView_Refresh::setFooter(userResultTableView, userFooter);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 1;
    searchResultCollectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    markView(*searchResultCollectionView, QMNewSearchIds::results);
    searchResultCollectionView->setBackgroundColor(css->color_8);
    searchResultCollectionView->registerClass(kCourseItem, [](const std::string&) { return QMNewSearchResultVideoCollectionViewCell::create(); });
    searchResultCollectionView->registerClass(kAlbumItem, [](const std::string&) { return QMNewSearchResultAlbumCollectionViewCell::create(); });
    searchResultCollectionView->registerSupplementaryClass(UICollectionElementKindSectionFooter, kAlbumFooter, [](const std::string&) {
        return std::static_pointer_cast<UICollectionReusableView>(QMNewSearchVideoResultAlbumCollectionReusableView::create());
    });
    searchResultCollectionView->registerSupplementaryClass(UICollectionElementKindSectionFooter, kEmptyFooter,
                                                           [](const std::string&) { return std::make_shared<UICollectionReusableView>(); });
    searchResultCollectionView->setDataSourceAndDelegate(page);
    searchResultCollectionView->setHidden(true);
    root->addSubview(searchResultCollectionView);
    courseFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.searchCourseAndDisplayResult(2); }));
    UIScrollView_Refresh::setFooter(searchResultCollectionView, courseFooter);

    // The type drop-down over a transparent layer.
    hideClearView = std::make_shared<UIView>();
    hideClearView->setBackgroundColor(UIColor::clearColor());
    hideClearView->setHidden(true);
    hideClearView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.hideTypeSelectView(); })));
    root->addSubview(hideClearView);
    selectTypeView = std::make_shared<UIView>(CGRect{15, 60, 80, 81});
    markView(*selectTypeView, QMNewSearchIds::typeSheet);
    selectTypeView->setBackgroundColor(UIColor::whiteColor());
    selectTypeView->layer().borderWidth = 0.5;
    selectTypeView->layer().borderColor = css->color_7;
    selectTypeView->layer().shadowColor = css->color_5;
    selectTypeView->layer().shadowOpacity = 0.3;
    selectTypeView->layer().shadowOffset = {0, 5};
    selectTypeView->setHidden(true);
    root->addSubview(selectTypeView);
    auto typeRow = [&](CGFloat y, const char* text, const UIColor& colour, std::shared_ptr<UIView>& row, std::shared_ptr<UILabel>& label) {
        row = std::make_shared<UIView>(CGRect{0, y, 80, 40});
        label = std::make_shared<UILabel>(CGRect{0, 0, 80, 40});
        label->setText(text);
        label->setFont(css->fontOfH3);
        label->setTextColor(colour);
        label->setTextAlignment(NSTextAlignment::Center);
        row->addSubview(label);
        selectTypeView->addSubview(row);
    };
    typeRow(0, "视频", css->color_1, firstTypeView, firstTypeLabel);
    typeRow(40.5, "用户", css->color_6, secondTypeView, secondTypeLabel);
    markView(*firstTypeView, QMNewSearchIds::videoType);
    markView(*secondTypeView, QMNewSearchIds::userType);
    selectTypeSeparator = std::make_shared<UIView>(CGRect{0, 40, 80, 0.5});
    selectTypeSeparator->setBackgroundColor(css->color_7);
    selectTypeView->addSubview(selectTypeSeparator);
    firstTypeView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.firstSelectViewTapAction(); })));
    secondTypeView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.secondSelectViewTapAction(); })));
}

void QMNewSearchViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    searchViewSeparatorView->setFrame({0, 64, b.size.width, 0.5});
    // While the type guide shows, the lists start below its callout, so it covers none of
    // their rows; they move up under the bar again once the guide has gone.
    CGFloat top = 64.5;
    if (guideImageView && guideImageView->superview()) top = std::max(top, CGRectGetMaxY(guideImageView->frame()) + 8);
    const CGRect content{0, top, b.size.width, std::max<CGFloat>(0, b.size.height - top)};
    for (const std::shared_ptr<UIView>& layer : {std::static_pointer_cast<UIView>(tableView), std::static_pointer_cast<UIView>(fuzzySearchTableView),
                                                 std::static_pointer_cast<UIView>(userResultTableView),
                                                 std::static_pointer_cast<UIView>(searchResultCollectionView)})
        layer->setFrame(content);
    hideClearView->setFrame(b);
}

// --- hot words and history ---

void QMNewSearchViewController::getAllDataAndRefresh() {
    requestHotSearch();
    getSearchHistory();
}

void QMNewSearchViewController::requestHotSearch() {
    searchService->getHotSearchWordsWithSuccess(
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                Log::info("%@", reply.msg.value_or(""));
                return;
            }
            std::vector<std::shared_ptr<QMHotSearchModel>> words;
            const Json& list = jsonAt(reply.json(), "list");
            for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
                auto word = std::make_shared<QMHotSearchModel>();
                word->title = stringValue(list[i]);
                words.push_back(word);
            }
            screen.hotSearchArray = std::move(words);
            screen.tableView->reloadData();
        }),
        [](const QMNetReply&) { Log::info("get hot search fail"); });
}

void QMNewSearchViewController::getSearchHistory() {
    searchHistoryArray.clear();
    const Json stored = NSUserDefaults::standardUserDefaults()->arrayForKey(kSearchUserRecordUserDefaults);
    for (std::size_t i = 0; stored.is_array() && i < stored.size(); ++i) {
        auto word = std::make_shared<QMHotSearchModel>();
        word->title = stringValue(stored[i]);
        searchHistoryArray.push_back(word);
    }
    tableView->reloadData();
}

void QMNewSearchViewController::updateSearchHistory(const std::string& text) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json stored = defaults->arrayForKey(kSearchUserRecordUserDefaults);
    if (!stored.is_array()) stored = Json::array();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i].is_string() && stored[i].get<std::string>() == text) {
            stored.erase(stored.begin() + static_cast<long>(i));
            break;
        }
    }
    if (stored.size() > 9) stored.erase(stored.end() - 1);
    stored.insert(stored.begin(), Json(text));
    defaults->setObject(stored, kSearchUserRecordUserDefaults);
    defaults->synchronize();
    getSearchHistory();
}

void QMNewSearchViewController::clearSearchHistory() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kSearchUserRecordUserDefaults);
    defaults->synchronize();
}

// --- suggestions ---

void QMNewSearchViewController::textFieldDidChangeNotification() {
    if (searchType == 1) return;
    const auto trimmed = NSString_Enhanced::stringToTrimWhiteSpace(searchTextField->text());
    if (!trimmed || trimmed->empty()) {
        fuzzySearchTableView->setHidden(true);
        return;
    }
    getFuzzySearchWithKeyWordAndRefresh(*trimmed);
}

void QMNewSearchViewController::getFuzzySearchWithKeyWordAndRefresh(const std::string& keyword) {
    auto rows = matchAdapter->fetchDataFromDatabaseForTitle(keyword, kQMAlbumInfoTable);
    auto courses = matchAdapter->fetchDataFromDatabaseForTitle(keyword, kQMCourseInfoTable);
    rows.insert(rows.end(), courses.begin(), courses.end());
    if (rows.empty()) return;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j]->matchLocation < rows[i]->matchLocation) std::swap(rows[i], rows[j]);
    fuzzySearchResult = std::move(rows);
    fuzzySearchTableView->setHidden(false);
    fuzzySearchTableView->reloadData();
    view()->bringSubviewToFront(fuzzySearchTableView);
    bringGuideToFront();
}

void QMNewSearchViewController::bringGuideToFront() {
    if (guideImageView && guideImageView->superview()) view()->bringSubviewToFront(guideImageView);
}

// --- searches ---

void QMNewSearchViewController::searchCourseAndDisplayResult(long loadKind) {
    const std::string text = searchTextField->text();
    updateSearchHistory(text);
    const long start = loadKind == 2 ? static_cast<long>(courseResultArray.size()) : 0;
    searchService->getVideoSearchResultWithKeyword(
        text, start, kVideoRows,
        guarded(this, [loadKind](auto& screen, const QMReply<QMNewSearchVideoResultModel>& reply) {
            screen.stopLoadingView();
            if (screen.courseFooter->isRefreshing()) screen.courseFooter->endRefreshing();
            if (!reply.ok()) {
                Log::info("%@", reply.msg.value_or(""));
                return;
            }
            auto result = reply.model;
            const auto albums = result ? result->albumArray : decltype(result->albumArray){};
            const auto courses = result ? result->courseArray : decltype(result->courseArray){};
            if (loadKind != 2) {
                if (albums.empty() && courses.empty()) {
                    screen.courseFooter->setTitle("没有找到相关内容", RefreshFooterState::NoMoreData);
                    screen.courseFooter->endRefreshingWithNoMoreData();
                    screen.albumResultArray.clear();
                    screen.courseResultArray.clear();
                } else {
                    screen.courseFooter->resetNoMoreData();
                    if (courses.size() < static_cast<std::size_t>(kVideoRows)) {
                        screen.courseFooter->setTitle("已经全部加载完毕", RefreshFooterState::NoMoreData);
                        screen.courseFooter->endRefreshingWithNoMoreData();
                    }
                    screen.albumResultArray = albums;
                    screen.courseResultArray = courses;
                }
                screen.searchResultCollectionView->reloadData();
            } else if (courses.empty()) {
                screen.courseFooter->endRefreshingWithNoMoreData();
            } else {
                screen.courseResultArray.insert(screen.courseResultArray.end(), courses.begin(), courses.end());
                screen.searchResultCollectionView->reloadData();
            }
            screen.searchResultCollectionView->setHidden(false);
            screen.view()->bringSubviewToFront(screen.searchResultCollectionView);
            screen.userResultTableView->setHidden(true);
            screen.fuzzySearchTableView->setHidden(true);
            screen.bringGuideToFront();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopLoadingView();
            if (screen.courseFooter->isRefreshing()) screen.courseFooter->endRefreshing();
            Log::info("get course result fail");
        }));
}

void QMNewSearchViewController::searchUserAndDisplayResult(long loadKind) {
    const std::string text = searchTextField->text();
    updateSearchHistory(text);
    const std::string start = loadKind == 2 ? std::to_string(userSearchResult.size()) : "0";
    QMUserListService::querySearchUsersWithKeyWord(
        text, start, std::to_string(kUserRows),
        guarded(this, [loadKind](auto& screen, const QMReply<QMList<QMULUserModel>>& reply) {
            screen.stopLoadingView();
            if (screen.userFooter->isRefreshing()) screen.userFooter->endRefreshing();
            if (!reply.ok()) {
                Log::info("%@", reply.msg.value_or(""));
                return;
            }
            const auto users = reply.rows();
            if (loadKind != 2) {
                if (!users.empty()) {
                    screen.userFooter->resetNoMoreData();
                    if (users.size() < static_cast<std::size_t>(kUserRows)) {
                        screen.userFooter->setTitle("已经全部加载完毕", RefreshFooterState::NoMoreData);
                        screen.userFooter->endRefreshingWithNoMoreData();
                    }
                } else {
                    screen.userFooter->setTitle("没有找到相关用户", RefreshFooterState::NoMoreData);
                    screen.userFooter->endRefreshingWithNoMoreData();
                }
                screen.userSearchResult = users;
                screen.userResultTableView->reloadData();
            } else {
                if (!users.empty()) {
                    screen.userSearchResult.insert(screen.userSearchResult.end(), users.begin(), users.end());
                    screen.userResultTableView->reloadData();
                }
                if (users.size() < static_cast<std::size_t>(kUserRows)) screen.userFooter->endRefreshingWithNoMoreData();
            }
            screen.userResultTableView->setHidden(false);
            screen.view()->bringSubviewToFront(screen.userResultTableView);
            screen.searchResultCollectionView->setHidden(true);
            screen.bringGuideToFront();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopLoadingView();
            if (screen.userFooter->isRefreshing()) screen.userFooter->endRefreshing();
            Log::info("get user result fail");
        }));
}

void QMNewSearchViewController::concernUserWithUserID(const std::string& userID, bool concern) {
    dubbingService->concernUserWithUserID(
        userID, concern,
        guarded(this, [userID, concern](auto& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            const long long id = longLongValue(userID);
            for (auto& user : screen.userSearchResult)
                if (user->ulUid == id) user->setUlIsFollowing(concern ? 1 : 0);
            screen.userResultTableView->reloadData();
        }),
        nullptr);
}

void QMNewSearchViewController::startNewSearch() {
    startLoadingView();
    if (searchType == 0) searchCourseAndDisplayResult(1);
    else searchUserAndDisplayResult(1);
}

// --- type choice and guide ---

void QMNewSearchViewController::searchViewTapAction() {
    view()->endEditing(true);
    showTypeSelectView();
}

void QMNewSearchViewController::showTypeSelectView() {
    selectTypeView->setHidden(false);
    hideClearView->setHidden(false);
    view()->bringSubviewToFront(hideClearView);
    view()->bringSubviewToFront(selectTypeView);
    if (guideView && guideView->superview()) view()->bringSubviewToFront(guideView);
    bringGuideToFront();
}

void QMNewSearchViewController::hideTypeSelectView() {
    selectTypeView->setHidden(true);
    hideClearView->setHidden(true);
}

void QMNewSearchViewController::firstSelectViewTapAction() {
    auto css = QMStyleSheet::currentStyleSheet();
    const bool changed = searchType != 0;
    MobClick::event("search_video");
    searchTypeLabel->setText("视频");
    firstTypeLabel->setTextColor(css->color_1);
    secondTypeLabel->setTextColor(css->color_6);
    searchType = 0;
    hideTypeSelectView();
    didChangeSearchType(0);
    if (changed) showResultsOfTheChosenType();
}

void QMNewSearchViewController::secondSelectViewTapAction() {
    auto css = QMStyleSheet::currentStyleSheet();
    const bool changed = searchType != 1;
    MobClick::event("search_user");
    searchTypeLabel->setText("用户");
    firstTypeLabel->setTextColor(css->color_6);
    secondTypeLabel->setTextColor(css->color_1);
    searchType = 1;
    hideTypeSelectView();
    didChangeSearchType(1);
    if (changed) showResultsOfTheChosenType();
}

void QMNewSearchViewController::showResultsOfTheChosenType() {
    // The other type's results would stand under the new type's name: they go, and the words
    // already typed are searched again as the chosen type.
    userResultTableView->setHidden(true);
    searchResultCollectionView->setHidden(true);
    std::string words = searchTextField->text();
    std::erase_if(words, [](unsigned char c) { return std::isspace(c); });
    if (!words.empty()) startNewSearch();
}

void QMNewSearchViewController::didChangeSearchType(unsigned long type) {
    searchTextField->placeholder = type == 0 ? "搜索您感兴趣的视频" : "搜索用户昵称/Tovimo号";
    searchTextField->setNeedsDisplay();
}

void QMNewSearchViewController::showSearchGuideView() {
    if (guideView) guideView->removeFromSuperview();
    if (guideImageView) guideImageView->removeFromSuperview();
    auto css = QMStyleSheet::currentStyleSheet();
    guideView = std::make_shared<UIView>(CGRect{20, 26, 36, 28});
    guideView->setBackgroundColor(UIColor::clearColor());
    guideView->setClipsToBounds(true);
    guideView->layer().borderWidth = 1;
    guideView->layer().borderColor = UIColor_Hex::colorWithHexString("#95E194");
    auto inner = std::make_shared<UIView>(CGRect{2, 2, 32, 24});
    inner->setBackgroundColor(UIColor::clearColor());
    inner->layer().borderWidth = 1;
    inner->layer().borderColor = css->color_1;
    guideView->addSubview(inner);
    guideImageView = std::make_shared<UIImageView>(CGRect{15, 60, 179, 76});
    guideImageView->setImage(UIImage::imageNamed("prompt_img_search"));
    guideImageView->userInteractionEnabled = true;
    for (const std::shared_ptr<UIView>& v : {guideView, std::static_pointer_cast<UIView>(guideImageView)}) {
        v->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.onTapGuideView(); })));
        view()->addSubview(v);
    }
    view()->bringSubviewToFront(guideImageView);
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void QMNewSearchViewController::onTapGuideView() {
    if (!guideView || !guideView->superview()) return;
    searchViewTapAction();
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, kFirstInstallSearchVideoUserExchange);
    defaults->synchronize();
    guideView->removeFromSuperview();
    guideImageView->removeFromSuperview();
    view()->setNeedsLayout();
}

// --- appearance ---

void QMNewSearchViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    textChangeObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, guarded(this, [](auto& screen, const NSNotification&) { screen.textFieldDidChangeNotification(); }));
    setNavigationBarHiddenWhileShown(true);
    if (!notFirstTime) {
        searchTextField->becomeFirstResponder();
        notFirstTime = true;
    }
    if (auto selected = userResultTableView->indexPathForSelectedRow()) userResultTableView->deselectRowAtIndexPath(*selected, true);
}

void QMNewSearchViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstallSearchVideoUserExchange)) showSearchGuideView();
}

void QMNewSearchViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    textChangeObservation_.reset();
}

void QMNewSearchViewController::cancelButtonClickAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
}

// --- text field ---

bool QMNewSearchViewController::textFieldShouldReturn(UITextField&) {
    view()->endEditing(true);
    startNewSearch();
    return true;
}

bool QMNewSearchViewController::textFieldShouldClear(UITextField&) {
    fuzzySearchTableView->setHidden(true);
    userResultTableView->setHidden(true);
    searchResultCollectionView->setHidden(true);
    return true;
}

void QMNewSearchViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

// --- tables ---

NSInteger QMNewSearchViewController::numberOfSectionsInTableView(UITableView& table) {
    if (&table == tableView.get()) return searchHistoryArray.empty() ? 1 : 2;
    return 1;
}

NSInteger QMNewSearchViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    if (&table == tableView.get()) return 1;
    if (&table == fuzzySearchTableView.get()) return static_cast<NSInteger>(fuzzySearchResult.size());
    return static_cast<NSInteger>(userSearchResult.size());
}

std::shared_ptr<UITableViewCell> QMNewSearchViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    const auto row = static_cast<std::size_t>(ip.row);
    if (&table == tableView.get()) {
        auto cell = std::dynamic_pointer_cast<QMNewSearchTableViewCell>(table.dequeueReusableCellWithIdentifier(kWordRow, ip));
        const bool hot = ip.section == 0;
        cell->updateCellWithDataArray(hot ? hotSearchArray : searchHistoryArray, hot);
        cell->selectSearchBlock = guarded(this, [](auto& screen, const std::shared_ptr<QMHotSearchModel>& word, long index) {
            MobClick::event("search_hot search", {{"click", "search_hot_search_" + std::to_string(index)}});
            screen.view()->endEditing(true);
            screen.searchTextField->setText(word->title);
            screen.startNewSearch();
        });
        return cell;
    }
    if (&table == fuzzySearchTableView.get()) {
        auto cell = std::dynamic_pointer_cast<QMNewSearchFuzzyTableViewCell>(table.dequeueReusableCellWithIdentifier(kFuzzyRow, ip));
        if (row < fuzzySearchResult.size()) cell->updateCellWithResult(fuzzySearchResult[row]->title, searchTextField->text());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMNewSearchUserResultTableViewCell>(table.dequeueReusableCellWithIdentifier(kUserRow, ip));
    if (row < userSearchResult.size()) {
        auto user = userSearchResult[row];
        cell->updateCellWithUserModel(user);
        cell->concernBlock = guarded(this, [user](auto& screen, bool concern) {
            if (!QMLoginManager::sharedManager().hasLogin()) {
                QMLoginManager::sharedManager().showLoginViewSinceController(screen.template self<QMNewSearchViewController>());
                return;
            }
            if (concern) screen.concernUserWithUserID(std::to_string(user->ulUid), true);
        });
    }
    return cell;
}

std::optional<CGFloat> QMNewSearchViewController::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    if (&table != tableView.get()) return std::nullopt;
    if (ip.section == 0) return 200;
    return std::ceil(static_cast<double>(searchHistoryArray.size()) / 2) * 39 + 5;
}

std::optional<CGFloat> QMNewSearchViewController::tableViewHeightForHeaderInSection(UITableView& table, NSInteger) {
    return &table == tableView.get() ? 40 : 0;
}

std::optional<CGFloat> QMNewSearchViewController::tableViewHeightForFooterInSection(UITableView& table, NSInteger) {
    return &table == tableView.get() ? 10 : 0.1;
}

std::shared_ptr<UIView> QMNewSearchViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (&table != tableView.get()) return nullptr;
    auto header = std::dynamic_pointer_cast<QMNewSearchSectionHeaderView>(table.dequeueReusableHeaderFooterViewWithIdentifier(kWordHeader));
    if (section == 0) {
        header->setSectionTitle("热门搜索", false);
        header->buttonBlock = nullptr;
    } else {
        header->setSectionTitle("搜索历史", true);
        header->buttonBlock = guarded(this, [](auto& screen) {
            screen.clearSearchHistory();
            screen.getSearchHistory();
        });
    }
    return header;
}

std::shared_ptr<UIView> QMNewSearchViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger) {
    if (&table != tableView.get()) return nullptr;
    auto footer = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, 10});
    auto inner = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, 10});
    inner->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_9);
    footer->addSubview(inner);
    return footer;
}

void QMNewSearchViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    const auto row = static_cast<std::size_t>(ip.row);
    if (&table == fuzzySearchTableView.get() && row < fuzzySearchResult.size()) {
        view()->endEditing(true);
        searchTextField->setText(fuzzySearchResult[row]->title);
        startLoadingView();
        searchCourseAndDisplayResult(1);
    } else if (&table == userResultTableView.get() && row < userSearchResult.size()) {
        auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(std::to_string(userSearchResult[row]->ulUid));
        if (person && navigationController()) navigationController()->pushViewController(person, true);
    }
}

// --- result grid ---

NSInteger QMNewSearchViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (section == 0) return static_cast<NSInteger>(std::min<std::size_t>(2, albumResultArray.size()));
    return static_cast<NSInteger>(courseResultArray.size());
}

std::shared_ptr<UICollectionViewCell> QMNewSearchViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                    const NSIndexPath& ip) {
    const auto item = static_cast<std::size_t>(ip.item());
    if (ip.section == 0) {
        auto cell = std::dynamic_pointer_cast<QMNewSearchResultAlbumCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kAlbumItem, ip));
        if (item < albumResultArray.size()) cell->updateCellWithAlbumModel(albumResultArray[item]);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMNewSearchResultVideoCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kCourseItem, ip));
    if (item < courseResultArray.size()) cell->updateCellWithCourseModel(courseResultArray[item]);
    return cell;
}

std::shared_ptr<UICollectionReusableView> QMNewSearchViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& cv, const std::string& kind, const NSIndexPath& ip) {
    if (ip.section == 0 && albumResultArray.size() > 2) {
        auto footer = std::dynamic_pointer_cast<QMNewSearchVideoResultAlbumCollectionReusableView>(
            cv.dequeueReusableSupplementaryViewOfKind(kind, kAlbumFooter, ip));
        footer->clickBlock = guarded(this, [](auto& screen) {
            auto list = std::make_shared<QMNewSearchAlbumListViewController>();
            list->keyword = screen.searchTextField->text();
            if (auto nav = screen.navigationController()) nav->pushViewController(list, true);
        });
        return footer;
    }
    return cv.dequeueReusableSupplementaryViewOfKind(kind, kEmptyFooter, ip);
}

std::optional<CGSize> QMNewSearchViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout&,
                                                                                           const NSIndexPath& ip) {
    const CGFloat W = cv.bounds().size.width, w = (W - 3) / 2;
    if (ip.section == 0) return CGSize{W, w * 34 / 64 + 20};
    return CGSize{w, w * 34 / 64 + 50};
}

std::optional<UIEdgeInsets> QMNewSearchViewController::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                                                  NSInteger section) {
    return section == 1 ? UIEdgeInsets{15, 0, 0, 0} : UIEdgeInsets{};
}

std::optional<CGSize> QMNewSearchViewController::collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& cv,
                                                                                                    UICollectionViewLayout&,
                                                                                                    NSInteger section) {
    if (section == 0 && albumResultArray.size() > 2) return CGSize{cv.bounds().size.width, 45};
    return CGSize{0, 0};
}

void QMNewSearchViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    const auto item = static_cast<std::size_t>(ip.item());
    auto nav = navigationController();
    if (ip.section == 1 && item < courseResultArray.size()) {
        auto page = QMRouter::to<QMStudioRoutes>()->material(courseResultArray[item]->identifier);
        if (nav && page) nav->pushViewController(page, true);
    } else if (ip.section == 0 && item < albumResultArray.size()) {
        auto album = QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = albumResultArray[item]->identifier, .title = albumResultArray[item]->title});
        if (nav && album) nav->pushViewController(album, true);
    }
    cv.deselectItemAtIndexPath(ip, true);
}
