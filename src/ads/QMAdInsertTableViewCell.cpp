#include "src/ads/QMAdInsertTableViewCell.h"

QMAdInsertTableViewCell::QMAdInsertTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier,
                                                 std::shared_ptr<UIView> advertView)
    : UITableViewCell(style, std::move(reuseIdentifier)), advertView_(std::move(advertView)) {
    if (advertView_) contentView()->addSubview(advertView_);
}
