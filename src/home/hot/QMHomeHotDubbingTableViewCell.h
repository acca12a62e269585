#pragma once
// A row of the hot list: for a work the author's avatar, marks and name, the course title, the
// picture with a play mark (the inline player goes into the picture area), the view, like and
// comment counts, a follow button and a share area; for an own advert its logo, name, title,
// picture and view count, with an expand button whose menu says the user is not interested.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class FLUITapGestureRecognizer;
class QMAdvertModel;
class QMHomeShowRecommendModel;
class QMHotDubModel;
class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

inline constexpr const char* kQMHomHotDubbingCellIdentifier = "kQMHomHotDubbingCellIdentifier";

class QMHomeHotDubbingTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMHomeHotDubbingTableViewCell> create(const std::string& reuseIdentifier = kQMHomHotDubbingCellIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UIView> backView;            // the picture area
    std::shared_ptr<UIImageView> headImage, authImage, vipImageView, videoImage, videoPlayImage, shareImage;
    std::shared_ptr<UILabel> userName, vipLabel, videoTitle, videoViews, videoSupport, videoComment, videoShare, shareTitle;
    std::shared_ptr<UIView> praiseAndCommentView, tapView;
    std::shared_ptr<UIButton> concernButton, expandButton;
    std::shared_ptr<UIView> dismissView, selectionView, firstSelectionView, selectionSeparator;
    std::shared_ptr<UILabel> firstSelectionLabel, secondSelectionLabel;
    std::shared_ptr<QMHotDubModel> model;
    std::function<void(const std::string& uid)> concernBlock;
    std::function<void(const std::string& advertId)> notInterestBlock;
    std::weak_ptr<UIViewController> viewControll;
    NSIndexPath indexPath;
    // The play and share taps the screen binds to the row this cell shows.
    std::shared_ptr<FLUITapGestureRecognizer> playTap, shareTap;

    void videoViewWithModel(const std::shared_ptr<QMHotDubModel>& row, const std::shared_ptr<UIViewController>& controller);
    void updateVideoViewWithModel(const std::shared_ptr<QMHomeShowRecommendModel>& work, const std::shared_ptr<UIViewController>& controller);
    void updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& advert, const std::shared_ptr<UIViewController>& controller);
    // "9999", "1.00万", "12.35万".
    static std::string showString(long n);
    void stopAnimation();
    void expandButtonClickAction();
    void concernButtonClickAction();
    void dismissAction();
    void notInterestAction();
    void didPersonalTap();

    // The row's height on a screen `width` wide: the picture at 16:9 plus the strips.
    static CGFloat rowHeight(CGFloat width) { return width / 1.777777777 + 95; }
    void layoutSubviews() override;

private:
    void setUp();
    // The count icons beside the view, like and comment counts.
    std::shared_ptr<UIImageView> viewsIcon_, supportIcon_, commentIcon_;
};
