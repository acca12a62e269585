#pragma once
// A row of a contest's rank list: place, avatar, nickname, the work's material and its value
// under the title of the contest's rank type.
#include "platform/ui/UITableView.h"

#include <memory>

class QMMatchDubBModel;
class UIImageView;
class UILabel;


class QMMatchRankTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMMatchRankTableViewCell";
    static constexpr CGFloat kHeight = 70;
    explicit QMMatchRankTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> orderLabel;
    std::shared_ptr<UILabel> nickName;
    std::shared_ptr<UILabel> dubbingtitle;
    std::shared_ptr<UILabel> dubbingScore;
    std::shared_ptr<UILabel> rankTitleLabel;

    void updateRankData(const std::shared_ptr<QMMatchDubBModel>& model, long index);
    void layoutSubviews() override;
};
