#include "src/search/QMSearchResultFooterView.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"

std::shared_ptr<QMSearchResultFooterView> QMSearchResultFooterView::create(CGRect frame) {
    auto footer = std::make_shared<QMSearchResultFooterView>(frame);
    footer->setUp();
    return footer;
}

void QMSearchResultFooterView::setUp() {
    lineColor = UIColor_Hex::colorWithHexString("e6e6e6");
    clearButton = std::make_shared<UIButton>();
    clearButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(13));
    clearButton->setTitleColor(UIColor_Hex::colorWithHexString("ff5150"));
    clearButton->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
    clearButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::colorWithRed(217 / 255.0, 217 / 255.0, 217 / 255.0, 1), {320, 43}),
                                    UIControlStateHighlighted);
    addSubview(clearButton);
    topLine = std::make_shared<UIView>();
    bottomLine = std::make_shared<UIView>();
    for (const auto& line : {topLine, bottomLine}) {
        line->setBackgroundColor(lineColor);
        addSubview(line);
    }
}

void QMSearchResultFooterView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    clearButton->setFrame(b);
    topLine->setFrame({14, 0, std::max<CGFloat>(b.size.width - 14, 0), 0.5});
    bottomLine->setFrame({14, b.size.height - 0.5, std::max<CGFloat>(b.size.width - 14, 0), 0.5});
}
