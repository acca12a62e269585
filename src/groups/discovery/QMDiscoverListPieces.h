#pragma once
// Rows and headers of the group discovery and group search lists: the search box with the grid
// of categories, the title header of a recommended section, and a group search result.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMTeamTypeModel;
class UIImageView;
class UILabel;

inline const std::string kQMDiscoverTeamSearchTableViewCellIdentifier = "kQMDiscoverTeamSearchTableViewCellIdentifier";
inline const std::string kQMDiscoverGroupHeaderViewIdentifier = "kQMDiscoverGroupHeaderViewIdentifier";

struct QMDiscoverTeamSearchCellIds {
    static constexpr UIViewId<UIView> searchField{"groupTypesSearchRow.searchField"};
};

// The search area and the categories, four to a row.
class QMDiscoverTeamSearchTableViewCell : public UITableViewCell,
                                          public UICollectionViewDataSource,
                                          public UICollectionViewDelegateFlowLayout {
public:
    QMDiscoverTeamSearchTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = kQMDiscoverTeamSearchTableViewCellIdentifier);
    std::shared_ptr<UIView> searchView;
    std::shared_ptr<UIView> searchClickView;
    std::shared_ptr<UILabel> searchLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::shared_ptr<QMTeamTypeModel>> types;
    std::function<void(const std::shared_ptr<QMTeamTypeModel>& type, NSInteger index)> selectTypeBlock;
    std::function<void()> searchViewBlock;

    // The row height the discovery screen gives this cell for that many categories.
    static CGFloat heightForTypeCount(std::size_t count);
    void updateCellWithTypeArray(const std::vector<std::shared_ptr<QMTeamTypeModel>>& value);
    void searchViewTapAction();
    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                        UICollectionViewLayout& layout,
                                                                                        NSInteger section) override;

private:
    void wire();
    bool wired_ = false;
};

// The title of a recommended section between two short lines.
class QMDiscoverGroupHeaderView : public UITableViewHeaderFooterView {
public:
    explicit QMDiscoverGroupHeaderView(std::string reuseIdentifier = kQMDiscoverGroupHeaderViewIdentifier);
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> leftLineView;
    std::shared_ptr<UIView> rightLineView;
    std::shared_ptr<UIView> separatorView;
    void updateTitle(const std::string& title);
    void layoutSubviews() override;
};

// One group of the "group_search" reply: avatar, name, introduction, members, weekly activity.
class SearchCell : public UITableViewCell {
public:
    SearchCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = "sc");
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> title;
    std::shared_ptr<UILabel> info;
    std::shared_ptr<UILabel> num;
    std::shared_ptr<UILabel> weekliveness;
    std::shared_ptr<Json> dict;
    void setDict(const Json& group);
    void reloadData();
    void layoutSubviews() override;
};
