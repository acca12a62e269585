#pragma once
// A source row of the task chooser: its icon (a bundle picture for my collection and my
// textbooks, a downloaded one for the server's categories), its title and a thin rule below.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMAddTaskDetailDataModel;
class UIImageView;
class UILabel;

struct QMAddTaskCellIds {
    static constexpr UIViewId<UILabel> title{"taskVideoRow.title"};
};

class QMAddTaskTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "AddTaskCell";
    explicit QMAddTaskTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<UIImageView> headerImage;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<QMAddTaskDetailDataModel> dataModel;

    void setDataModel(const std::shared_ptr<QMAddTaskDetailDataModel>& model);
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> rule_;
    std::shared_ptr<UIImageView> arrow_;
};
