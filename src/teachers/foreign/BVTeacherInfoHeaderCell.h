#pragma once
// The header of a foreign teacher's page: avatar in a circle with the online dot, name and sex,
// country, level and rating, price per minute (or free), hours taught, a notice line, the photo
// count badge and the link to the teacher's person page in the dubbing community. The page
// fills it once with setHeadViewData and reaches navigation through the two blocks.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMTeacherDetailDataModel;
class NSLayoutConstraintStandIn;
class UIButton;
class UIImageView;
class UILabel;

struct BVTeacherInfoHeaderIds {
    static constexpr UIViewId<UIImageView> avatar{"teacherInfoHeader.headImageView"};
    static constexpr UIViewId<UIImageView> statusDot{"teacherInfoHeader.eventStatusImageView"};
    static constexpr UIViewId<UILabel> status{"teacherInfoHeader.statusLabel"};
    static constexpr UIViewId<UIImageView> sex{"teacherInfoHeader.sexImageView"};
    static constexpr UIViewId<UILabel> location{"teacherInfoHeader.locationLabel"};
    static constexpr UIViewId<UILabel> stars{"teacherInfoHeader.StarLabel"};
    static constexpr UIViewId<UILabel> price{"teacherInfoHeader.priceLabel"};
    static constexpr UIViewId<UILabel> priceUnit{"teacherInfoHeader.priceMinutes"};
    static constexpr UIViewId<UILabel> hours{"teacherInfoHeader.timeLongTitleLabel"};
    static constexpr UIViewId<UILabel> photoCount{"teacherInfoHeader.picnumLabel"};
    static constexpr UIViewId<UIButton> personPageButton{"teacherInfoHeader.bottomButton"};
};

class BVTeacherInfoHeaderCellDelegate {
public:
    virtual ~BVTeacherInfoHeaderCellDelegate() = default;
    virtual void didClickPushDownButton(const std::shared_ptr<Object>& sender, long tag) = 0;
};

class BVTeacherInfoHeaderCell : public UITableViewCell, public UIAlertViewDelegate {
public:
    static std::shared_ptr<BVTeacherInfoHeaderCell> create();
    BVTeacherInfoHeaderCell();

    // The online word, colour and avatar alpha of a state: 1 online, 0 offline, others busy.
    struct OnlineLook {
        std::string word;
        int colour;
        CGFloat avatarAlpha;
    };
    static OnlineLook onlineLook(long long state);
    static constexpr CGFloat kNameMaxWidth = 220;

    std::shared_ptr<UIView> headView;
    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<UIImageView> eventStatusImageView;
    std::shared_ptr<UILabel> statusLabel;
    std::shared_ptr<UILabel> NameLabel;
    CGFloat teacherNameWidth = 0;   // the name label's width
    std::shared_ptr<UIImageView> sexImageView;
    std::shared_ptr<UILabel> locationLabel;
    std::shared_ptr<UILabel> priceLabel;
    std::shared_ptr<UILabel> priceMinutes;
    std::shared_ptr<UILabel> timeLongTitleLabel;
    std::shared_ptr<UILabel> teachTimeTotal;
    std::shared_ptr<UILabel> StarLabel;
    std::shared_ptr<UILabel> rankNameLabel;
    std::shared_ptr<UILabel> goOnLineNoriceLabel;
    std::shared_ptr<UILabel> picnumLabel;
    std::shared_ptr<UIImageView> pictureNumBackImageView;
    std::shared_ptr<UIButton> bottomButton;
    std::shared_ptr<UIView> topView;
    std::shared_ptr<UIImageView> shadowBackgroundImageView;
    std::shared_ptr<UILabel> imageNumLabel;

    std::shared_ptr<QMTeacherDetailDataModel> model;
    std::weak_ptr<BVTeacherInfoHeaderCellDelegate> delegate;
    std::function<void()> tapHeadBlock;
    std::function<void()> toTovimoController;

    void setHeadViewData(const std::shared_ptr<QMTeacherDetailDataModel>& record);
    void setOnline(long long state);
    void onHeadImageTapGesture(const std::shared_ptr<Object>& sender);
    void pushDownMenu(const std::shared_ptr<Object>& sender);
    void showHintWithText(const std::string& text);
    void layoutSubviews() override;

private:
    void awakeFromNib();
    bool tapAdded_ = false;
};
