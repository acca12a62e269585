#include "src/albums/NewMoreCourseViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/Archiver.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/albums/PelmoZoneTopsViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/CVCell.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/utils/ScaleAnimation.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/net/QMEndpoint.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMSearchRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cmath>

namespace {

constexpr const char* kMoreCellId = "cvCell";
constexpr const char* kLatestWorksTitle = "最新配音";

// The filter groups of the list, and the courses and the albums of a category, read from the
// whole replies; the chosen filters go with the request's parameters (withFilters).
constexpr auto moreCategories = QMHomeEndpoints::categories.whole().sending<QMAlbumEndpoints::MoreCategoriesParams>();
constexpr QMEndpoint<QMJsonParams, QMRawData> moreCourses = QMHomeEndpoints::courseList.whole();
constexpr QMEndpoint<QMJsonParams, QMRawData> moreAlbums = QMHomeEndpoints::albumList.whole();

UIColor moreTextColour() { return UIColor::colorWithRed(151 / 255.0, 148 / 255.0, 143 / 255.0, 1); }

long moreIntValue(const std::optional<std::string>& text) { return text ? integerValue(*text) : 0; }

}  // namespace

NewMoreCourseViewController::NewMoreCourseViewController()
    : courseArray_(std::make_unique<Json>(Json::array())), newArr_(std::make_unique<Json>(Json::array())) {}

NewMoreCourseViewController::~NewMoreCourseViewController() = default;

Json& NewMoreCourseViewController::courseArray() { return *courseArray_; }
Json& NewMoreCourseViewController::newArr() { return *newArr_; }

void NewMoreCourseViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    scaleTransition_ = QMScaleTransitionDelegate::create(
        self<NewMoreCourseViewController>(), [](UINavigationControllerOperation operation, const UIViewController& from, const UIViewController& to) {
            return QMScaleTransitionDelegate::isMaterialPage(operation == UINavigationControllerOperation::Push ? to : from);
        });
    initData();
    createUI();
    getListClassify();
    refresh();
}

void NewMoreCourseViewController::initData() {
    view()->setBackgroundColor(UIColor::whiteColor());
    curentRows = kRowsStep;
}

void NewMoreCourseViewController::createUI() {
    const CGFloat W = QMUtils::GetScreeWidth();
    activityIndicator = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    activityIndicator->setCenter({view()->bounds().size.width / 2, view()->bounds().size.height / 2});
    view()->addSubview(activityIndicator);
    activityIndicator->startAnimating();
    std::weak_ptr<UIActivityIndicatorView> spinner = activityIndicator;
    dispatch_main_after(3, [spinner] {
        if (auto s = spinner.lock()) s->stopAnimating();
    });

    flowLayout = std::make_shared<UICollectionViewFlowLayout>();
    flowLayout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    flowLayout->minimumInteritemSpacing = 0.4;
    flowLayout->minimumLineSpacing = 0.8;
    flowLayout->sectionInset = {20, 0, 5, 0};
    const CGFloat w = std::floor(W / 2) - 0.4;
    flowLayout->itemSize = {w, w * 0.5 + 30};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), flowLayout);
    markView(*collectionView, NewMoreCourseIds::grid);
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->alwaysBounceVertical = true;
    collectionView->delaysContentTouches = false;
    collectionView->setClipsToBounds(true);
    collectionView->setContentInset({std::floor(W / 2), 0, 0, 0});
    collectionView->registerClass(kMoreCellId, [](const std::string&) { return CVCell::create({0, 0, 160, 110}); });
    collectionView->setDataSourceAndDelegate(self<NewMoreCourseViewController>());
    view()->insertSubview(collectionView, 0);
}

void NewMoreCourseViewController::refresh() {
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) { list.footerRereshing(); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);
}

void NewMoreCourseViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (scaleTransition_) scaleTransition_->install();
    clickToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kMainMoreListButtonClicked, guarded(this, [](auto& list, const NSNotification& n) { list.listbuttonClick(n.userInfo()); }));
    arrowToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kMainMoreArrowUp, guarded(this, [](auto& list, const NSNotification&) { list.arrowUpBtnTap(); }));
}

void NewMoreCourseViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    clickToken_ = {};
    arrowToken_ = {};
    activityIndicator->stopAnimating();
}

void NewMoreCourseViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    const std::string t = title();
    if (t != "热门视频" && t != "动漫配音" && t != "名人演说" && t != "听歌学习") return;
    auto search = UIButton::buttonWithType(UIButtonType::Custom);
    search->setImage(UIImage::imageNamed("home_btn_search"));
    search->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    search->setFrame({0, 0, 44, 22});
    search->tag = 1001;
    search->addTarget(self<NewMoreCourseViewController>(), &NewMoreCourseViewController::searchbutton, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(search));
}

void NewMoreCourseViewController::searchbutton() {
    auto search = QMRouter::to<QMSearchRoutes>()->courseSearch(QMCourseSearchOpening{});
    if (auto nav = navigationController(); nav && search) nav->pushViewController(search, true);
}

// --- categories and filters ---

void NewMoreCourseViewController::getListClassify() {
    QMAlbumEndpoints::MoreCategoriesParams parameters{.categoryId = category_id};
    if (pelmo_id) parameters.type = "pelmo";
    else if (module && (*module == "album" || *module == "course")) parameters.type = *module;
    moreCategories.send(
        parameters,
        guarded(this, [](auto& list, const QMReply<QMRawData>& reply) {
            const Json& groups = jsonAt(reply.json(), "data");
            if (!reply.ok() || !groups.is_array()) return;
            for (const auto& group : groups) list.newArr().push_back(group);
            const CGRect b = list.view()->bounds();
            list.moreView = MainMoreView::create({0, -160, b.size.width, 160});
            list.moreView->setDataArray(list.newArr());
            list.moreView->moredelegate = list.template self<NewMoreCourseViewController>();
            list.moreView->bounces = false;
            list.moreView->block1 = guarded(&list, [](auto& screen) {
                screen.view2->setHidden(true);
                const CGRect f = screen.moreView->frame();
                screen.moreView->setFrame({0, 0, f.size.width, screen.moreView_height});
            });
            list.moreView->block2 = [] {};
            list.collectionView->addSubview(list.moreView);
            list.createSubview();
            list.moreView->reloadDataView();
            if (!list.titles.empty()) {
                list.view2_l1->setText(list.titles);
                list.view2_l1->setTextAlignment(NSTextAlignment::Center);
                list.view2_l1->setBackgroundColor(UIColor::whiteColor());
                list.layoutSummary(0);
            }
            list.moreView_height = list.moreView->frame().size.height;
            const CGRect f = list.moreView->frame();
            list.moreView->setFrame({f.origin.x, -list.moreView_height, f.size.width, list.moreView_height});
            list.collectionView->setContentInset({list.moreView_height, 0, 0, 0});
            list.collectionView->reloadData();
        }),
        guarded(this, [](auto& list, const QMNetReply&) { list.showHUDError(); }));
}

void NewMoreCourseViewController::createSubview() {
    view2 = std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 40});
    view2->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    view2->setBackgroundColor(UIColor::whiteColor());
    view2->setHidden(true);
    view()->addSubview(view2);
    view2_l1 = std::make_shared<UILabel>(CGRect{0, 8, 300, 21});
    view2_l1->setTextColor(UIColor::lightGrayColor());
    view2_l1->setFont(UIFont::boldSystemFontOfSize(14));
    view2_l1->setBackgroundColor(UIColor::whiteColor());
    view2->addSubview(view2_l1);
    arrowDown = std::make_shared<UIImageView>(CGRect{197, 14, 12, 8});
    arrowDown->setImage(UIImage::imageNamed("MorePage_ArrowDown"));
    arrowDown->setBackgroundColor(UIColor::whiteColor());
    view2->addSubview(arrowDown);
    arrowBtn2 = UIButton::buttonWithType(UIButtonType::Custom);
    arrowBtn2->setFrame(view2->bounds());
    arrowBtn2->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    arrowBtn2->addTarget(self<NewMoreCourseViewController>(), &NewMoreCourseViewController::pullButtonTap, UIControlEventTouchUpInside);
    view2->addSubview(arrowBtn2);
}

std::string NewMoreCourseViewController::filterText(const std::vector<std::string>& flat) {
    std::string text;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        if (!text.empty()) text += "&";
        text += URLEncoding::escapeQueryValue(flat[i]) + "=" + URLEncoding::escapeQueryValue(flat[i + 1]);
    }
    return text;
}

namespace {

// The display name of the value of a group that equals `value` ("" when none does).
std::string nameOfValue(const Json& group, const std::string& value) {
    for (const auto& item : jsonAt(group, "list"))
        if (stringValue(jsonAt(item, "value")) == value) return stringValue(jsonAt(item, "name"));
    return "";
}

std::string trimTrailingDot(std::string text) {
    const std::string dot = " ● ";
    if (text.size() >= dot.size() && text.compare(text.size() - dot.size(), dot.size(), dot) == 0) text.erase(text.size() - dot.size());
    return text;
}

}  // namespace

void NewMoreCourseViewController::getChecked(const Json& groups, const std::vector<std::string>& pamaters) {
    std::string summary;
    for (const auto& group : groups) {
        if (!group.is_object() || isNull(jsonAt(group, "checked"))) continue;
        const std::string name = nameOfValue(group, stringValue(jsonAt(group, "checked")));
        if (!name.empty()) summary += name + " ● ";
    }
    titles = trimTrailingDot(summary);
    labeltitle = titles;
    parameterArray = pamaters;
    paras = filterText(parameterArray);
    requestDatawithStr(*paras);
}

void NewMoreCourseViewController::listbuttonClick(const Json& userInfo) {
    const Json& group = jsonAt(userInfo, "bigDict");
    const Json& value = jsonAt(userInfo, "smallDict");
    const std::string key = stringValue(jsonAt(group, "key"));
    std::vector<std::string> flat = parameterArray;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
        if (flat[i] == key) flat[i + 1] = stringValue(jsonAt(value, "value"));
    std::string summary;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        for (const auto& g : newArr())
            if (stringValue(jsonAt(g, "key")) == flat[i]) {
                summary += nameOfValue(g, flat[i + 1]);
                break;
            }
        summary += " ● ";
    }
    labeltitle = trimTrailingDot(summary);
    if (view2_l1) view2_l1->setText(labeltitle);
    paras = filterText(flat);
    parameterArray = flat;
    requestDatawithStr(*paras);
    layoutSummary(10);
    if (moreView && moreView->arrowBtn && !moreView->arrowBtn->isHidden()) {
        arrowUpBtnTap();
        if (view2) view2->setHidden(true);
        collectionView->setContentOffset({0, -moreView_height});
        collectionView->reloadData();
    }
}

CGRect NewMoreCourseViewController::getRectwithtext(const std::string& text) const {
    NSStringAttributes attributes;
    attributes.font = UIFont::boldSystemFontOfSize(14);
    return NSAttributedString(text, attributes)
        .boundingRectWithSize({viewIfLoaded()->bounds().size.width - 12, 21}, NSStringDrawingUsesLineFragmentOrigin);
}

void NewMoreCourseViewController::layoutSummary(CGFloat arrowGap) {
    if (!view2_l1) return;
    const CGFloat t = getRectwithtext(view2_l1->text()).size.width;
    CGRect label = view2_l1->frame();
    label.origin.x = (view()->bounds().size.width - t - 12) / 2;
    label.size.width = t;
    view2_l1->setFrame(label);
    CGRect arrow = arrowDown->frame();
    arrow.origin.x = label.origin.x + label.size.width + arrowGap;
    arrowDown->setFrame(arrow);
}

// --- choosing the list ---

void NewMoreCourseViewController::requestDatawithStr(const std::string& filters) {
    (void)filters;
    activityIndicator->stopAnimating();
    if (moreIntValue(pelmo_id) > 0) {
        get_course_list_category_id(0, 0, curentRows, paras);
    } else if (module == std::optional<std::string>("course")) {
        get_course_list_category_id(moreIntValue(ids), 0, curentRows, paras);
    } else if (module == std::optional<std::string>("show") || module == std::optional<std::string>("album")) {
        const bool works = *module == "show";
        if (auto data = NSUserDefaults::standardUserDefaults()->dataForKey(works ? "category_id_4" : "category_id_5"))
            if (auto archived = Archiver::unarchiveObjectWithData(*data); archived && archived->json().is_array()) courseArray() = archived->json();
        if (works) get_pelmo_list_course_id(0, 0, curentRows, 1);
        else get_album_list_levelwithstart(0, curentRows, paras);
    }
}

void NewMoreCourseViewController::footerRereshing() {
    curentRows += kRowsStep;
    const std::string t = title();
    if (t == "热门视频") get_course_list_category_id(1, 0, curentRows, paras);
    else if (t == "动漫配音") get_course_list_category_id(2, 0, curentRows, paras);
    else if (t == "听歌学习") get_course_list_category_id(3, 0, curentRows, paras);
    else if (t == kLatestWorksTitle) get_pelmo_list_course_id(0, 0, curentRows, 1);
    else if (t == "名人演说") get_course_list_category_id(5, 0, curentRows, paras);
    else if (t == "专辑课程") get_album_list_levelwithstart(0, curentRows, paras);
    else if (moreIntValue(pelmo_id) > 0) get_course_list_category_id(0, 0, curentRows, paras);
    else refreshFooter->endRefreshing();
}

// The chosen filters go with the request's own parameters, so the request's signature covers
// them; the request layer percent-encodes each key and value, so a value with "&", "=" or a
// blank reaches the server as the same pair.
Json NewMoreCourseViewController::withFilters(Json parameters) const {
    for (std::size_t i = 0; i + 1 < parameterArray.size(); i += 2)
        if (!parameters.contains(parameterArray[i])) parameters[parameterArray[i]] = parameterArray[i + 1];
    return parameters;
}

void NewMoreCourseViewController::get_course_list_category_id(long categoryId, long start, long rows,
                                                              const std::optional<std::string>&) {
    const QMAlbumEndpoints::MoreCoursesParams parameters{categoryId, start, rows, pelmo_id};
    const auto request = ++latestList_;
    QMRequest::send(
        moreCourses, withFilters(QMParams::json(parameters)),
        guarded(this, [request](auto& list, const QMReply<QMRawData>& reply) {
            if (request != list.latestList_) return;
            list.handleListReply(reply.json(), false, false);
        }),
        guarded(this, [request](auto& list, const QMNetReply&) {
            if (request != list.latestList_) return;
            list.refreshFooter->endRefreshing();
            list.activityIndicator->stopAnimating();
            list.loadingView->failed();
        }));
}

void NewMoreCourseViewController::get_pelmo_list_course_id(long courseId, long start, long rows, long rank) {
    const auto request = ++latestList_;
    QMAlbumEndpoints::latestWorks.send(
        QMAlbumEndpoints::LatestWorksParams{courseId, start, rows, rank},
        guarded(this, [request](auto& list, const QMReply<QMRawData>& reply) {
            if (request != list.latestList_) return;
            list.handleListReply(reply.json(), true, false);
        }),
        guarded(this, [request](auto& list, const QMNetReply&) {
            if (request != list.latestList_) return;
            list.refreshFooter->endRefreshing();
            list.loadingView->failed();
            list.showHUDError();
        }));
}

void NewMoreCourseViewController::get_album_list_levelwithstart(long start, long rows, const std::optional<std::string>&) {
    const auto request = ++latestList_;
    QMRequest::send(
        moreAlbums, withFilters(QMPageParams{start, rows}.json()),
        guarded(this, [request](auto& list, const QMReply<QMRawData>& reply) {
            if (request != list.latestList_) return;
            list.handleListReply(reply.json(), false, true);
        }),
        guarded(this, [request](auto& list, const QMNetReply&) {
            if (request != list.latestList_) return;
            list.refreshFooter->endRefreshing();
            list.loadingView->failed();
            list.showHUDError();
        }));
}

void NewMoreCourseViewController::handleListReply(const Json& object, bool works, bool albums) {
    refreshFooter->endRefreshing();
    const bool dictionary = object.is_object();
    const Json& status = dictionary ? jsonAt(object, "status") : Json();
    const Json& data = dictionary ? jsonAt(object, "data") : Json();
    if (!works && !albums) activityIndicator->stopAnimating();
    if (dictionary && !isNull(status) && integerValue(status) == 0) {
        StatusHUD::showErrorWithStatus(format("%@", jsonAt(object, "msg")));
        if (!works && !albums) return;
    }
    if (!data.is_array()) return;
    courseArray() = data;
    const long n = static_cast<long>(data.size()), rows = curentRows;
    if (loadBroughtNothing(n, rows))
        dispatch_main_after(1, [] { StatusHUD::showErrorWithStatus(QMLocalization::stringForKey("loadMore")); });
    // Each load asks for the whole list so far: fewer items than asked for are all there is.
    if (n < rows) refreshFooter->endRefreshingWithNoMoreData();
    else refreshFooter->resetNoMoreData();
    if (works || albums)
        NSUserDefaults::standardUserDefaults()->setData(Archiver::archivedData(data, "NSArray"), works ? "category_id_4" : "category_id_5");
    collectionView->reloadData();
}

// --- folding the panel ---

void NewMoreCourseViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!view2) return;
    if (scrollView.contentOffset().y >= 0) {
        view2->setHidden(false);
        view()->bringSubviewToFront(view2);
    } else {
        view2->setHidden(true);
    }
}

void NewMoreCourseViewController::pullButtonTap() {
    view2->setHidden(true);
    if (moreView && moreView->arrowBtn) moreView->arrowBtn->setHidden(false);
    collectionView->setContentOffset({0, -moreView_height}, true);
}

void NewMoreCourseViewController::arrowUpBtnTap() {
    if (view2) view2->setHidden(false);
    collectionView->setContentOffset({0, 0}, true);
}

// --- the grid ---

NSInteger NewMoreCourseViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return courseArray().is_array() ? static_cast<NSInteger>(courseArray().size()) : 0;
}

std::shared_ptr<UICollectionViewCell> NewMoreCourseViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                       const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CVCell>(cv.dequeueReusableCellWithReuseIdentifier(kMoreCellId, ip));
    if (!cell) return cell;
    cell->showSelectedButton(false);
    cell->setFrame({cell->frame().origin, flowLayout->itemSize});
    cell->layoutSubviews();
    cell->clearContents();
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(courseArray().size())) return cell;
    const Json& raw = courseArray()[static_cast<std::size_t>(ip.item())];
    if (isNull(raw)) return cell;
    cell->cellType = "course";
    const Json& item = raw.is_object() && raw.contains("type") ? jsonAt(raw, stringValue(jsonAt(raw, "type"))) : raw;
    cell->attachData = item;
    if (!item.is_object()) return cell;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell->coverImageView, stringValue(jsonAt(item, "pic")),
                                                         UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    auto views = [&] {
        cell->hotLabel->setText(format("   %@", jsonAt(item, "views")));
        cell->hotLabel->setTextColor(moreTextColour());
        cell->hotLabel->setFont(UIFont::systemFontOfSize(10));
        cell->hotLabel->setBackgroundColor(UIColor::clearColor());
    };
    cell->titleLabel->setTextColor(moreTextColour());
    cell->titleLabel->setFont(UIFont::boldSystemFontOfSize(10));
    cell->titleLabel->setTextAlignment(NSTextAlignment::Left);
    if (item.contains("course_num")) {
        cell->albumMarkIV->setAlpha(1);
        cell->titleLabel->setText(stringValue(jsonAt(item, "album_title")));
        views();
        return cell;
    }
    cell->albumMarkIV->setAlpha(0);
    std::string text = item.contains("title") ? stringValue(jsonAt(item, "title")) : stringValue(jsonAt(item, "course_title"));
    if (title() == kLatestWorksTitle) text = format("%@", jsonAt(item, "nickname"));
    cell->titleLabel->setText(text);
    if (item.contains("views") && integerValue(jsonAt(item, "views")) >= 0) views();
    if (item.contains("supports")) {
        cell->cellType = "show";
        cell->hotLabel->setTextColor(moreTextColour());
        cell->hotLabel->setFont(UIFont::systemFontOfSize(7));
        cell->hotLabel->setText(PelmoZoneTopsViewController::returnShowTime(stringValue(jsonAt(item, "create_time"))));
    }
    return cell;
}

void NewMoreCourseViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CVCell>(cv.cellForItemAtIndexPath(ip));
    auto nav = navigationController();
    if (!cell || !nav || !cell->attachData.is_object()) return;
    const Json& item = cell->attachData;
    if (item.contains("course_num")) {
        auto album = std::make_shared<QMSpecialViewController>();
        album->setAlbum_id(stringValue(jsonAt(item, "id")));
        nav->pushViewController(album, true);
    } else if (title() == kLatestWorksTitle) {
        nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(jsonAt(item, "id")), 0, false), true);
    } else {
        if (auto page = QMRouter::to<QMStudioRoutes>()->material(stringValue(jsonAt(item, "id")))) {
            if (scaleTransition_) scaleTransition_->focusOn(cell);
            nav->pushViewController(page, true);
        }
    }
}
