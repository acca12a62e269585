#pragma once
// A row of a rank list from place 4 on: place, the author's avatar, name and member badge,
// the work's title, and by rank type the likes with a like button (popularity), the score
// (high score) or the clock-in days.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class QMBaseService;
class QMHomeShowRecommendModel;
class QMIconImageView;
class UIButton;
class UIImageView;
class UILabel;

struct QMRankRowIds {
    static constexpr UIViewId<UILabel> order{"rankRow.orderLabel"};
    static constexpr UIViewId<QMIconImageView> avatar{"rankRow.iconImageView"};
    static constexpr UIViewId<UILabel> name{"rankRow.userNameLabel"};
    static constexpr UIViewId<UILabel> work{"rankRow.videoNameLabel"};
    static constexpr UIViewId<UILabel> value{"rankRow.supportCountLabel"};
    static constexpr UIViewId<UIButton> likeButton{"rankRow.supportButton"};
    static constexpr UIViewId<UIImageView> vipBadge{"rankRow.vipImageView"};
};

inline constexpr const char* kQMRankListTableViewCellIdentifier = "QMRankListTableViewCell";

class QMRankListTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMRankListTableViewCell> create(const std::string& reuseIdentifier = kQMRankListTableViewCellIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> userNameLabel, supportCountLabel, videoNameLabel, orderLabel;
    std::shared_ptr<UIButton> supportButton;
    std::shared_ptr<UIImageView> orderImageView, vipImageView;
    CGFloat supportBtnHeight = 25;
    CGFloat nameTopConstraint = 0;
    long rankType = 0;
    std::shared_ptr<QMHomeShowRecommendModel> model;

    // (row, new like state 0 or 1)
    std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>&, long)> didLikeBlock;
    std::function<void()> enterLoginVCBlock;

    void updateCellInfo(const std::shared_ptr<QMHomeShowRecommendModel>& row, long index);
    void onLikeButton();
    void updateLikeButtonStatus(bool liked);
    void updateOrder(long index);
    void layoutSubviews() override;

    // The like toggle shared by rows and the podium: withdrawing from 0 likes stays at 0.
    // Returns the new state.
    static long toggleLike(QMHomeShowRecommendModel& row);
    // Sends the like (1) or its withdrawal (0) that a row or the podium already shows, with the
    // viewer's device id. A like that the server refuses or that fails is taken back on the
    // entry (flag and count, while the entry still shows what was sent) and `undone` redraws
    // it; nothing is shown either way.
    static void sendLike(QMBaseService& service, const std::shared_ptr<QMHomeShowRecommendModel>& row, long isSupport,
                         std::function<void()> undone);

private:
    void setUp();
};
