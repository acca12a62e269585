#include "src/foundation/controls/SRValuePickerView.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
CGSize screenSize() { return UIScreen::mainScreen()->bounds().size; }
bool wideScreen() { return screenSize().width == 414; }
}  // namespace

std::shared_ptr<SRValuePickerView> SRValuePickerView::create() {
    auto view = std::make_shared<SRValuePickerView>();
    view->initSubViews();
    return view;
}

SRValuePickerView::SRValuePickerView() : UIView(CGRect{{0, 0}, screenSize()}) {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    userInteractionEnabled = true;
    pickerHeight = wideScreen() ? 130 : 120;
}

void SRValuePickerView::initSubViews() {
    auto style = QMStyleSheet::currentStyleSheet();
    bottomView = std::make_shared<UIView>();
    markView(*bottomView, QMValuePickerIds::sheet);
    bottomView->setBackgroundColor(UIColor::whiteColor());
    addSubview(bottomView);

    statePicker = std::make_shared<UIPickerView>();
    markView(*statePicker, QMValuePickerIds::picker);
    statePicker->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    statePicker->setBackgroundColor(UIColor::whiteColor());
    statePicker->showsSelectionIndicator = true;
    statePicker->dataSource = self<UIPickerViewDataSource>();
    statePicker->delegate = self<UIPickerViewDelegate>();
    bottomView->addSubview(statePicker);

    controllerToolBar = std::make_shared<UIView>();
    controllerToolBar->setBackgroundColor(UIColor::colorWithRed(0.9333, 0.9333, 0.9333, 1));
    bottomView->addSubview(controllerToolBar);

    auto makeButton = [&](const std::string& title, void (SRValuePickerView::*action)()) {
        auto b = UIButton::buttonWithType(UIButtonType::System);
        b->titleLabel()->setTextAlignment(NSTextAlignment::Center);
        b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        b->addTarget(this, action, UIControlEventTouchUpInside);
        b->setTitle(title, UIControlStateNormal);
        b->setTitleColor(style->color_1, UIControlStateNormal);
        controllerToolBar->addSubview(b);
        return b;
    };
    finishBtn = makeButton("完成", &SRValuePickerView::finishBtnClicked);
    markView(*finishBtn, QMValuePickerIds::doneButton);
    cancelBtn = makeButton("取消", &SRValuePickerView::canceBtnClicked);
    markView(*cancelBtn, QMValuePickerIds::cancelButton);

    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setText(pickerTitle_);
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    titleLabel->setTextColor(style->color_3);
    controllerToolBar->addSubview(titleLabel);
}

void SRValuePickerView::layoutSelfSubviews() {
    const CGSize s = screenSize();
    const CGFloat W = s.width, H = s.height;
    bottomView->setFrame({0, H, W, CGFloat(pickerHeight)});
    statePicker->setFrame({0, 40, W, CGFloat(pickerHeight) - 40});
    controllerToolBar->setFrame({0, 0, W, 40});
    finishBtn->setFrame({W - 70, 5, 70, 30});
    cancelBtn->setFrame({0, 5, 70, 30});
    titleLabel->setFrame({70, 5, W - 140, 30});
}

void SRValuePickerView::setPickerTitle(const std::string& title) {
    pickerTitle_ = title;
    if (titleLabel) titleLabel->setText(title);
}

void SRValuePickerView::setDataSource(std::vector<std::string> values) {
    values_ = std::move(values);
    const long base = wideScreen() ? 130 : 120, cap = wideScreen() ? 266 : 256;
    pickerHeight = std::min<long>(long(values_.size()) * 20 + base, cap);
    if (!values_.empty()) {
        stateStr = values_.front();
        selectedRow_ = 0;
    }
    layoutSelfSubviews();
    statePicker->layoutIfNeeded();
    statePicker->reloadAllComponents();
    statePicker->selectRow(0, 0, false);
}

void SRValuePickerView::setDefaultStr(std::optional<std::string> value) {
    defaultStr_ = value;
    stateStr = value.value_or("");
    if (!value) return;
    auto it = std::find(values_.begin(), values_.end(), *value);
    if (it != values_.end()) {
        const long row = long(it - values_.begin());
        setSelectedRow(row);
        statePicker->selectRow(row, 0, false);
    } else {
        selectedRow_ = 0;
    }
}

void SRValuePickerView::setSelectedRow(long row) {
    selectedRow_ = row;
    if (row > 0 && row < long(values_.size())) stateStr = values_[std::size_t(row)];
}

void SRValuePickerView::show() {
    auto window = UIApplication::sharedApplication().keyWindow();
    if (!window) return;
    window->addSubview(self<UIView>());
    window->bringSubviewToFront(self<UIView>());
    const CGFloat H = screenSize().height;
    if (bottomView->frame().origin.y != H) return;
    auto sheet = bottomView;
    const CGFloat lift = CGFloat(pickerHeight);
    UIView::animateWithDuration(0.3, [sheet, lift] {
        CGRect f = sheet->frame();
        f.origin.y -= lift;
        sheet->setFrame(f);
    });
}

void SRValuePickerView::removeSelfFromSupView() {
    const CGFloat H = screenSize().height;
    if (bottomView->frame().origin.y != H - CGFloat(pickerHeight)) return;
    auto sheet = bottomView;
    const CGFloat drop = CGFloat(pickerHeight);
    UIView::animateWithDuration(
        0.3,
        [sheet, drop] {
            CGRect f = sheet->frame();
            f.origin.y += drop;
            sheet->setFrame(f);
        },
        // The picker stays until it has left the window.
        [keepAliveUntilRemoved = self<UIView>()](bool) { keepAliveUntilRemoved->removeFromSuperview(); });
}

void SRValuePickerView::finishBtnClicked() {
    if (valueDidSelectBlock) valueDidSelectBlock(stateStr, selectedRow_);
    removeSelfFromSupView();
}

void SRValuePickerView::canceBtnClicked() { removeSelfFromSupView(); }

void SRValuePickerView::touchesEnded(const UITouchSet&, UIEvent*) { removeSelfFromSupView(); }

NSInteger SRValuePickerView::pickerViewNumberOfRowsInComponent(UIPickerView&, NSInteger) { return NSInteger(values_.size()); }

std::optional<std::string> SRValuePickerView::pickerViewTitleForRow(UIPickerView&, NSInteger row, NSInteger) {
    if (row < 0 || std::size_t(row) >= values_.size()) return std::nullopt;
    return values_[std::size_t(row)];
}

void SRValuePickerView::pickerViewDidSelectRow(UIPickerView&, NSInteger row, NSInteger) {
    if (row < 0 || std::size_t(row) >= values_.size()) return;
    stateStr = values_[std::size_t(row)];
    selectedRow_ = long(row);
}
