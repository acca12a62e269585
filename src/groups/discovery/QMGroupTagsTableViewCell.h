#pragma once
// A table row showing the tags of one group category as a grid of four per line. A tap selects
// that tag alone within its category (the choice lives in the tags' isSelected, so it survives
// reloads and row reuse), sends the tag's click event, and reports category and tag through
// tagSelectBlock. The row itself never shows a selected look.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMTeamTypeModel;

inline const std::string kQMGroupTagsTableViewCellIdentifier = "QMGroupTagsTableViewCell";

class QMGroupTagsTableViewCell : public UITableViewCell,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout {
public:
    using TagSelectBlock = std::function<void(const std::string& categoryId, const std::string& categoryName,
                                              const std::string& tagId, const std::string& tagName)>;
    QMGroupTagsTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             std::string reuseIdentifier = kQMGroupTagsTableViewCellIdentifier);
    // A cell used as a view of its own, outside a table.
    static std::shared_ptr<QMGroupTagsTableViewCell> loadFromLayout();

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMTeamTypeModel> model;
    std::string selectedTagId;
    TagSelectBlock tagSelectBlock;

    // Stores the category and reloads the grid.
    void setModel(const std::shared_ptr<QMTeamTypeModel>& value);
    void setSelectedTagId(const std::string& value) { selectedTagId = value; }
    void setTagSelectBlock(TagSelectBlock block) { tagSelectBlock = std::move(block); }
    // Clears every tag of the category and reloads the grid.
    void deselectAllTags();
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

    // The click events a tag of that name, in a category of that name, sends: (event, {key: value}).
    static std::vector<std::pair<std::string, std::map<std::string, std::string>>> analyticsEventsForTag(
        const std::string& tagName, const std::string& categoryName);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewWillDisplayCell(UICollectionView& cv, const std::shared_ptr<UICollectionViewCell>& cell,
                                       const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                        UICollectionViewLayout& layout,
                                                                                        NSInteger section) override;

private:
    void wire();
    bool wired_ = false;
};
