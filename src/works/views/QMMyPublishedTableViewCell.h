#pragma once
// The row of a published work in the user's own works and in the works of a personal page:
// picture, material title, time, like and comment counts, an album mark. In the own list a left
// swipe shows pin (or unpin) and delete; in select mode a check button picks one work. The cell
// only shows and reports; the owner pins, deletes and keeps the single selection.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class NSLayoutConstraint;
class QMHomeShowRecommendModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMPublishedCellIds {
    static constexpr UIViewId<UIImageView> albumMark{"publishedCell.albumCornerImageView"};
    static constexpr UIViewId<UILabel> time{"publishedCell.timeLabel"};
    static constexpr UIViewId<UILabel> likes{"publishedCell.praiseLabel"};
    static constexpr UIViewId<UILabel> comments{"publishedCell.commentLabel"};
    // The check button of select mode.
    static constexpr UIViewId<UIButton> selectButton{"publishedCell.selectedButton"};
};

class QMMyPublishedTableViewCell : public SwipeableTableViewCell {
public:
    static std::shared_ptr<QMMyPublishedTableViewCell> create(const std::string& reuseIdentifier = "kQMMyPublishedTableViewCellIdentifier");
    explicit QMMyPublishedTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> mainImageView;
    std::shared_ptr<UIImageView> albumCornerImageView;
    std::shared_ptr<UIImageView> praiseIconView, commentIconView;
    std::shared_ptr<UILabel> titleLabel, timeLabel, praiseLabel, commentLabel;
    std::shared_ptr<UIButton> selectedButton;
    std::shared_ptr<NSLayoutConstraint> isShow;               // 50 in select mode, 15 otherwise
    std::shared_ptr<NSLayoutConstraint> topMarginConstraint;
    std::shared_ptr<QMHomeShowRecommendModel> model;
    bool noNeedSwipeButton = false;
    bool selectedButtonShown = false;
    bool isSeletedTask = false;
    std::function<void(const std::shared_ptr<QMMyPublishedTableViewCell>&)> selectedToSend;

    // Fills the cell; nothing for a missing work.
    void setModel(const std::shared_ptr<QMHomeShowRecommendModel>& work);
    void setSelectedButtonShown(bool shown);
    void setIsSeletedTask(bool selected);
    void setNoNeedSwipeButton(bool value) { noNeedSwipeButton = value; }
    void setSelectedToSend(std::function<void(const std::shared_ptr<QMMyPublishedTableViewCell>&)> block) {
        selectedToSend = std::move(block);
    }
    void clickToSelected();

private:
    void loadLayout();
    void awakeFromNib();
};
