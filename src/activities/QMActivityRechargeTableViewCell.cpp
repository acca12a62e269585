#include "src/activities/QMActivityRechargeTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMStyleSheet.h"

QMActivityRechargeTableViewCell::QMActivityRechargeTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : QMActivityDefaultTableViewCell(style, std::move(reuseIdentifier)) {
    // The twin of the default card leaves the background to the cell itself.
    contentView()->setBackgroundColor(std::nullopt);
    contentView()->layer().borderWidth = 0;
}

void QMActivityRechargeTableViewCell::reloadData(const std::shared_ptr<QMActivityModel>& activity) {
    model = activity;
    contentView()->layer().borderWidth = 10;
    contentView()->layer().borderColor = styleSheet->colorOfBackground;
    if (!activity) return;
    fillCard(*activity);
    UIImageView_WebCache::setImageWithURL(activityImage, activity->pic, UIImage_Color::imageWithColor(styleSheet->color_8));
}

void QMActivityRechargeTableViewCell::didClickRechargeButton() {
    if (rechargeBlock) rechargeBlock();
}

void QMActivityRechargeTableViewCell::didClickInfoButton() {
    if (!infoBlock) return;
    if (model && !model->url.empty()) infoBlock(model->url);
    else infoBlock(std::nullopt);
}
