#pragma once
// How many people finished a dubbing of the material, and the avatars of the latest dubbers in
// a horizontal strip; a tap on one reports the work's id.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMLatestDubberModel;
class UILabel;

struct QMLatestDubberIds {
    static constexpr UIViewId<UILabel> title{"latestDubbers.titleLabel"};
    static constexpr UIViewId<UILabel> empty{"latestDubbers.emptyLabel"};
    static constexpr UIViewId<UICollectionView> dubbers{"latestDubbers.collectionView"};
};

class QMLatestDubberView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<QMLatestDubberView> create();

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UILabel> emptyLabel;
    std::vector<std::shared_ptr<QMLatestDubberModel>> modelArray;
    std::function<void(const std::string& dubbingId)> toDubbingCommentBlock;

    void updateViewWithModelArray(const std::vector<std::shared_ptr<QMLatestDubberModel>>& models);
    void updateFinishedCount(long count);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void layoutSubviews() override;
};
