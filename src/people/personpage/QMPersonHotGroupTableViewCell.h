#pragma once
// The group row of a personal page's info tab and of a user's joined-groups list: the group's
// cover, name, introduction, weekly liveness, group number and member count, with its own line
// at the row's bottom that the personal page hides.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMHotGroupModel;
class UIImageView;
class UILabel;

inline const std::string kQMPersonHotGroupTableViewCellIdentifier = "QMPersonHotGroupTableViewCell";

struct QMPersonHotGroupCellIds {
    static constexpr UIViewId<UIImageView> cover{"personGroupRow.cover"};
    static constexpr UIViewId<UILabel> title{"personGroupRow.title"};
    static constexpr UIViewId<UILabel> description{"personGroupRow.description"};
    static constexpr UIViewId<UILabel> weekLiveness{"personGroupRow.weekLiveness"};
    static constexpr UIViewId<UILabel> groupNumber{"personGroupRow.groupNumber"};
    static constexpr UIViewId<UILabel> memberCount{"personGroupRow.memberCount"};
    static constexpr UIViewId<UILabel> separator{"personGroupRow.separator"};
};

class QMPersonHotGroupTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMPersonHotGroupTableViewCell> create(const std::string& reuseIdentifier = kQMPersonHotGroupTableViewCellIdentifier);
    explicit QMPersonHotGroupTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> descriptionLabel;
    std::shared_ptr<UILabel> numLabel;
    std::shared_ptr<UILabel> groupIdLabel;
    std::shared_ptr<UILabel> weekliveLabel;
    std::shared_ptr<QMHotGroupModel> model;
    std::shared_ptr<UILabel> seperatorLabel;   // the line at the row's bottom

    // Keeps the group and fills the row; an empty introduction reads "暂无小组介绍" (the group
    // record gives it), a missing member count or limit reads 0.
    void setModel(const std::shared_ptr<QMHotGroupModel>& group);
    bool hideCustomSeperator() const { return hideCustomSeperator_; }
    // Hides only the bottom line.
    void setHideCustomSeperator(bool hidden);
    void layoutSubviews() override;

private:
    bool hideCustomSeperator_ = false;
};
