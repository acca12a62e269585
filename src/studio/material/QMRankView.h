#pragma once
// "本篇排行" as a horizontal strip: one tile per top work of a material with the author's
// avatar, nickname, a certification or talent badge and the likes. A tap reports the work's
// id; a fling that ends near the strip's end asks for more. A host fills and wires it.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;
class QMIconImageView;
class QMStyleSheet;
class UIImageView;
class UILabel;

class QMRankCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMRankCollectionViewCell> create();
    std::shared_ptr<QMIconImageView> userImageView;
    std::shared_ptr<UILabel> userNameLabel;
    std::shared_ptr<UIView> supportView;
    std::shared_ptr<UIImageView> zanImageView;
    std::shared_ptr<UILabel> zanLabel;
    std::shared_ptr<UIImageView> talentIconImageView;
    void fill(const QMHomeShowRecommendModel& work);
    void layoutSubviews() override;
};

// The views of a tile of the strip, the same in every tile.
struct QMRankTileIds {
    static constexpr UIViewId<QMIconImageView> avatar{"rankTile.userImageView"};
    static constexpr UIViewId<UILabel> supports{"rankTile.zanLabel"};
    static constexpr UIViewId<UIImageView> talentBadge{"rankTile.talentIconImageView"};
};

struct QMRankStripIds {
    static constexpr UIViewId<UICollectionView> strip{"rankStrip.collectionView"};
};

class QMRankView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<QMRankView> create();

    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> rankDataArray;
    std::function<void(const std::string& identifier)> selectedRankList;
    std::function<void()> loadMoreBlock;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMStyleSheet> css;

    void reloadRankView();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;

private:
    // The work of an item, or none past the list's end or for an empty element.
    std::shared_ptr<QMHomeShowRecommendModel> workAt(const NSIndexPath& ip) const;
};
