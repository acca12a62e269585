#include "src/teachers/search/QMDubbingSearchBar.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMDubbingSearchBar> QMDubbingSearchBar::create(CGRect frame) {
    auto bar = std::make_shared<QMDubbingSearchBar>(frame);
    bar->setUp();
    return bar;
}

QMDubbingSearchBar::QMDubbingSearchBar(CGRect frame) : UIView(CGRect{0, frame.origin.y, frame.size.width, kHeight}) {}

void QMDubbingSearchBar::setUp() {
    styleSheet = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    searchTextFieldBackgroudView = std::make_shared<UIView>();
    searchTextFieldBackgroudView->layer().cornerRadius = 16;
    searchTextFieldBackgroudView->setBackgroundColor(styleSheet->color_8);
    addSubview(searchTextFieldBackgroudView);
    searchCancleButton = std::make_shared<UIButton>();
    searchCancleButton->setTitle(std::string("取消"));
    searchCancleButton->setTitleColor(styleSheet->color_1);
    searchCancleButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(styleSheet->fontOfH3->pointSize()));
    searchCancleButton->addAction(guarded(this, [](auto& bar) { bar.didClickCancleButton(); }), UIControlEventTouchUpInside);
    addSubview(searchCancleButton);
    searchIconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("search_icon"));
    searchIconImageView->contentMode = UIViewContentMode::Center;
    addSubview(searchIconImageView);
    searchClearButton = std::make_shared<UIButton>();
    markView(*searchClearButton, QMDubbingSearchBarIds::clearButton);
    searchClearButton->setImage(UIImage::imageNamed("search_text_clear"));
    searchClearButton->setHidden(true);
    searchClearButton->addAction(guarded(this, [](auto& bar) { bar.didClickClearButton(); }), UIControlEventTouchUpInside);
    addSubview(searchClearButton);
    searchTextField = std::make_shared<UITextField>();
    markView(*searchTextField, QMDubbingSearchBarIds::field);
    searchTextField->setFont(UIFont::boldSystemFontOfSize(styleSheet->fontOfH3->pointSize()));
    searchTextField->textColor = styleSheet->color_3;
    searchTextField->returnKeyType = UIReturnKeyType::Search;
    searchTextField->delegate = self<QMDubbingSearchBar>();
    addSubview(searchTextField);
    for (const auto& part : std::initializer_list<std::shared_ptr<UIView>>{searchIconImageView, searchTextField, searchCancleButton})
        part->setAlpha(0);
    UIView::animateWithDuration(0.5, guarded(this, [](auto& bar) {
        bar.searchIconImageView->setAlpha(1);
        bar.searchTextField->setAlpha(1);
        bar.searchCancleButton->setAlpha(1);
    }));
}

void QMDubbingSearchBar::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGRect back{15, 6, std::max<CGFloat>(w - 15 - 55, 0), 32};
    searchTextFieldBackgroudView->setFrame(back);
    searchCancleButton->setFrame({w - 55, 0, 55, 44});
    searchIconImageView->setFrame({back.origin.x + 5, back.origin.y, 32, 32});
    searchClearButton->setFrame({back.origin.x + back.size.width - 5 - 32, back.origin.y, 32, 32});
    const CGFloat fieldX = back.origin.x + 5 + 32;
    searchTextField->setFrame({fieldX, back.origin.y, std::max<CGFloat>(searchClearButton->frame().origin.x - fieldX, 0), 32});
}

std::string QMDubbingSearchBar::searchBarText() const { return searchTextField->text(); }

void QMDubbingSearchBar::setSearchPlaceholder(const std::string& placeholder) { searchTextField->placeholder = placeholder; }

bool QMDubbingSearchBar::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) {
    auto target = delegate.lock();
    if (string == "\n") {
        if (target) target->dubbingSearchBarSearchButtonClicked(*this);
        return false;
    }
    // Report the text the field will hold once the edit is made.
    const std::string& current = textField.text();
    std::string next = current;
    if (auto bytes = Utf16::byteRange(current, range)) next.replace(bytes->offset, bytes->length, string);
    if (next.empty()) {
        searchClearButton->setHidden(true);
        if (target) target->dubbingSearchBarTextDidChange(*this, next);
        return true;
    }
    searchClearButton->setHidden(false);
    if (target) target->dubbingSearchBarTextDidChange(*this, next);
    return true;
}

bool QMDubbingSearchBar::textFieldShouldReturn(UITextField&) {
    if (auto target = delegate.lock()) target->dubbingSearchBarSearchButtonClicked(*this);
    return false;
}

void QMDubbingSearchBar::didClickClearButton() {
    searchTextField->setText("");
    searchClearButton->setHidden(true);
    if (auto target = delegate.lock()) target->dubbingSearchBarClearButtonClicked(*this);
}

void QMDubbingSearchBar::didClickCancleButton() {
    if (auto target = delegate.lock()) target->dubbingSearchBarCancelButtonClicked(*this);
}
