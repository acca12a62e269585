#pragma once
// A table row that carries a popup advert view as a list row; the popup belongs to the host
// screen, which keeps one for its life. The row makes the popup visible.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMAdInsertTableViewCell : public UITableViewCell {
public:
    QMAdInsertTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier, std::shared_ptr<UIView> advertView);
    std::shared_ptr<UIView> advertView() const { return advertView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> advertView_;
};
