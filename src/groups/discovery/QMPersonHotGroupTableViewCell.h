#pragma once
// The group row of a personal page's info tab and of a user's joined-groups list: the group's
// picture, name, member count and introduction, with its own bottom separator.
//
// Least form: what the personal page shows of a group; completed by the group discovery
// feature that owns it.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMHotGroupModel;
class UIImageView;
class UILabel;

class QMPersonHotGroupTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMPersonHotGroupTableViewCell> create(const std::string& reuseIdentifier = "QMPersonHotGroupTableViewCell");
    explicit QMPersonHotGroupTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> groupImageView;
    std::shared_ptr<UILabel> nameLabel, countLabel, descLabel;
    std::shared_ptr<UIView> customSeperator;
    std::shared_ptr<QMHotGroupModel> model;

    void setModel(const std::shared_ptr<QMHotGroupModel>& group);
    bool hideCustomSeperator() const { return hideCustomSeperator_; }
    void setHideCustomSeperator(bool hidden);
    void layoutSubviews() override;

private:
    bool hideCustomSeperator_ = false;
};
