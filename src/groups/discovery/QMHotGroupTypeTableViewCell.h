#pragma once
// The grid of group types at the top of the weekly hot groups: one round tile per type, four to a
// line. A tap records the type's analytics event (for the four types that have one) and hands
// the type to typeSelectBlock.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMTeamTypeModel;

inline const std::string kQMHotGroupTypeTableViewCellIdentifier = "kQMHotGroupTypeTableViewCellIdentifier";

struct QMHotGroupTypeCellIds {
    static constexpr UIViewId<UICollectionView> types{"groupTypesRow.types"};
};

class QMHotGroupTypeTableViewCell : public UITableViewCell,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout {
public:
    QMHotGroupTypeTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                std::string reuseIdentifier = kQMHotGroupTypeTableViewCellIdentifier);
    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::shared_ptr<QMTeamTypeModel>> typesArray;
    std::function<void(const std::shared_ptr<QMTeamTypeModel>& type)> typeSelectBlock;

    void setTypesArray(const std::vector<std::shared_ptr<QMTeamTypeModel>>& types);
    // The analytics event of a type's name ("" for the types that record none).
    static std::string eventForTypeName(const std::string& name);
    // The side margin and the spacing base: (screen width - 200) / 5.
    static CGFloat margin();
    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;

private:
    void wire();
    bool wired_ = false;
};
