#pragma once
// The sign-in activity's row at the top of the activity list: a title picture, a white box
// with the progress text (numbers in red), four medals for 1, 7, 15 and 30 days of study, the
// "报名" button, the "活动详情>" link and a bottom picture. It shows one of six states (joined or
// not, running or ended, by the days studied) and reports its two taps.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class QMActivitySinInModel;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

class QMActivitySignInTableViewCell : public UITableViewCell {
public:
    explicit QMActivitySignInTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                           std::string reuseIdentifier = "activitySignInTableViewCell");
    void reloadData(const std::shared_ptr<QMActivitySinInModel>& model);
    void clickJoinActivityButton();
    void clickInfoActivityButton();
    void setImageWithTag(long tag, const std::string& imageName);

    std::shared_ptr<UIImageView> bgImageView;
    std::shared_ptr<UIView> sinInProgressRootView;
    std::shared_ptr<UILabel> sinIndDaysLabel;
    std::shared_ptr<UIButton> joinButton;
    std::shared_ptr<UILabel> activityInfoLabel;
    std::shared_ptr<UIImageView> bottomLineView;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::function<void()> joinBlock;
    std::function<void()> infoBlock;

    // The row's height on a screen W points wide.
    static double heightForWidth(double width);
    void layoutSubviews() override;

private:
    // Where the progress text stands in the box: its top and height.
    double textTop_ = 22, textHeight_ = 34;
};
