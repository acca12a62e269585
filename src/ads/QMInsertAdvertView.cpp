#include "src/ads/QMInsertAdvertView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<QMInsertAdvertView> QMInsertAdvertView::create() {
    auto view = std::make_shared<QMInsertAdvertView>();
    view->build();
    view->buildListRow();
    markView(*view, QMTopAdvertViewIds::hotGroupsRow);
    view->advertImageView->layer().cornerRadius = 5;
    view->closeButton->setHidden(true);
    return view;
}

void QMInsertAdvertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    advertImageView->setFrame({40, 20, 55, 55});
    titleLabel->setFrame({40 + 55 + 10, 20, w - 130, 20});
    infoLabel->setFrame({40 + 55 + 10, 20 + 20 + 3, w - 130, 20});
    activityLabel->setFrame({40 + 55 + 10, 43 + 20 + 2, 35, 14});
    closeButton->setFrame({w - 10 - 11, 5, 11, 11});
}
