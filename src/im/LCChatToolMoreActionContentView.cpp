#include "src/im/LCChatToolMoreActionContentView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <cmath>

namespace {
struct MoreActionSlot {
    const char* image;
    const char* title;
    unsigned long action;
};
// The slots with content; the others of the eight stay empty.
constexpr MoreActionSlot kMoreActionSlots[] = {
    {"sms_btn_camera", "拍照", 3},
    {"sms_btn_photo", "照片", 2},
    {"sms_btn_mydub", "我的作品", 5},
};
}  // namespace

std::shared_ptr<LCChatToolMoreActionContentView> LCChatToolMoreActionContentView::create(CGRect frame) {
    auto view = std::make_shared<LCChatToolMoreActionContentView>(frame);
    view->build();
    return view;
}

LCChatToolMoreActionContentView::LCChatToolMoreActionContentView(CGRect frame) : UIView(frame) {}

LCChatToolMoreActionContentView::~LCChatToolMoreActionContentView() = default;

void LCChatToolMoreActionContentView::build() {
    setBackgroundColor(UIColor_Hex::colorWithHexString("FAFAFA"));
    swipeView = std::make_shared<PagingSwipeView>(bounds());
    swipeView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    swipeView->setScrollEnabled(false);
    swipeView->dataSource = sharedAs<LCChatToolMoreActionContentView>();
    swipeView->delegate = sharedAs<LCChatToolMoreActionContentView>();
    addSubview(swipeView);
    swipeView->reloadData();
}

NSInteger LCChatToolMoreActionContentView::numberOfItemsInSwipeView(PagingSwipeView&) { return 1; }

std::optional<CGSize> LCChatToolMoreActionContentView::swipeViewItemSize(PagingSwipeView& view) { return view.bounds().size; }

std::shared_ptr<UIView> LCChatToolMoreActionContentView::swipeViewViewForItemAtIndex(PagingSwipeView&, NSInteger,
                                                                                    const std::shared_ptr<UIView>& reusingView) {
    return reusingView ? reusingView : makePage();
}

std::shared_ptr<UIView> LCChatToolMoreActionContentView::makePage() {
    auto page = std::make_shared<UIView>(swipeView->bounds());
    page->setBackgroundColor(UIColor::whiteColor());
    const double gap = (std::floor(UIScreen::mainScreen()->bounds().size.width) - 240) / 5;
    auto style = QMStyleSheet::defaultStyleSheet();
    for (int i = 0; i < 8; ++i) {
        const CGRect frame{gap + (gap + 60) * (i % 4), 95.0 * (i / 4) + 20, 60, 60};
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->tag = 100 + i;
        button->setBackgroundColor(UIColor::clearColor());
        page->addSubview(button);
        auto label = std::make_shared<UILabel>(CGRect{frame.origin.x - 7, frame.origin.y + frame.size.height + 5, 75, 24});
        label->tag = 200 + i;
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(style->fontOfH3);
        label->setTextColor(style->color_5);
        page->addSubview(label);
        if (i >= int(std::size(kMoreActionSlots))) continue;
        const auto& slot = kMoreActionSlots[i];
        button->setImage(UIImage::imageNamed(slot.image));
        label->setText(slot.title);
        const unsigned long action = slot.action;
        button->addTarget(sharedAs<LCChatToolMoreActionContentView>(),
                          guarded(this, [action](LCChatToolMoreActionContentView& view, const std::shared_ptr<Object>&) {
                              view.actionTapped(action);
                          }),
                          UIControlEventTouchUpInside);
    }
    return page;
}

void LCChatToolMoreActionContentView::actionTapped(unsigned long action) {
    if (auto d = delegate.lock()) d->moreActionContentViewDidSelectAction(*this, action);
}
