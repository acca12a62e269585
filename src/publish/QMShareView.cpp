#include "src/publish/QMShareView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/publish/QMShareButton.h"

#include <algorithm>

namespace {
constexpr double kShareItemHeight = 60;
constexpr long kShareItemsPerRow = 3;
}  // namespace

std::shared_ptr<QMShareView> QMShareView::create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                 const std::vector<std::shared_ptr<UIImage>>& images) {
    auto panel = std::make_shared<QMShareView>();
    auto css = QMStyleSheet::currentStyleSheet();
    panel->setBackgroundColor(css->colorOfBlackMask);
    auto backgroundTap = std::make_shared<UITapGestureRecognizer>();
    std::weak_ptr<QMShareView> weak = panel;
    backgroundTap->addTarget(panel, [weak](const std::shared_ptr<Object>& sender) {
        auto p = weak.lock();
        auto tap = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
        if (!p || !tap) return;
        // Only taps outside the sheet close the panel.
        if (!CGRectContainsPoint(p->sheetView->frame(), tap->locationInView(p))) p->closeWithIndex(-1);
    });
    panel->addGestureRecognizer(backgroundTap);

    panel->sheetView = std::make_shared<UIView>();
    panel->sheetView->setBackgroundColor(css->color_9);
    panel->addSubview(panel->sheetView);
    panel->titleLabel = std::make_shared<UILabel>();
    panel->titleLabel->setText(title);
    panel->titleLabel->setFont(css->fontOfH2);
    panel->titleLabel->setTextColor(css->color_4);
    panel->titleLabel->setTextAlignment(NSTextAlignment::Center);
    panel->sheetView->addSubview(panel->titleLabel);
    const std::size_t count = std::min(itemTitles.size(), images.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto button = QMShareButton::create();
        button->setTitle(itemTitles[i], UIControlStateNormal);
        button->setTitleColor(css->color_4, UIControlStateNormal);
        button->setImage(images[i], UIControlStateNormal);
        const long index = long(i);
        button->addAction([weak, index] {
            if (auto p = weak.lock()) p->closeWithIndex(index);
        }, UIControlEventTouchUpInside);
        panel->sheetView->addSubview(button);
        panel->itemButtons.push_back(button);
    }
    panel->cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    panel->cancelButton->setTitle("取消", UIControlStateNormal);
    panel->cancelButton->setTitleColor(css->color_3, UIControlStateNormal);
    panel->cancelButton->setBackgroundColor(UIColor::whiteColor());
    panel->cancelButton->addAction([weak] {
        if (auto p = weak.lock()) p->closeWithIndex(-1);
    }, UIControlEventTouchUpInside);
    panel->sheetView->addSubview(panel->cancelButton);
    return panel;
}

double QMShareView::sheetHeight() const {
    const long rows = (long(itemButtons.size()) + kShareItemsPerRow - 1) / kShareItemsPerRow;
    return 44 + double(rows) * kShareItemHeight + 10 + 44;
}

void QMShareView::showInview(const std::shared_ptr<UIView>& view) {
    std::shared_ptr<UIView> host = view;
    if (!host) host = UIApplication::sharedApplication().keyWindow();
    if (!host) return;
    const CGSize size = host->bounds().size;
    setFrame({0, 0, size.width, size.height});
    const double h = sheetHeight();
    sheetView->setFrame({0, size.height, size.width, h});
    titleLabel->setFrame({0, 12, size.width, 20});
    const double itemWidth = (size.width - 30) / double(kShareItemsPerRow);
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        const double x = 15 + itemWidth * double(long(i) % kShareItemsPerRow);
        const double y = 44 + kShareItemHeight * double(long(i) / kShareItemsPerRow);
        itemButtons[i]->setFrame({x + 10, y + 8, itemWidth - 20, kShareItemHeight - 16});
    }
    cancelButton->setFrame({0, h - 44, size.width, 44});
    host->addSubview(sharedAs<UIView>());
    auto sheet = sheetView;
    UIView::animateWithDuration(0.2, [sheet, size, h] { sheet->setFrame({0, size.height - h, size.width, h}); });
}

void QMShareView::closeWithIndex(long index) {
    if (closing_) return;
    closing_ = true;
    auto self = sharedAs<QMShareView>();
    const CGSize size = bounds().size;
    const double h = sheetHeight();
    auto sheet = sheetView;
    UIView::animateWithDuration(0.2, [sheet, size, h] { sheet->setFrame({0, size.height, size.width, h}); }, [self, index](bool) {
        self->removeFromSuperview();
        auto block = self->shareViewDidClickItemBlock;
        if (block) block(*self, index);
    });
}
