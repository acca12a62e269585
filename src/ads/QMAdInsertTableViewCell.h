#pragma once
// A table row that shows an advert view made elsewhere (the list's advert among its rows).
//
// Least form: the row around the given view; completed by the advertising feature that owns it.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMAdInsertTableViewCell : public UITableViewCell {
public:
    QMAdInsertTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier, std::shared_ptr<UIView> advertView);
    std::shared_ptr<UIView> advertView() const { return advertView_; }

private:
    std::shared_ptr<UIView> advertView_;
};
