#pragma once
// The material's rank of works on the material page: one 60-point row per work with its place
// (gold, silver and copper marks for the first three, numbers after), the author's round
// avatar and nickname, the work's time and its likes. A tap reports the work's id.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;
class QMStyleSheet;
class UIImageView;
class UILabel;

// The views of a row of the ranking, the same in every row.
struct QMDubbingRankIds {
    static constexpr UIViewId<UITableView> list{"rankList.tableView"};
};

struct QMDubbingRankCellIds {
    static constexpr UIViewId<UIImageView> medal{"rankRow.rankingImageView"};
    static constexpr UIViewId<UILabel> place{"rankRow.rankingLabel"};
    static constexpr UIViewId<UILabel> name{"rankRow.nameLabel"};
};

class QMDubbingRankTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMDubbingRankTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UIImageView> rankingImageView;
    std::shared_ptr<UILabel> rankingLabel;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> priseCountLabel;
    std::shared_ptr<QMHomeShowRecommendModel> model;
    std::shared_ptr<QMStyleSheet> css;

    void updateViewWithModel(const std::shared_ptr<QMHomeShowRecommendModel>& work, long index);
    // Likes below 10000 as they are, from 10000 on as "%.2f万".
    static std::string supportsToString(long supports);
    void layoutSubviews() override;
};

class QMDubbingRankView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
public:
    static std::shared_ptr<QMDubbingRankView> create();

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> rankList;
    std::function<void(const std::string& identifier)> toDubbingCommentBlock;

    // n rows of 60 points under a 38-point title.
    static double getRankHeightWithDubberCount(long count);
    void setViewWithRankList(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& list);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void layoutSubviews() override;
};
