#pragma once
// The content behind the person page's one table: the profile, the pinned and normal works,
// the album photos and the info tab's five modules. It answers every question of the table
// for the tab the caller names (0 works, 1 info, 2 album): sections, rows, row objects,
// heights, and the section header and see-all footer views, which it takes from the table's
// reuse queue ("QMPersonHomePageSectionHeaderView", "QMPersonInfoSectionFooterView").
//
// Works and photos only grow, page by page; the module lists and totals are replaced whole.
// A module's total is the server's and may exceed its list. The works tab's titles show
// counts only while the review-status switch ("kQMAppNotReviewStatusKey") is on.
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/UIKitTypes.h"

#include <functional>
#include <memory>
#include <vector>

class QMOtherPersonHomePagePersonModel;
class QMHomeShowRecommendModel;
class QMPhotoModel;
class QMUserMadeStrategyModel;
class QMUserBoughtStrategyModel;
class QMTeacherCourseListModel;
class QMOriginalDubCompetitionListModel;
class QMHotGroupModel;
class UITableView;
class UIView;

class QMPersonHomePageViewModel : public Object {
public:
    enum Tab : long { kTabWorks = 0, kTabInfo = 1, kTabAlbum = 2 };

    QMPersonHomePageViewModel();

    const std::shared_ptr<QMOtherPersonHomePagePersonModel>& personModel() const { return personModel_; }
    // Stores the profile and measures the signature's height.
    void setPersonModel(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model);
    long tabType = kTabWorks;

    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> topWorksArray;
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> normalworksArray;
    std::vector<std::shared_ptr<QMPhotoModel>> albumsArray;
    long totalDubbingNum = 0;
    long topDubbingNum = 0;
    long normalDubbingNum = 0;

    std::vector<std::shared_ptr<QMUserMadeStrategyModel>> madeStrategyArray;
    std::vector<std::shared_ptr<QMUserBoughtStrategyModel>> boughtStrategyArray;
    std::vector<std::shared_ptr<QMTeacherCourseListModel>> coursesArray;
    std::vector<std::shared_ptr<QMOriginalDubCompetitionListModel>> hostCompetitionArray;
    std::vector<std::shared_ptr<QMHotGroupModel>> groupsArray;
    long madeStrategyNum = 0, boughtStrategyNum = 0, courseNum = 0, hostCompetitionsNum = 0, groupNum = 0;

    // What the see-all footers of the modules run.
    std::function<void()> toMadeStrategyBlock, toBoughtStrategyBlock, showCourseListBlock, toHostCompetitionBlock,
        showGroupListBlock;

    CGFloat signHeight = 16;
    CGFloat albumCellHeight = 0;

    // Present: appended to the pinned works and counted; nil: the pinned works emptied.
    void setTopWorkItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>* items);
    void addWorkItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& items);
    void addAlbumItems(const std::vector<std::shared_ptr<QMPhotoModel>>& items);
    bool hasExistData(long tab) const;

    NSInteger numberOfSectionsTabType(long tab) const;
    NSInteger numberOfRowsForSection(NSInteger section, long tab) const;
    // The row's object: a work, the profile, a strategy, lesson, contest or group, or a
    // QMPersonAlbumRow of up to three photos; nothing outside the table.
    std::shared_ptr<Object> itemForIndexPath(const NSIndexPath& indexPath, long tab) const;
    CGFloat heightForRowAtIndexPath(const NSIndexPath& indexPath, long tab) const;
    CGFloat heightOfHeaderViewForSection(NSInteger section, long tab) const;
    std::shared_ptr<UIView> headerViewForSection(UITableView& tableView, NSInteger section, long tab) const;
    CGFloat heightOfFooterViewForSection(NSInteger section, long tab) const;
    std::shared_ptr<UIView> footerViewForSection(UITableView& tableView, NSInteger section, long tab);

    // The review-status switch as user defaults hold it (absent reads as off).
    static bool reviewSwitchOn();

private:
    void setupData();
    long infoTotal(NSInteger section) const;
    std::size_t infoCount(NSInteger section) const;
    std::shared_ptr<QMOtherPersonHomePagePersonModel> personModel_;
};

// One album row: the photos at 3r, 3r + 1 and 3r + 2, as far as they exist.
class QMPersonAlbumRow : public Object {
public:
    std::vector<std::shared_ptr<QMPhotoModel>> photos;
};
