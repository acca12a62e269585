#include "src/ads/QMForeignTeacherAdvertView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<QMForeignTeacherAdvertView> QMForeignTeacherAdvertView::create() {
    auto view = std::make_shared<QMForeignTeacherAdvertView>();
    view->build();
    view->buildListRow();
    markView(*view, QMTopAdvertViewIds::foreignTeacherRow);
    view->advertImageView->layer().cornerRadius = 32;
    view->activityLabel->setText("广告");
    return view;
}

void QMForeignTeacherAdvertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    advertImageView->setFrame({15, 10, 64, 64});
    titleLabel->setFrame({15 + 64 + 10, 10, w - 130, 20});
    infoLabel->setFrame({15 + 64 + 10, 10 + 20 + 5, w - 130, 20});
    activityLabel->setFrame({15 + 64 + 10, 35 + 20 + 3, 35, 15});
    closeButton->setFrame({w - 10 - 11, 5, 11, 11});
}
