#include "src/im/LCChatToolEmoticonContentView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/im/api/ESEmoticonManager.h"

#include <cmath>

namespace {
UIColor emoticonHex(unsigned rgb) {
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
}
constexpr double kEmoticonTabBarHeight = 37;
constexpr double kEmoticonPageControlHeight = 26;
constexpr NSInteger kEmoticonDeleteTag = 99;
constexpr NSInteger kEmoticonSlotTag = 100;
}  // namespace

std::shared_ptr<LCEmoticonButton> LCEmoticonButton::buttonWithType(UIButtonType) {
    auto button = std::make_shared<LCEmoticonButton>();
    button->hitTestEdgeInsets = {-5, -5, -5, -5};
    return button;
}

bool LCEmoticonButton::pointInside(CGPoint point, UIEvent* event) const {
    const UIEdgeInsets& i = hitTestEdgeInsets;
    if (!isEnabled() || isHidden() || (i.top == 0 && i.left == 0 && i.bottom == 0 && i.right == 0))
        return UIButton::pointInside(point, event);
    const CGRect b = bounds();
    const CGRect area{b.origin.x + i.left, b.origin.y + i.top, b.size.width - i.left - i.right, b.size.height - i.top - i.bottom};
    return point.x >= area.origin.x && point.x < area.origin.x + area.size.width && point.y >= area.origin.y &&
           point.y < area.origin.y + area.size.height;
}

std::shared_ptr<LCChatToolEmoticonContentView> LCChatToolEmoticonContentView::create(CGRect frame) {
    auto view = std::make_shared<LCChatToolEmoticonContentView>(frame);
    view->build();
    return view;
}

LCChatToolEmoticonContentView::LCChatToolEmoticonContentView(CGRect frame) : UIView(frame) {}

LCChatToolEmoticonContentView::~LCChatToolEmoticonContentView() {
    if (swipeView) {
        swipeView->dataSource.reset();
        swipeView->delegate.reset();
    }
}

void LCChatToolEmoticonContentView::build() {
    const CGFloat width = frame().size.width, height = frame().size.height;
    const UIColor background = emoticonHex(0xFAFAFA);
    setBackgroundColor(background);
    numberOfColumn = NSInteger(std::floor(float(width) / 45.714f));
    numberOfRow = 3;
    numberOfOnePage = numberOfColumn * numberOfRow;
    numberEmojiOfOnePage = numberOfOnePage - 1;
    const CGFloat tabTop = height - kEmoticonTabBarHeight;

    tabView = std::make_shared<UIScrollView>(CGRect{0, tabTop, width, kEmoticonTabBarHeight});
    markView(*tabView, LCChatToolEmoticonIds::packageTabs);
    tabView->setBackgroundColor(background);
    tabView->setScrollEnabled(false);
    tabView->showsHorizontalScrollIndicator = false;
    tabView->showsVerticalScrollIndicator = false;
    tabView->scrollsToTop = false;
    addSubview(tabView);
    const char* tabPictures[] = {"emoticon/default/Expression_1", "emoticon/emoji/emoji"};
    for (NSInteger i = 0; i < 2; ++i) {
        auto tab = std::make_shared<UIImageView>(CGRect{60.0 * double(i), 0, 60, kEmoticonTabBarHeight});
        tab->contentMode = UIViewContentMode::Center;
        tab->tag = 100 + i;
        tab->setImage(UIImage::imageNamed(tabPictures[i]));
        tab->userInteractionEnabled = true;
        tab->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [i](LCChatToolEmoticonContentView& view, const std::shared_ptr<UIGestureRecognizer>&) {
                view.setTabViewSelectedIndex(i);
            })));
        auto separator = std::make_shared<UIView>(CGRect{59, 0, 1, kEmoticonTabBarHeight});
        separator->setBackgroundColor(emoticonHex(0xC8C8C8));
        tab->addSubview(separator);
        tabView->addSubview(tab);
    }

    // A flat titled button: its colour follows its enabled state.
    sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*sendButton, LCChatToolEmoticonIds::sendButton);
    sendButton->setFrame({width - 60, tabTop, 60, kEmoticonTabBarHeight});
    sendButton->setTitle("发送");
    sendButton->setTitleColor(UIColor::whiteColor());
    sendButton->layer().cornerRadius = 0;
    sendButton->setBackgroundImage(UIImage_Color::imageWithColor(emoticonHex(0x007AFF)), UIControlStateNormal);
    sendButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.85, 0.85, 0.85, 1)),
                                   UIControlStateDisabled);
    sendButton->setEnabled(false);
    addSubview(sendButton);

    auto line = std::make_shared<UIView>(CGRect{0, tabTop - 1, width, 1});
    line->setBackgroundColor(emoticonHex(0xC8C8C8));
    addSubview(line);

    pageControl = std::make_shared<UIPageControl>(CGRect{0, tabTop - 1 - kEmoticonPageControlHeight, width, kEmoticonPageControlHeight});
    markView(*pageControl, LCChatToolEmoticonIds::pageDots);
    pageControl->setNumberOfPages(5);
    pageControl->setBackgroundColor(background);
    pageControl->pageIndicatorTintColor = UIColor::colorWithRed(187 / 255.0, 187 / 255.0, 187 / 255.0, 1);
    pageControl->currentPageIndicatorTintColor = UIColor::colorWithRed(139 / 255.0, 139 / 255.0, 139 / 255.0, 1);
    pageControl->addAction(guarded(this, [](LCChatToolEmoticonContentView& view) {
                               view.swipeView->scrollToItemAtIndex(view.pageControl->currentPage(), 0.15);
                           }),
                           UIControlEventValueChanged);
    addSubview(pageControl);

    swipeView = std::make_shared<PagingSwipeView>(CGRect{0, 0, width, pageControl->frame().origin.y});
    markView(*swipeView, LCChatToolEmoticonIds::pages);
    swipeView->setPagingEnabled(true);
    swipeView->setScrollEnabled(true);
    swipeView->setBackgroundColor(background);
    swipeView->dataSource = weakAs<PagingSwipeViewDataSource>();
    swipeView->delegate = weakAs<PagingSwipeViewDelegate>();
    addSubview(swipeView);
    updateTabColours();
    swipeView->reloadData();
}

std::shared_ptr<ESEmoticonPackage> LCChatToolEmoticonContentView::emoticonPackage() const {
    auto manager = ESEmoticonManager::sharedManager();
    return tabViewSelectedIndex_ != 0 ? manager->EmojiPackage() : manager->QQExpressionPackage();
}

NSInteger LCChatToolEmoticonContentView::numberOfPages() const {
    const auto package = emoticonPackage();
    if (!package || numberEmojiOfOnePage <= 0) return 0;
    const auto count = NSInteger(package->count());
    return (count + numberEmojiOfOnePage - 1) / numberEmojiOfOnePage;
}

void LCChatToolEmoticonContentView::updateTabColours() {
    for (NSInteger i = 0; i < 2; ++i) {
        if (auto tab = tabView->viewWithTag(100 + i))
            tab->setBackgroundColor(emoticonHex(i == tabViewSelectedIndex_ ? 0xC8C8C8 : 0xFAFAFA));
    }
}

void LCChatToolEmoticonContentView::setTabViewSelectedIndex(NSInteger index) {
    if (index == tabViewSelectedIndex_) return;
    (tabViewSelectedIndex_ == 0 ? lastIndexForQQExpression : lastIndexForEmoji) = swipeView->currentItemIndex();
    tabViewSelectedIndex_ = index;
    updateTabColours();
    swipeView->reloadData();
    swipeView->scrollToItemAtIndex(index == 0 ? lastIndexForQQExpression : lastIndexForEmoji, 0);
    pageControl->setCurrentPage(swipeView->currentItemIndex());
}

NSInteger LCChatToolEmoticonContentView::numberOfItemsInSwipeView(PagingSwipeView&) {
    const NSInteger pages = numberOfPages();
    pageControl->setNumberOfPages(pages);
    return pages;
}

std::shared_ptr<UIView> LCChatToolEmoticonContentView::newPageView() {
    auto page = std::make_shared<UIView>(CGRect{CGPointZero, swipeView->bounds().size});
    for (NSInteger i = 0; i < numberOfOnePage; ++i) {
        auto button = LCEmoticonButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({double(i % numberOfColumn) * 44 + 10, double(i / numberOfColumn) * 45 + 20, 32, 32});
        button->setBackgroundColor(UIColor::clearColor());
        button->imageView()->contentMode = UIViewContentMode::ScaleAspectFit;
        button->titleLabel()->setFont(UIFont::systemFontOfSize(26));
        button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
        // Emoji drawn without a colour font show as dark outlines.
        button->setTitleColor(UIColor::darkGrayColor());
        if (i == numberEmojiOfOnePage) {
            button->tag = kEmoticonDeleteTag;
            button->setImage(UIImage::imageNamed("btn_delete_emoji_normal"), UIControlStateNormal);
            button->setImage(UIImage::imageNamed("btn_delete_emoji_hightlighted"), UIControlStateHighlighted);
            button->hitTestEdgeInsets = {-5, -5, -15, -10};
        } else {
            button->tag = kEmoticonSlotTag + i;
        }
        const NSInteger tag = button->tag;
        button->addAction(guarded(this, [tag](LCChatToolEmoticonContentView& view) { view.emoticonButtonHandler(tag); }),
                          UIControlEventTouchUpInside);
        page->addSubview(button);
    }
    return page;
}

void LCChatToolEmoticonContentView::fillPage(const std::shared_ptr<UIView>& page, NSInteger pageIndex) {
    const auto package = emoticonPackage();
    const NSInteger count = package ? NSInteger(package->count()) : 0;
    for (NSInteger i = 0; i < numberEmojiOfOnePage; ++i) {
        auto button = std::dynamic_pointer_cast<UIButton>(page->viewWithTag(kEmoticonSlotTag + i));
        if (!button) continue;
        const NSInteger index = pageIndex * numberEmojiOfOnePage + i;
        const bool inside = index < count;
        button->setEnabled(inside);
        button->setTitle(std::nullopt);
        button->setBackgroundImage(nullptr);
        if (!inside) continue;
        if (package->type() == 1) button->setTitle(package->emojis()[std::size_t(index)]);
        else button->setBackgroundImage(package->emoticons()[std::size_t(index)]->image());
    }
}

std::shared_ptr<UIView> LCChatToolEmoticonContentView::swipeViewViewForItemAtIndex(PagingSwipeView&, NSInteger index,
                                                                                   const std::shared_ptr<UIView>& reusingView) {
    auto page = reusingView ? reusingView : newPageView();
    fillPage(page, index);
    return page;
}

void LCChatToolEmoticonContentView::swipeViewCurrentItemIndexDidChange(PagingSwipeView& view) {
    pageControl->setCurrentPage(view.currentItemIndex());
}

void LCChatToolEmoticonContentView::emoticonButtonHandler(NSInteger tag) {
    auto listener = delegate.lock();
    if (tag == kEmoticonDeleteTag) {
        if (listener) listener->emoticonContentViewDeleteBackward(*this);
        return;
    }
    const auto package = emoticonPackage();
    if (!package) return;
    const NSInteger index = (tag - kEmoticonSlotTag) + swipeView->currentItemIndex() * numberEmojiOfOnePage;
    if (index < 0 || index >= NSInteger(package->count())) return;
    const std::string text = package->type() == 1 ? package->emojis()[std::size_t(index)]
                                                  : package->emoticons()[std::size_t(index)]->name;
    if (listener) listener->emoticonContentViewDidSelectEmoticon(*this, text);
}
