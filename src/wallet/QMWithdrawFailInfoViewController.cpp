#include "src/wallet/QMWithdrawFailInfoViewController.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"

void QMWithdrawFailInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle(QMLocalization::stringForKey("withdraw_fail_info"));
    view()->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    showInfo();
}

void QMWithdrawFailInfoViewController::setFailInfo(const std::string& failInfo) {
    failInfo_ = failInfo;
    if (isViewLoaded()) showInfo();
}

void QMWithdrawFailInfoViewController::showInfo() {
    if (!infoLabel) {
        infoLabel = std::make_shared<UILabel>(CGRectMake(15, 57, 344, 20));
        markView(*infoLabel, QMWithdrawFailInfoIds::info);
        infoLabel->setTextAlignment(NSTextAlignment::Left);
        infoLabel->setTextColor(UIColor::redColor());
        infoLabel->setFont(UIFont::systemFontOfSize(17));
        infoLabel->setNumberOfLines(0);
        infoLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        view()->addSubview(infoLabel);
    }
    const CGFloat height =
        NSString_Size::textSizeWithFont(failInfo_, UIFont::systemFontOfSize(17), CGSizeMake(344, 100000)).height;
    CGRect frame = infoLabel->frame();
    frame.size.height = height + 5;
    infoLabel->setFrame(frame);
    infoLabel->setText(failInfo_);
}
