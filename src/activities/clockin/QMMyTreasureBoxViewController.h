#pragma once
// "我的百宝箱": the user's medals (three to a row; a tap shows the medal's days and whether it is
// earned) and the make-up cards held, with their rules. It shows what the clock-in screen
// hands over and requests nothing.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMClockInMedalModel;
class QMClockInPrizeModel;
class QMMyTreasureBoxModel;
class QMStyleSheet;
class UIImageView;
class UILabel;

inline constexpr const char* kQMTreasureBoxHeaderViewCollectionViewCellIdentifier =
    "kQMTreasureBoxHeaderViewCollectionViewCellIdentifier";

// The icon of one medal or prize.
class QMTreasureBoxHeaderViewCollectionViewCell : public UICollectionViewCell {
public:
    QMTreasureBoxHeaderViewCollectionViewCell();
    void setMedalModel(const std::shared_ptr<QMClockInMedalModel>& model);
    void setPrizeModel(const std::shared_ptr<QMClockInPrizeModel>& model);

    std::shared_ptr<QMClockInMedalModel> medalModel;
    std::shared_ptr<QMClockInPrizeModel> prizeModel;
    std::shared_ptr<UIImageView> iconImageView;
};

struct QMMyTreasureBoxIds {
    // The medals with their count, and the card count.
    static constexpr UIViewId<UILabel> medalCount{"treasureBox.gotMedalLabel"};
    static constexpr UIViewId<UICollectionView> medals{"treasureBox.medalCollectionView"};
    static constexpr UIViewId<UILabel> cardCount{"treasureBox.retroactiveCardLabel"};
    // The detail of a tapped medal: its rule and whether the user has it.
    static constexpr UIViewId<UIView> medalDetail{"treasureBox.medalDetailView"};
    static constexpr UIViewId<UILabel> medalRule{"treasureBox.continousCountLabel"};
    static constexpr UIViewId<UILabel> medalState{"treasureBox.hasGotLabel"};
};

class QMMyTreasureBoxViewController : public QMCommonViewController,
                                      public UICollectionViewDataSource,
                                      public UICollectionViewDelegateFlowLayout {
public:
    void setModel(const std::shared_ptr<QMMyTreasureBoxModel>& box) { model = box; }
    void setRetroactiveCardCount(long count) { retroactiveCardCount = count; }

    void viewDidLoad() override;
    void setupData();
    void setupView();
    void makeMedalCount();
    void confirmButtonClickAction();

    std::shared_ptr<QMMyTreasureBoxModel> model;
    long retroactiveCardCount = 0;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UILabel> gotMedalLabel, retroactiveCardLabel, retroactiveRuleLabel;
    std::shared_ptr<UICollectionView> medalCollectionView;
    std::shared_ptr<UIView> medalDetailView, medalDetailContentView;
    std::shared_ptr<UIImageView> medalDetailImageView;
    std::shared_ptr<UILabel> continousCountLabel, hasGotLabel;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void buildLayout();
};
