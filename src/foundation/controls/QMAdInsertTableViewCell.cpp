#include "src/foundation/controls/QMAdInsertTableViewCell.h"

QMAdInsertTableViewCell::QMAdInsertTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier,
                                                 std::shared_ptr<UIView> advertView)
    : UITableViewCell(style, std::move(reuseIdentifier)), advertView_(std::move(advertView)) {
    if (!advertView_) return;
    advertView_->setHidden(false);
    contentView()->addSubview(advertView_);
}

void QMAdInsertTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (advertView_) advertView_->setFrame(contentView()->bounds());
}
