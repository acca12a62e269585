#pragma once
// The header of the work detail screen: the author (avatar, name, talent and VIP badges), when
// the work was published and how often it was played, its scores when they may be shown, the
// like and reward buttons with their counts, and a strip of the avatars of the users who
// rewarded the work, loaded 20 at a time. Taps go to the three callbacks the screen sets.
//
// Heights, applied by the screen: 70 for the author row, 40 more for the scores, 50 more for
// the reward strip.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMDubbingCommentScoreView;
class QMDubbingDetailModel;
class QMRewardUserModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMWorkHeaderIds {
    static constexpr UIViewId<UIButton> likeButton{"workHeader.likeButton"};
    static constexpr UIViewId<UIButton> rewardButton{"workHeader.rewardButton"};
    static constexpr UIViewId<UIView> scoreBlock{"workHeader.scoreContentView"};
    static constexpr UIViewId<QMDubbingCommentScoreView> scorePanel{"workHeader.scoreView"};
};

class QMDubbingCommentHeaderView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    // The header as its layout resource builds it, finished (awakeFromNib).
    static std::shared_ptr<QMDubbingCommentHeaderView> create();

    std::shared_ptr<QMDubbingDetailModel> model;
    bool liked = false;
    std::vector<std::shared_ptr<QMRewardUserModel>> rewarders;
    bool loadingRewarders = false;
    std::function<void()> avatarClickBlock;
    std::function<void(bool like)> likeClickBlock;
    std::function<void()> rewardClickBlock;

    std::shared_ptr<UIImageView> avatarImageView, vipImageView, talentIconImageView;
    std::shared_ptr<UILabel> nameLabel, timeLabel, playCountLabel, scoreLabel, noRewardLabel;
    std::shared_ptr<UIView> scoreContentView, rewardLineView;
    std::shared_ptr<QMDubbingCommentScoreView> scoreView;
    std::shared_ptr<UIButton> likeButton, rewardButton;
    std::shared_ptr<UICollectionView> rewardCollectionView;

    void setModel(const std::shared_ptr<QMDubbingDetailModel>& work);
    void setLikeStatus(bool like);
    // Whether the score block shows for this work and viewer.
    static bool showsScores(const QMDubbingDetailModel& work);
    NSAttributedString supportsCountToDisplayString(long count, bool like) const;
    static std::string countToDisplayString(long count);

    void avatarTapAction();
    void likeButtonClickAction();
    void rewardButtonClickAction();
    void loadReward() { queryRewardListWithStartIndex(0); }
    void queryRewardListWithStartIndex(long start);

    void layoutSubviews() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void awakeFromNib();
    double scoreHeight_ = 0;
};
