#include "src/activities/QMNewDubbingView.h"

#include "platform/ui/CALayer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMNewDubbingView> QMNewDubbingView::create(CGRect frame) {
    auto tile = std::make_shared<QMNewDubbingView>(frame);
    tile->setUp();
    return tile;
}

void QMNewDubbingView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->layer().setMasksToBounds(true);
    addSubview(coverImageView);
    personImageView = std::make_shared<UIImageView>();
    addSubview(personImageView);
    nickName = std::make_shared<UILabel>();
    nickName->setFont(css->fontOfH4);
    nickName->setTextColor(css->color_3);
    addSubview(nickName);
}

void QMNewDubbingView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    // The cover takes all but the 40-pt author line below it.
    const CGFloat cover = std::max<CGFloat>(h - 40, 0);
    coverImageView->setFrame({0, 0, w, cover});
    personImageView->setFrame({0, cover + 8, 24, 24});
    personImageView->layer().cornerRadius = personImageView->frame().size.width / 2;
    nickName->setFrame({30, cover + 10, std::max<CGFloat>(w - 30, 0), 20});
}

void QMNewDubbingView::updateData(const std::shared_ptr<QMMatchDubBModel>& work) {
    if (!work) return;
    UIImageView_WebCache::setImageWithURL(coverImageView, work->coursePic, UIImage::imageNamed("common_default_photo"));
    layoutIfNeeded();
    personImageView->layer().cornerRadius = personImageView->frame().size.width / 2;
    personImageView->layer().setMasksToBounds(true);
    UIImageView_WebCache::setImageWithURL(personImageView, work->avatar, UIImage::imageNamed("default_avatar"));
    nickName->setText(work->nickName);
}
