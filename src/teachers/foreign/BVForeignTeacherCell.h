#pragma once
// The row of a foreign teacher in the teacher list and its search: portrait with the state dot,
// name with the rank badge and the recommended mark, country and rating with their icons, the
// hours online, the level, and the green free-minutes label while the free offer is open.
// Every value is set for every row, so nothing of a previous teacher stays on reuse.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMForeignerTeacherModel;
class UIButton;
class UIImageView;
class UILabel;

struct BVForeignTeacherCellIds {
    static constexpr UIViewId<UIImageView> avatar{"foreignTeacherCell.headImageView"};
    static constexpr UIViewId<UIImageView> statusDot{"foreignTeacherCell.eventStatus"};
    static constexpr UIViewId<UILabel> name{"foreignTeacherCell.NameLabel"};
    static constexpr UIViewId<UIButton> rankButton{"foreignTeacherCell.rankButton"};
    static constexpr UIViewId<UIImageView> placeIcon{"foreignTeacherCell.locationImageView"};
    static constexpr UIViewId<UILabel> place{"foreignTeacherCell.locationLabel"};
    static constexpr UIViewId<UIImageView> starIcon{"foreignTeacherCell.starImageView"};
    static constexpr UIViewId<UILabel> stars{"foreignTeacherCell.StarLabel"};
    static constexpr UIViewId<UILabel> hours{"foreignTeacherCell.priceLabel"};
    static constexpr UIViewId<UILabel> rank{"foreignTeacherCell.rankNameLabel"};
    static constexpr UIViewId<UILabel> recommended{"foreignTeacherCell.recomentLabel"};
    static constexpr UIViewId<UILabel> freeCall{"foreignTeacherCell.freeCallAdLabel"};
};

struct BVMyForeignTeacherCellIds {
    static constexpr UIViewId<UIImageView> avatar{"myForeignTeacherCell.headImageView"};
    static constexpr UIViewId<UIImageView> sex{"myForeignTeacherCell.feMenImageView"};
    static constexpr UIViewId<UILabel> price{"myForeignTeacherCell.priceLabel"};
    static constexpr UIViewId<UILabel> state{"myForeignTeacherCell.onLineLabel"};
    static constexpr UIViewId<UILabel> sign{"myForeignTeacherCell.subScribeLabel"};
};

class BVForeignTeacherCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "BVForeignTeacherCell";
    static constexpr CGFloat kRowHeight = 95;
    static std::shared_ptr<BVForeignTeacherCell> create();
    explicit BVForeignTeacherCell(std::string reuseIdentifier = kReuseIdentifier);

    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<UIImageView> eventStatus;
    std::shared_ptr<UILabel> NameLabel;
    std::shared_ptr<UIImageView> locationImageView;
    std::shared_ptr<UILabel> locationLabel;
    std::shared_ptr<UIImageView> starImageView;
    std::shared_ptr<UILabel> StarLabel;
    std::shared_ptr<UILabel> priceLabel;
    std::shared_ptr<UILabel> rankNameLabel;
    std::shared_ptr<UIButton> rankButton;
    std::shared_ptr<UILabel> recomentLabel;
    std::shared_ptr<UILabel> sepatatorLabel;
    std::shared_ptr<UILabel> freeCallAdLabel;

    void setCellData(const std::shared_ptr<QMForeignerTeacherModel>& model, bool hideAdlabel);
    // "12.5" hours, "12" for a whole number, followed by the hours suffix of the text tables.
    static std::string onlineHoursText(long long totalOnlineSeconds);
    void layoutSubviews() override;

private:
    void awakeFromNib();
};

// A second row of a foreign teacher (portrait, name, sex, price, country, rating, state and
// sign); no list uses it.
class BVMyForeignTeacherTableViewCell : public UITableViewCell {
public:
    explicit BVMyForeignTeacherTableViewCell(std::string reuseIdentifier = "BVMyForeignTeacherTableViewCell");
    std::shared_ptr<UIImageView> headImageView, feMenImageView, locationImageView, starImageView;
    std::shared_ptr<UILabel> userNameLabel, priceLabel, locationLabel, starLabel, onLineLabel, subScribeLabel;
    std::shared_ptr<UIView> manBackView;
    std::shared_ptr<UIButton> sexButton;
    void setCellData(const std::shared_ptr<QMForeignerTeacherModel>& model);
    void layoutSubviews() override;
};
