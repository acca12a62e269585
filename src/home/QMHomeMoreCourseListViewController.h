#pragma once
// The paged grid of the courses or albums of one category: the page behind a home module's
// more button, a channel entrance or an "album_list" link, the album picker of my textbooks,
// and the picker of a group task or of a contest. A one-line bar shows the filter options
// chosen; "筛选" (or a tap on the bar) opens the filter sheet. A tap opens a course's material
// page, an album's screen, or in the pickers a preview of the course's clip; in the pickers a
// check button on each course puts it into the selection basket, up to its limit.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/home/courses/QMHomeMoreFilterViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMCategoryStyleModel;
class QMHomeCourseModel;
class QMSectionCategoryModel;
class QMTeamTaskService;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UILabel;

struct QMHomeMoreCourseListIds {
    static constexpr UIViewId<UICollectionView> grid{"moreCourseList.collectionView"};
    static constexpr UIViewId<UILabel> categoryLabel{"moreCourseList.categoryLabel"};
    static constexpr UIViewId<UIButton> filterButton{"moreCourseList.filterButton"};
    static constexpr UIViewId<UIButton> nextButton{"moreCourseList.nextButton"};
};

class QMHomeMoreCourseListViewController : public QMCommonViewController,
                                           public UICollectionViewDataSource,
                                           public UICollectionViewDelegate,
                                           public QMHomeAlbumCollectionViewCellDelegate,
                                           public QMHomeMoreFilterViewControllerDelegate {
public:
    QMHomeMoreCourseListViewController() = default;
    // initWithMoreCourseType: 0 courses, 1 albums, 4 hot courses; the category "0".
    explicit QMHomeMoreCourseListViewController(long moreCourseType) : moreCourseType(moreCourseType) {}
    // From an "album_list" link: albums when "type" is "album", else courses; the category
    // "cateId" and the title "title".
    void initControllerWithParameters(const Json& parameters) override;

    // Set by the opener.
    long moreCourseType = 0;
    std::string categoryId = "0";
    long long currentLevel = 0;
    std::string mobTypeString;          // the analytics marker of the list (may be empty)
    bool isAddToMyAlbum = false;        // albums are picked for my textbooks
    std::function<void(bool)> didAddToMyAlbumBlock;   // handed on to the album screen
    bool addToDubCompetition = false;   // the picker of a contest
    std::string groupID;                // the group of a group task ("" outside that picker)
    bool allowMultiSelectItem = false;  // courses are picked with check buttons
    bool allowMultiAlbumSelectItem = false;   // handed on to the album screen

    // Own state.
    std::vector<std::shared_ptr<QMHomeCourseModel>> items;
    long start = 0;
    Json& paramsDic();                  // the list request's parameters, kept for the screen's life
    std::vector<std::shared_ptr<QMSectionCategoryModel>> categoryItems;
    std::shared_ptr<QMTeamTaskService> taskService;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIView> topContentView, topSeperatorView;
    std::shared_ptr<UILabel> categoryLabel;
    std::shared_ptr<UIButton> filterButton, nextButton;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMHomeMoreFilterViewController> filterSheet;   // while it is shown

    void queryCategoryData();
    void queryListData(bool isPullAction);
    void updateSelectedCategoryText(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories);
    // The bar text: the chosen names joined by "  •  ".
    static std::string selectedCategoryText(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories);
    // Writes each category's value under its key; an empty value removes the key.
    void writeCategoryValues();
    void updateNextButtonTitle();
    void onFilterButtonAction();
    void onNextButton();
    void previewCourseWithID(const std::string& courseID);

    // Analytics: the filter button's events, and the event of a tapped option.
    void sendFilterButtonEvents();
    void toMobMethodWithClikedButtonStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style, const std::string& categoryKey);
    // One option event per list: the option's caption picks the event and its English word.
    void natureMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void sortMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void natureCartoonMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void sortCartoonMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void natureCartoonspecialMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void natureAlumbCourseMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void natureClassicCourseMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void natureSongLearningMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);
    void sortSongLearningMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void filterViewControllerDidChange(QMHomeMoreFilterViewController& sheet, bool changed,
                                       const std::vector<std::shared_ptr<QMSectionCategoryModel>>& categories) override;

private:
    void setupData();
    void setupView();
    void setupNavgationButton();
    std::shared_ptr<Json> paramsDic_;
};
