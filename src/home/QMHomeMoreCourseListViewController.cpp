#include "src/home/QMHomeMoreCourseListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/home/courses/QMCoursePicking.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeMoreCourseService.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kCourseListCellId = "QMHomeAlbumCollectionViewCell";
constexpr CGFloat kCourseListBarHeight = 40;
constexpr CGFloat kCourseListNextHeight = 45;
constexpr long kPageRows = 20;   // courses asked for a page

}  // namespace

void QMHomeMoreCourseListViewController::initControllerWithParameters(const Json& parameters) {
    if (!parameters.is_object()) {
        moreCourseType = QMHomeMoreCourseService::kCourses;
        return;
    }
    moreCourseType = stringValue(jsonAt(parameters, "type")) == "album" ? QMHomeMoreCourseService::kAlbums : QMHomeMoreCourseService::kCourses;
    categoryId = stringValue(jsonAt(parameters, "cateId"));
    setTitle(stringValue(jsonAt(parameters, "title")));
}

Json& QMHomeMoreCourseListViewController::paramsDic() {
    if (!paramsDic_) paramsDic_ = std::make_shared<Json>(Json::object());
    return *paramsDic_;
}

void QMHomeMoreCourseListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    setupNavgationButton();
    queryCategoryData();
    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryListData(false); });
}

void QMHomeMoreCourseListViewController::setupData() {
    taskService = std::make_shared<QMTeamTaskService>();
    paramsDic() = Json{{"category_id", categoryId}, {"rows", std::to_string(kPageRows)}, {"pelmo", "0"}, {"start", "0"}, {"level", currentLevel}};
    items.clear();
    start = 0;
}

void QMHomeMoreCourseListViewController::setupView() {
    const auto style = QMStyleSheet::currentStyleSheet();
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    const CGFloat w = std::floor(static_cast<float>((W - 1) * 0.5f)) - 1;
    layout->itemSize = {w, w * 0.53125 + 45};
    layout->minimumLineSpacing = 1;
    layout->minimumInteritemSpacing = 1;
    layout->sectionInset = {0, 0, 0, 0};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    markView(*collectionView, QMHomeMoreCourseListIds::grid);
    collectionView->alwaysBounceVertical = true;
    collectionView->setBackgroundColor(UIColor::whiteColor());
    QMHomeBaseCollectionViewCell::registerIn<QMHomeAlbumCollectionViewCell>(*collectionView, kCourseListCellId);
    collectionView->setDataSourceAndDelegate(self<QMHomeMoreCourseListViewController>());
    view()->addSubview(collectionView);

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) {
        page.start = 0;
        page.queryListData(true);
    }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryListData(true); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);
    refreshFooter->setHidden(true);

    topContentView = std::make_shared<UIView>();
    topContentView->setBackgroundColor(UIColor::whiteColor());
    auto barTap = std::make_shared<UITapGestureRecognizer>();
    barTap->addTarget(self<QMHomeMoreCourseListViewController>(), [this](const std::shared_ptr<Object>&) { onFilterButtonAction(); });
    topContentView->addGestureRecognizer(barTap);
    view()->addSubview(topContentView);
    categoryLabel = std::make_shared<UILabel>();
    markView(*categoryLabel, QMHomeMoreCourseListIds::categoryLabel);
    categoryLabel->setFont(style->fontOfH3);
    categoryLabel->setTextColor(style->color_1);
    topContentView->addSubview(categoryLabel);
    topSeperatorView = std::make_shared<UIView>();
    topSeperatorView->setBackgroundColor(UIColor::colorWithRed(0xDC / 255.0, 0xDC / 255.0, 0xDC / 255.0, 1));
    topContentView->addSubview(topSeperatorView);

    if (allowMultiSelectItem) {
        nextButton = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*nextButton, QMHomeMoreCourseListIds::nextButton);
        UIButton_QMGreenButton::applyGreenBackgroundColor(nextButton);
        nextButton->layer().cornerRadius = 0;
        nextButton->titleLabel()->setFont(style->fontOfH1);
        nextButton->addTarget(self<QMHomeMoreCourseListViewController>(), &QMHomeMoreCourseListViewController::onNextButton,
                              UIControlEventTouchUpInside);
        view()->addSubview(nextButton);
        updateNextButtonTitle();
    }
}

void QMHomeMoreCourseListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    topContentView->setFrame({0, 0, b.size.width, kCourseListBarHeight});
    topSeperatorView->setFrame({0, kCourseListBarHeight - 0.5, b.size.width, 0.5});
    categoryLabel->setFrame({15, 0, b.size.width - 30, kCourseListBarHeight - 1.5});
    const CGFloat bottom = nextButton ? kCourseListNextHeight : 0;
    if (nextButton) nextButton->setFrame({0, b.size.height - kCourseListNextHeight, b.size.width, kCourseListNextHeight});
    collectionView->setFrame({0, kCourseListBarHeight, b.size.width, b.size.height - kCourseListBarHeight - bottom});
}

void QMHomeMoreCourseListViewController::setupNavgationButton() {
    const auto style = QMStyleSheet::currentStyleSheet();
    filterButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*filterButton, QMHomeMoreCourseListIds::filterButton);
    filterButton->setFrame({0, 0, 60, 44});
    filterButton->setTitle(std::string("筛选"));
    filterButton->setTitleColor(style->colorOfGreenButtonNormal, UIControlStateNormal);
    filterButton->setTitleColor(style->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    filterButton->setTitleColor(style->colorOfGreenButtonDisabled, UIControlStateDisabled);
    filterButton->titleLabel()->setFont(style->fontOfH2);
    filterButton->addTarget(self<QMHomeMoreCourseListViewController>(), &QMHomeMoreCourseListViewController::onFilterButtonAction,
                            UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-15), std::make_shared<UIBarButtonItem>(filterButton)});
}

// --- loading ---

void QMHomeMoreCourseListViewController::queryCategoryData() {
    startProgressHUD();
    QMHomeMoreCourseService::getCourseStyleCourseType(
        moreCourseType, categoryId,
        guarded(this, [](auto& page, const QMReply<QMList<QMSectionCategoryModel>>& reply) {
            if (!reply.ok()) {
                page.stopProgressHUD();
                page.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            std::vector<std::shared_ptr<QMSectionCategoryModel>> kept;
            for (const auto& category : reply.rows()) {
                category->selectedName.reset();
                if (category->categoryValue)
                    for (const auto& option : category->listArray)
                        if (option && option->styleValue == *category->categoryValue) {
                            category->selectedName = option->styleName;
                            break;
                        }
                // Outside the group-task picker the level comes from the opener.
                if (page.groupID.empty() && category->categoryKey == "level") continue;
                kept.push_back(category);
            }
            page.categoryItems = kept;
            page.updateSelectedCategoryText(page.categoryItems);
            page.writeCategoryValues();
            page.queryListData(false);
        }),
        guarded(this, [](auto& page, const QMNetReply&) { page.stopProgressHUD(); }));
}

void QMHomeMoreCourseListViewController::writeCategoryValues() {
    auto& params = paramsDic();
    for (const auto& category : categoryItems) {
        if (!category || category->categoryKey.empty()) continue;
        if (category->categoryValue && !category->categoryValue->empty()) params[category->categoryKey] = *category->categoryValue;
        else params.erase(category->categoryKey);
    }
}

void QMHomeMoreCourseListViewController::queryListData(bool isPullAction) {
    paramsDic()["start"] = start;
    QMHomeMoreCourseService::getListWithParamsDic(
        paramsDic(), moreCourseType,
        guarded(this, [isPullAction](auto& page, const QMReply<QMList<QMHomeCourseModel>>& reply) {
            if (!isPullAction) page.stopProgressHUD();
            page.refreshHeader->endRefreshing();
            page.refreshFooter->endRefreshing();
            if (reply.ok() && reply.list) {
                const auto rows = reply.rows();
                if (!rows.empty()) {
                    page.refreshFooter->setHidden(false);
                    if (!(isPullAction && page.start != 0)) {
                        page.items.clear();
                        page.refreshFooter->resetNoMoreData();
                    }
                    page.start += static_cast<long>(rows.size());
                    page.items.insert(page.items.end(), rows.begin(), rows.end());
                    // A page shorter than the rows asked for was the last one.
                    if (static_cast<long>(rows.size()) < kPageRows) page.refreshFooter->endRefreshingWithNoMoreData();
                    page.collectionView->reloadData();
                    page.loadingView->hide();
                } else if (isPullAction) {
                    page.showHUDHintWithText(reply.msg.value_or(""));
                    page.refreshFooter->endRefreshingWithNoMoreData();
                } else {
                    page.loadingView->emptyWithTitle(std::nullopt, std::nullopt);
                }
                return;
            }
            if (reply.ok()) {
                if (!isPullAction) page.loadingView->emptyWithTitle(std::nullopt, std::nullopt);
                return;
            }
            page.refreshFooter->endRefreshingWithNoMoreData();
            if (!isPullAction) {
                page.items.clear();
                page.collectionView->reloadData();
            }
            page.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [isPullAction](auto& page, const QMNetReply&) {
            page.refreshHeader->endRefreshing();
            page.refreshFooter->endRefreshing();
            if (isPullAction) {
                page.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
            } else {
                page.stopProgressHUD();
                page.loadingView->failed();
            }
        }));
}

std::string QMHomeMoreCourseListViewController::selectedCategoryText(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories) {
    std::string text;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] && categories[i]->selectedName) text += *categories[i]->selectedName;
        if (i + 1 < categories.size()) text += "  •  ";
    }
    return text;
}

void QMHomeMoreCourseListViewController::updateSelectedCategoryText(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories) {
    const std::string text = selectedCategoryText(categories);
    categoryLabel->setText(text);
}

// --- filter ---

void QMHomeMoreCourseListViewController::onFilterButtonAction() {
    sendFilterButtonEvents();
    if (categoryItems.empty()) return;
    filterSheet = std::make_shared<QMHomeMoreFilterViewController>();
    filterSheet->modalTransitionStyle = UIModalTransitionStyle::CrossDissolve;
    filterSheet->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
    if (auto superview = view()->superview()) superview->setBackgroundColor(UIColor::clearColor());
    filterSheet->items = categoryItems;
    filterSheet->touchCategoryItemBlock = guarded(this, [](auto& page, const std::string& key, const std::shared_ptr<QMCategoryStyleModel>& entry) {
        page.toMobMethodWithClikedButtonStyleModel(entry, key);
    });
    filterSheet->setDelegate(self<QMHomeMoreCourseListViewController>());
    presentViewController(filterSheet, true);
}

void QMHomeMoreCourseListViewController::filterViewControllerDidChange(QMHomeMoreFilterViewController&, bool changed,
                                                                       const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories) {
    filterSheet.reset();
    if (!changed) return;
    categoryItems = categories;
    start = 0;
    startProgressHUD();
    writeCategoryValues();
    updateSelectedCategoryText(categoryItems);
    queryListData(false);
}

// --- grid ---

NSInteger QMHomeMoreCourseListViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMHomeMoreCourseListViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                              const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMHomeAlbumCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kCourseListCellId, ip));
    if (!cell || ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return cell;
    const auto& row = items[static_cast<std::size_t>(ip.item())];
    cell->setIndexPath(ip);
    const bool albums = moreCourseType == QMHomeMoreCourseService::kAlbums;
    if (allowMultiSelectItem && !albums) {
        cell->setCheckButtonHidden(false);
        row->isSelected = QMSpecialTaskTools::isExistSpecialTask(row, groupID);
        cell->setCheckButtonStatus(row->isSelected);
    } else {
        cell->setCheckButtonHidden(true);
    }
    cell->setAlbumMarkHidden(!albums);
    cell->setIsAlbum(albums);
    cell->setDelegate(self<QMHomeMoreCourseListViewController>());
    cell->updateCellInfo(row);
    return cell;
}

void QMHomeMoreCourseListViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    const auto& row = items[static_cast<std::size_t>(ip.item())];
    if (allowMultiSelectItem) {
        previewCourseWithID(row->identifier);
    } else if (moreCourseType == QMHomeMoreCourseService::kAlbums) {
        const QMAlbumOpening opening{.albumId = row->identifier,
                                     .title = row->albumTitle,
                                     .allowMultiAlbumSelectItem = allowMultiAlbumSelectItem,
                                     .groupID = groupID,
                                     .addToDubCompetition = addToDubCompetition,
                                     .isAddToMyAlbum = isAddToMyAlbum,
                                     .didAddToMyAlbumBlock = didAddToMyAlbumBlock};
        auto album = QMRouter::to<QMAlbumsRoutes>()->album(opening);
        auto nav = navigationController();
        if (nav && album) nav->pushViewController(album, true);
    } else {
        auto material = QMRouter::to<QMStudioRoutes>()->material(row->identifier);
        auto nav = navigationController();
        if (material && nav) nav->pushViewController(material, true);
    }
}

void QMHomeMoreCourseListViewController::previewCourseWithID(const std::string& courseID) {
    QMCoursePicking::previewCourse(*this, *taskService, courseID);
}

// --- selection basket ---

void QMHomeMoreCourseListViewController::albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell,
                                                                                       const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    if (QMCoursePicking::pickCourse(*this, cell, items[static_cast<std::size_t>(ip.item())], groupID, addToDubCompetition))
        updateNextButtonTitle();
}

void QMHomeMoreCourseListViewController::albumCollectionViewCellDeselectItemIndexPath(QMCourseTile&, const NSIndexPath& ip) {
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items.size())) return;
    QMSpecialTaskTools::removeSpecialTask(items[static_cast<std::size_t>(ip.item())], groupID);
    updateNextButtonTitle();
}

void QMHomeMoreCourseListViewController::updateNextButtonTitle() {
    if (!nextButton) return;
    QMSpecialTaskTools::updateNextButton(*nextButton);
}

void QMHomeMoreCourseListViewController::onNextButton() {
    auto nav = navigationController();
    if (!nav) return;
    QMRouter::to<QMGroupsRoutes>()->continueTaskFromPicker(*nav, addToDubCompetition, groupID, guarded(this, [](auto& page, const std::shared_ptr<QMHomeCourseModel>& removed) {
            QMSpecialTaskTools::removeSpecialTask(removed, page.groupID);
            page.collectionView->reloadData();
            page.updateNextButtonTitle();
        }));
}
