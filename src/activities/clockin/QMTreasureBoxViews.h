#pragma once
// Views of the treasure-box family that no screen shows yet: the clock-in success view, the
// medal header (four icons to a row under "连续打卡的最高纪录：%ld天") and the prize row (name,
// description, validity and a kind icon, grey once the prize is no longer valid).
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"

#include <memory>
#include <vector>

class QMClockInMedalModel;
class QMClockInPrizeModel;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

class QMClockInSuccessView : public UIView {
public:
    QMClockInSuccessView();
    void seeButtonClickAction() {}

    std::weak_ptr<UIView> mainView, separator;
    std::weak_ptr<UIButton> seeButton;
};

class QMTreasureBoxHeaderView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static std::shared_ptr<QMTreasureBoxHeaderView> create(CGRect frame = CGRectZero);
    explicit QMTreasureBoxHeaderView(CGRect frame = CGRectZero);

    void setMedalArray(const std::vector<std::shared_ptr<QMClockInMedalModel>>& medals);
    void setMaxDay(long days);
    // Two rows of icons and the title: 2s + 55 with s = (W - 30 - 24) / 4.
    static double getHeaderViewHeight();
    static double itemSide();

    std::vector<std::shared_ptr<QMClockInMedalModel>> medalArray;
    long maxDay = 0;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UICollectionView> collectionView;

    void layoutSubviews() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;

private:
    void setupData();
    void setMakeConstraints();
};

class QMTreasureBoxPrizeTableViewCell : public UITableViewCell {
public:
    explicit QMTreasureBoxPrizeTableViewCell(std::string reuseIdentifier = "QMTreasureBoxPrizeTableViewCell");

    void setPrizeModel(const std::shared_ptr<QMClockInPrizeModel>& model);
    // Seconds since 1970 as "yyyy.MM.dd" in the device's time zone.
    static std::string returnYMDFromInteger(long seconds);
    // "mybox_top" / "mybox_crown" (kinds 1 and 2), "_gray" once not effective; others none.
    void setIconImageType(long type, bool effective);

    std::shared_ptr<QMClockInPrizeModel> prizeModel;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UIImageView> backImageView, effectiveImageView, iconImageView;
    std::shared_ptr<UILabel> titleLabel, subTitleLabel, timeLabel;
};
