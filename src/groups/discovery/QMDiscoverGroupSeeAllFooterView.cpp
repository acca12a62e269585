#include "src/groups/discovery/QMDiscoverGroupSeeAllFooterView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMDiscoverGroupSeeAllFooterView> QMDiscoverGroupSeeAllFooterView::create(const std::string& reuseIdentifier) {
    auto view = std::make_shared<QMDiscoverGroupSeeAllFooterView>(reuseIdentifier);
    view->build();
    return view;
}

QMDiscoverGroupSeeAllFooterView::QMDiscoverGroupSeeAllFooterView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {}

void QMDiscoverGroupSeeAllFooterView::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(UIColor::whiteColor());
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextColor(css->color_1);
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setText("查看全部");
    contentView()->addSubview(titleLabel);
    seeAllImageView = std::make_shared<UIImageView>();
    seeAllImageView->setImage(UIImage::imageNamed("my箭头"));
    contentView()->addSubview(seeAllImageView);
    userInteractionEnabled = true;
    addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMDiscoverGroupSeeAllFooterView& view, const std::shared_ptr<UIGestureRecognizer>&) {
            if (view.clickBlock) view.clickBlock();
        })));
}

void QMDiscoverGroupSeeAllFooterView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    titleLabel->setFrame(CGRectMake((b.size.width - 100) / 2, 0, 100, b.size.height));
    seeAllImageView->setFrame(CGRectMake(CGRectGetMaxX(titleLabel->frame()), (b.size.height - 14) / 2, 8, 14));
}
