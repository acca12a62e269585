#include "src/search/SearchResultViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/CVCell.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "src/foundation/utils/ScaleAnimation.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchCourseAlbum.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "src/search/api/QMSearchRecords.h"
#include "src/model/QMSearchResultCourse.h"
#include "src/search/QMSearchResultFooterView.h"
#include "src/search/api/QMSearchText.h"
#include "src/search/SearchNoResultView.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/search/api/QMSearchEndpoints.h"


namespace {
constexpr const char* kMatchResultCell = "MatchResultCell";
constexpr const char* kCVCell = "CVCell";
constexpr CGFloat kNoResultHeight = 150;

std::string searchResultTrimmed(const std::string& text) { return NSString_Enhanced::stringToTrimWhiteSpace(text).value_or(""); }

UIColor searchResultTitleColour() { return UIColor::colorWithRed(151 / 255.0, 148 / 255.0, 143 / 255.0, 1); }
}  // namespace

SearchResultViewController::SearchResultViewController() = default;
SearchResultViewController::~SearchResultViewController() = default;

// --- set-up ---

void SearchResultViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    scaleTransition_ = QMScaleTransitionDelegate::create(
        self<SearchResultViewController>(), [](UINavigationControllerOperation operation, const UIViewController& from, const UIViewController& to) {
            return QMScaleTransitionDelegate::isMaterialPage(operation == UINavigationControllerOperation::Push ? to : from);
        });
    auto css = QMStyleSheet::currentStyleSheet();
    auto page = self<SearchResultViewController>();
    service = std::make_shared<QMSearchCourseAlbum>();
    matchAdapter = std::make_shared<QMSearchMatchAdapter>();
    matchResults.clear();
    searchRecords.clear();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle(isAddTask ? std::string("搜索视频") : QMLocalization::stringForKey("homepage_search_vedio_textfield_jump_pagetitle"));

    const CGFloat W = QMUtils::GetScreeWidth();
    searchFieldBackView = std::make_shared<UIImageView>(CGRect{15, 17, W - 30, 30});
    searchFieldBackView->setImage(UIImage::imageNamed("SearchPage_SearchFeildBack.png"));
    searchFieldBackView->userInteractionEnabled = true;
    searchButton = std::make_shared<UIButton>(CGRect{W - 70, -7, 44, 44});
    searchButton->accessibilityIdentifier = "searchResult.searchButton";
    searchButton->setImage(UIImage::imageNamed("SearchPage_SearchButton.png"));
    searchButton->addAction(guarded(this, [](auto& screen) { screen.searchButtonTaped(); }), UIControlEventTouchUpInside);
    searchFieldBackView->addSubview(searchButton);
    view()->addSubview(searchFieldBackView);

    textField = std::make_shared<UITextField>(CGRect{30, 17, W - 60, 30});
    textField->accessibilityIdentifier = "searchResult.textField";
    textField->placeholder =
        isAddTask ? std::string("搜索您感兴趣的视频") : QMLocalization::stringForKey("homepage_search_vedio_textfield_jump_plaeholder");
    textField->textColor = UIColor::grayColor();
    textField->setBackgroundColor(UIColor::clearColor());
    textField->setFont(UIFont::boldSystemFontOfSize(14));
    textField->setTintColor(css->colorOfGreenButtonNormal);
    textField->returnKeyType = UIReturnKeyType::Search;
    textField->delegate = page;
    textField->addAction(guarded(this, [](auto& screen) { screen.textFieldDidChange(); }), UIControlEventEditingChanged);
    view()->addSubview(textField);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    layout->minimumInteritemSpacing = 0.4;
    layout->minimumLineSpacing = 0.8;
    collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    collectionView->accessibilityIdentifier = "searchResult.collectionView";
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->registerClass(kCVCell, [](const std::string&) { return CVCell::create(CGRectZero); });
    collectionView->setClipsToBounds(true);
    collectionView->setDataSourceAndDelegate(page);

    noResultView = SearchNoResultView::create();
    noResultView->accessibilityIdentifier = "searchResult.noResultView";
    noResultView->replyButton->addAction(guarded(this, [](auto& screen) { screen.replyConmmentVideoInfo(); }), UIControlEventTouchUpInside);

    // Every text field's changes, also another screen's while this one is on the stack.
    textChangeObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, guarded(this, [](auto& screen, const NSNotification&) { screen.textFieldDidChangeNotification(); }));

    setupSearchResultTableView();
    if (isAddTask) setUpRightButton();
}

void SearchResultViewController::setupSearchResultTableView() {
    const CGRect b = view()->bounds();
    matchResultBackgroundView = std::make_shared<UIView>(CGRect{0, 54, b.size.width, b.size.height - 54});
    matchResultBackgroundView->accessibilityIdentifier = "searchResult.matchResultBackgroundView";
    matchResultBackgroundView->setBackgroundColor(UIColor::whiteColor());
    tableView = std::make_shared<UITableView>(CGRect{16, 0, b.size.width - 32, b.size.height - 54}, UITableViewStyle::Plain);
    tableView->accessibilityIdentifier = "searchResult.tableView";
    tableView->setBackgroundColor(UIColor::whiteColor());
    tableView->separatorColor = UIColor_Hex::colorWithHexString("e6e6e6");
    tableView->rowHeight = 44;
    tableView->registerClass<UITableViewCell>(kMatchResultCell);
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setDataSourceAndDelegate(self<SearchResultViewController>());
    footerView = QMSearchResultFooterView::create({0, 0, b.size.width, 44});
    footerView->setBackgroundColor(UIColor::whiteColor());
    footerView->clearButton->setBackgroundColor(UIColor::whiteColor());
    footerView->clearButton->setTitle(std::string("清空历史记录"));
    footerView->clearButton->addAction(guarded(this, [](auto& screen) { screen.onClearSearchRecordButton(); }), UIControlEventTouchUpInside);
    matchResultBackgroundView->addSubview(tableView);
    view()->addSubview(matchResultBackgroundView);
}

void SearchResultViewController::setUpRightButton() {
    auto css = QMStyleSheet::currentStyleSheet();
    nextButton = std::make_shared<UIButton>(CGRect{0, 0, 100, 44});
    nextButton->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    nextButton->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    nextButton->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    nextButton->titleLabel()->setFont(css->fontOfH3);
    nextButton->addAction(guarded(this, [](auto& screen) { screen.onNextButton(); }), UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-15), std::make_shared<UIBarButtonItem>(nextButton)});
    updateNextButtonTitle();
}

void SearchResultViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    layoutResultTableView();
    if (appearedOnce_) return;
    appearedOnce_ = true;
    textField->becomeFirstResponder();
    const auto stored = fetchSearchRecords();
    if (!stored.empty()) {
        searchRecords = stored;
        showSearchRecord = true;
        tableView->reloadData();
        updateTableViewFooterView();
    }
}

void SearchResultViewController::layoutResultTableView() {
    const CGRect b = view()->bounds();
    matchResultBackgroundView->setFrame({0, 54, b.size.width, b.size.height - 54});
    tableView->setFrame({16, 0, b.size.width - 32, b.size.height - 54});
}

void SearchResultViewController::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    view()->endEditing(true);
    QMCommonViewController::touchesBegan(touches, event);
}

void SearchResultViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

// --- typing and suggestions ---

void SearchResultViewController::textFieldDidChange() {
    const std::string text = textField->text();
    if (Utf16::length(text) <= kMaxKeywordLength) return;
    showHUDHintWithText("已超过最大支持字数");
    textField->setText(Utf16::substringToIndex(text, kMaxKeywordLength));
}

void SearchResultViewController::textFieldDidChangeNotification() {
    showSearchRecord = false;
    updateTableViewFooterView();
    const std::string word = searchResultTrimmed(textField->text());
    if (!word.empty()) {
        matchWord = word;
        fetchSearchMatchResultsFromDatabaseWithTitle(word);
        tableView->reloadData();
    } else if (!searchRecords.empty()) {
        showSearchRecord = true;
        updateTableViewFooterView();
        tableView->reloadData();
    }
}

void SearchResultViewController::fetchSearchMatchResultsFromDatabaseWithTitle(const std::string& title) {
    auto rows = matchAdapter->fetchDataFromDatabaseForTitle(title, kQMAlbumInfoTable);
    auto courses = matchAdapter->fetchDataFromDatabaseForTitle(title, kQMCourseInfoTable);
    rows.insert(rows.end(), courses.begin(), courses.end());
    matchResults = std::move(rows);
}

void SearchResultViewController::textFieldDidBeginEditing(UITextField&) {
    if (!showSearchRecord) {
        updateTableViewFooterView();
        tableView->reloadData();
    }
    matchResultBackgroundView->setHidden(false);
    view()->bringSubviewToFront(matchResultBackgroundView);
}

void SearchResultViewController::updateTableViewFooterView() {
    if (showSearchRecord && !searchRecords.empty()) tableView->setTableFooterView(footerView);
    else tableView->setTableFooterView(std::make_shared<UIView>());
}

// --- starting a search ---

bool SearchResultViewController::textFieldShouldReturn(UITextField&) {
    const std::string text = searchResultTrimmed(textField->text());
    if (text.empty()) return false;
    matchResultBackgroundView->setHidden(true);
    view()->endEditing(true);
    addSearchWord(text);
    getSearchListByKeyWord(text);
    return true;
}

void SearchResultViewController::searchButtonTaped() {
    view()->endEditing(true);
    getSearchListByKeyWord(textField->text());
}

void SearchResultViewController::startSearchFromList(const std::string& text) {
    textField->setText(text);
    matchResultBackgroundView->setHidden(true);
    view()->endEditing(true);
    getSearchListByKeyWord(text);
    showSearchRecord = false;
}

// --- history ---

std::vector<std::string> SearchResultViewController::fetchSearchRecords() { return QMSearchRecords::fetch(kSearchRecordUserDefaults); }

void SearchResultViewController::addSearchWord(const std::string& text) {
    QMSearchRecords::add(searchRecords, text, kSearchRecordUserDefaults, kSearchRecordLimit);
}

void SearchResultViewController::clearSearchRecords() { QMSearchRecords::clear(searchRecords, kSearchRecordUserDefaults); }

void SearchResultViewController::onClearSearchRecordButton() {
    clearSearchRecords();
    tableView->reloadData();
    updateTableViewFooterView();
}

// --- the list ---

NSInteger SearchResultViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(showSearchRecord ? searchRecords.size() : matchResults.size());
}

std::shared_ptr<UITableViewCell> SearchResultViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kMatchResultCell, ip);
    const auto row = std::size_t(ip.row);
    const auto font = UIFont::systemFontOfSize(13);
    const auto grey = UIColor_Hex::colorWithHexString("828282");
    if (showSearchRecord) {
        cell->textLabel()->setAttributedText(NSAttributedString(row < searchRecords.size() ? searchRecords[row] : std::string(),
                                                                {.font = font, .foregroundColor = grey}));
        return cell;
    }
    const std::string title = row < matchResults.size() ? matchResults[row]->title : std::string();
    NSAttributedString text(title, {.font = font, .foregroundColor = grey});
    if (auto at = QMSearchText::caseInsensitiveLocation(title, matchWord))
        text.addAttributes({.foregroundColor = UIColor_Hex::colorWithHexString("89ca30")},
                           NSRange{static_cast<NSUInteger>(*at), static_cast<NSUInteger>(Utf16::length(matchWord))});
    cell->textLabel()->setAttributedText(text);
    return cell;
}

void SearchResultViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) {
    const auto row = std::size_t(ip.row);
    if (showSearchRecord) {
        if (row < searchRecords.size()) startSearchFromList(searchRecords[row]);
    } else if (row < matchResults.size()) {
        const std::string title = matchResults[row]->title;
        addSearchWord(title);
        startSearchFromList(title);
    }
    table.deselectRowAtIndexPath(ip, true);
}

// --- the search ---

void SearchResultViewController::getSearchListByKeyWord(const std::string& keyword) {
    if (!collectionView->superview()) view()->addSubview(collectionView);
    collectionView->setFrame({0, 58, CGFloat(QMUtils::GetScreeWidth()), view()->bounds().size.height - 63});
    if (collectionView->contentInset().top > 0) {
        collectionView->setContentInset({});
        collectionView->setContentOffset({0, 0});
    }
    startLoadingView();
    service->querySearchCourseAlbumWithData(
        QMSearchEndpoints::CourseAlbumParams{keyword, QMSearchCourseAlbum::kRows},
        guarded(this, [](auto& screen, const QMReply<QMRawData>& answer) {
            screen.stopLoadingView();
            screen.collectionView->reloadData();
            const Json& reply = answer.json();
            if (!reply.is_object()) return;
            if (integerValue(jsonAt(reply, "status")) == 0) {
                StatusHUD::showErrorWithStatus(stringValue(jsonAt(reply, "msg")));
                return;
            }
            const Json& data = jsonAt(reply, "data");
            if (!data.is_array()) {
                // Items of another shape are no list: keep what is shown and say the load failed.
                screen.showHUDError();
                return;
            }
            screen.courseArray.assign(data.begin(), data.end());
            screen.collectionView->reloadData();
            if (screen.courseArray.empty()) screen.thereNoAnySearchResultFun();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopLoadingView();
            screen.showHUDError();
        }));
}

void SearchResultViewController::thereNoAnySearchResultFun() {
    noResultView->removeFromSuperview();
    noResultView->setFrame({0, -kNoResultHeight, CGFloat(QMUtils::GetScreeWidth()), kNoResultHeight});
    collectionView->addSubview(noResultView);
    collectionView->setContentInset({kNoResultHeight, 0, 0, 0});
    // The grid is empty: rest at its top, where the hint lies in the inset.
    collectionView->setContentOffset({0, -kNoResultHeight});
}

void SearchResultViewController::replyConmmentVideoInfo() {
    auto form = QMRouter::to<QMProfileRoutes>()->videoRequestForm(guarded(this, [](auto& screen) { screen.showHUDHintWithText("上传成功"); }));
    if (!form) return;
    form->view()->setBackgroundColor(UIColor::colorWithRed(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    if (auto nav = navigationController()) nav->pushViewController(form, true);
}

std::string SearchResultViewController::displayStringForNumber(long long number) {
    return QMHomeBaseCollectionViewCell::displayStringForNumber(static_cast<long>(number));
}

// --- the grid ---

SearchResultViewController::ResultItem SearchResultViewController::resultItem(const Json& item) {
    ResultItem result;
    const Json& type = jsonAt(item, "type");
    if (type.is_string()) {
        result.typed = true;
        result.type = type.get<std::string>();
        const Json& own = jsonAt(item, result.type);
        if (own.is_object()) result.object = &own;
    } else if (item.is_object()) {
        result.object = &item;
    }
    if (result.object) {
        const Json& title = jsonAt(*result.object, "title");
        result.title = isNull(title) ? stringValue(jsonAt(*result.object, result.type == "album" ? "album_title" : "course_title"))
                                     : stringValue(title);
    }
    return result;
}

QMSearchResultCourse SearchResultViewController::resultCourse(const ResultItem& item) {
    QMSearchResultCourse course;
    if (!item.object) return course;
    course.course_id = longLongValue(jsonAt(*item.object, "id"));
    course.title = item.title;
    course.pic_url = stringValue(jsonAt(*item.object, "pic"));
    return course;
}

NSInteger SearchResultViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(courseArray.size());
}

std::optional<CGSize> SearchResultViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                            const NSIndexPath&) {
    const CGFloat W = QMUtils::GetScreeWidth();
    return CGSize{W * 0.5 - 0.4, W * 0.5 / 1.618};
}

std::shared_ptr<UICollectionViewCell> SearchResultViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CVCell>(cv.dequeueReusableCellWithReuseIdentifier(kCVCell, ip));
    cell->layoutSubviews();
    cell->clearContents();
    // The views label keeps no colour of its own where no count is shown (another type's
    // item, a negative count).
    cell->hotLabel->setBackgroundColor(UIColor::clearColor());
    cell->albumMarkIV->setAlpha(0);
    cell->showSelectedButton(false);
    cell->selectdeButton->setSelected(false);
    cell->selectedTheMovie = nullptr;
    cell->deselectedTheMovie = nullptr;
    cell->doNotselectedTheMovie = nullptr;
    cell->canSelectTheMovie = nullptr;
    const auto index = std::size_t(ip.item());
    if (index < courseArray.size()) fillCell(*cell, courseArray[index]);
    return cell;
}

void SearchResultViewController::fillCell(CVCell& cell, const Json& json) {
    const ResultItem item = resultItem(json);
    if (!item.object || (item.typed && item.type != "album" && item.type != "course")) return;   // another type stays empty
    const bool album = item.type == "album";
    cell.attachData = *item.object;
    cell.albumMarkIV->setAlpha(album ? 1 : 0);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell.coverImageView, stringValue(jsonAt(*item.object, "pic")),
                                                         UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    cell.titleLabel->setText(item.title);
    cell.titleLabel->setFont(album ? UIFont::boldSystemFontOfSize(10)
                                   : item.typed ? UIFont::systemFontOfSize(12.5) : UIFont::boldSystemFontOfSize(12.5));
    cell.titleLabel->setTextAlignment(NSTextAlignment::Left);
    cell.titleLabel->setTextColor(searchResultTitleColour());
    const long long views = longLongValue(jsonAt(*item.object, "views"));
    if (views >= 0) {
        cell.hotLabel->setText(displayStringForNumber(views));
        cell.hotLabel->setTextColor(searchResultTitleColour());
        cell.hotLabel->setFont(UIFont::systemFontOfSize(10));
    }
    if (album || !isAddTask) return;

    // Picking: the select button tells whether the basket holds the course and changes it.
    const QMSearchResultCourse course = resultCourse(item);
    cell.showSelectedButton(true);
    cell.selectdeButton->setSelected(QMSpecialTaskTools::isExistSpecialTask(course, groupID));
    cell.selectedTheMovie = guarded(this, [course](auto& screen) {
        QMSpecialTaskTools::addSpecialTask(course, screen.groupID);
        screen.updateNextButtonTitle();
    });
    cell.deselectedTheMovie = guarded(this, [course](auto& screen) {
        QMSpecialTaskTools::removeSpecialTask(course, screen.groupID);
        screen.updateNextButtonTitle();
    });
    cell.canSelectTheMovie = [] { return QMSpecialTaskTools::lengthWithSpecialTaskArray() < QMSpecialTaskTools::maxAllowMultiSelectCount(); };
    cell.doNotselectedTheMovie = guarded(this, [](auto& screen) {
        const long limit = QMSpecialTaskTools::maxAllowMultiSelectCount();
        screen.showHUDHintWithText(screen.addToDubCompetition ? format("最多只能选择%ld个视频", limit)
                                                              : format("一次任务最多只能选择%ld个课程", limit));
    });
}

void SearchResultViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& grid, const NSIndexPath& ip) {
    const auto index = std::size_t(ip.item());
    if (index >= courseArray.size()) return;
    const ResultItem item = resultItem(courseArray[index]);
    auto nav = navigationController();
    if (!nav) return;
    const Json empty = Json::object();
    const Json& own = item.object ? *item.object : empty;
    if (item.type == "album") {
        QMAlbumOpening opening{.albumId = stringValue(jsonAt(own, "id")), .title = stringValue(jsonAt(own, "title"))};
        if (isAddTask) {
            opening.allowMultiAlbumSelectItem = true;
            opening.groupID = groupID;
        }
        if (auto album = QMRouter::to<QMAlbumsRoutes>()->album(opening)) nav->pushViewController(album, true);
        return;
    }
    if (auto page = QMRouter::to<QMStudioRoutes>()->material(stringValue(jsonAt(own, "id")))) {
        if (scaleTransition_) scaleTransition_->focusOn(grid.cellForItemAtIndexPath(ip));
        nav->pushViewController(page, true);
    }
}

void SearchResultViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (scaleTransition_) scaleTransition_->install();
}

// --- picking ---

void SearchResultViewController::updateNextButtonTitle() {
    if (nextButton) QMSpecialTaskTools::updateNextButton(*nextButton);
}

void SearchResultViewController::onNextButton() {
    auto nav = navigationController();
    if (!nav) return;
    QMRouter::to<QMGroupsRoutes>()->continueTaskFromPicker(*nav, addToDubCompetition, groupID, guarded(this, [](auto& screen, const std::shared_ptr<QMHomeCourseModel>& removed) {
            QMSpecialTaskTools::removeSpecialTask(removed, screen.groupID);
            screen.collectionView->reloadData();
            screen.updateNextButtonTitle();
        }));
}
