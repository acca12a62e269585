#pragma once
// A row of the completion screen: a caption over a grid of members, five to a grid row. The
// finished grid shows its pictures at full opacity; the unfinished one at 0.4 (the screen also
// dims the whole grid). A tap on a member's picture reports that member, to `DetailBlock` in the
// finished grid and to `peopleDetailBlock` in the other.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <vector>

class QMTaskCompleteModel;
class UILabel;

struct QMTaskCompleteCellIds {
    static constexpr UIViewId<UICollectionView> members{"taskCompletionRow.members"};
};

class QMTaskCompleteTableViewCell : public UITableViewCell,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kItemIdentifier = "cellidentifier";
    // Height of the row for `count` members: the caption's 50 and 90 per grid row of five.
    static CGFloat heightForMemberCount(std::size_t count);

    static std::shared_ptr<QMTaskCompleteTableViewCell> create(std::string reuseIdentifier);
    explicit QMTaskCompleteTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> completeLabel;
    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::shared_ptr<QMTaskCompleteModel>> dataArray;
    bool isClear = false;   // the finished grid
    using MemberBlock = std::function<void(const std::shared_ptr<QMTaskCompleteModel>& member, bool isClear)>;
    MemberBlock DetailBlock;
    MemberBlock peopleDetailBlock;

    void updateCellInfoWithArray(std::vector<std::shared_ptr<QMTaskCompleteModel>> members);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void layoutSubviews() override;

private:
    void memberTapped(const std::shared_ptr<QMTaskCompleteModel>& member);
};
