#include "src/albums/MainMoreView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/utils/QMUtils.h"

#include <cmath>

namespace {
UIColor panelGrey() { return UIColor::darkGrayColor(); }
}  // namespace

UIColor MainMoreView::checkedColor() { return UIColor::colorWithRed(137 / 255.0, 202 / 255.0, 57 / 255.0, 1); }

std::shared_ptr<MainMoreView> MainMoreView::create(CGRect frame) {
    auto panel = std::make_shared<MainMoreView>(frame);
    panel->setUp();
    return panel;
}

MainMoreView::MainMoreView(CGRect frame) : UIScrollView(frame) {}

void MainMoreView::setUp() {
    setBackgroundColor(UIColor::whiteColor());
    userInteractionEnabled = true;
    nextBlockY = 0;
    for (auto direction : {UISwipeGestureRecognizerDirectionUp, UISwipeGestureRecognizerDirectionDown}) {
        auto recognizer = std::make_shared<UISwipeGestureRecognizer>();
        recognizer->direction = direction;
        recognizer->addTarget(sharedAs<MainMoreView>(), &MainMoreView::swipe);
        addGestureRecognizer(recognizer);
    }
    reloadDataView();
}

std::shared_ptr<UILabel> MainMoreView::getLabelWithFrame(CGRect frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setTextColor(UIColor::lightGrayColor());
    label->setFont(UIFont::boldSystemFontOfSize(14));
    return label;
}

std::shared_ptr<MoreButton> MainMoreView::getButtonWithFrame(CGRect frame, NSInteger tag, const Json& dict, const Json& bigDict) {
    auto button = std::make_shared<MoreButton>();
    button->setFrame(frame);
    button->tag = tag;
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    button->layer().cornerRadius = 15;
    button->setClipsToBounds(true);
    button->setBackgroundColor(UIColor::whiteColor());
    button->setTitleColor(panelGrey(), UIControlStateNormal);
    button->dict = dict;
    button->bigDict = bigDict;
    button->addTarget(sharedAs<MainMoreView>(), &MainMoreView::click, UIControlEventTouchUpInside);
    return button;
}

void MainMoreView::addSearchButton() {
    const CGFloat W = QMUtils::GetScreeWidth();
    searchButton = UIButton::buttonWithType(UIButtonType::Custom);
    searchButton->setFrame({20, 10, W - 40, 30});
    searchButton->setBackgroundColor(UIColor::whiteColor());
    if (auto image = UIImage::imageNamed("SearchPage_SearchButtonBack"))
        searchButton->setBackgroundImage(image->resizableImageWithCapInsets({0, 140, 0, 144}));
    searchButton->addTarget(sharedAs<MainMoreView>(), &MainMoreView::search, UIControlEventTouchUpInside);
    addSubview(searchButton);
    nextBlockY = searchButton->frame().size.height + 10;
}

void MainMoreView::reloadDataView() {
    const CGFloat W = QMUtils::GetScreeWidth();
    if (ismainViewSearch) addSearchButton();
    else nextBlockY = 0;
    const Json groups = dataArray.is_array() ? dataArray : Json::array();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Json& group = groups[i];
        if (!group.is_object()) continue;
        const Json& list = jsonAt(group, "list");
        arrs.push_back(list);
        parameters.push_back(stringValue(jsonAt(group, "key")));
        parameters.push_back(stringValue(jsonAt(group, "checked")));
        const std::size_t n = list.is_array() ? list.size() : 0;
        const long rows = static_cast<long>((n + 3) / 4);
        const CGFloat blockHeight = rows * 35 + 31;
        auto block = std::make_shared<UIView>(CGRect{0, nextBlockY, W, blockHeight});
        block->setBackgroundColor(UIColor::whiteColor());
        addSubview(block);
        auto name = getLabelWithFrame({29, 10, 34, 21});
        name->setText(stringValue(jsonAt(group, "name")));
        block->addSubview(name);
        const std::string checked = stringValue(jsonAt(group, "checked"));
        for (std::size_t j = 0; j < n; ++j) {
            const Json& value = list[j];
            const CGFloat x = 25 + std::floor((W - 25) * static_cast<CGFloat>(j % 4) / 4);
            const CGFloat y = static_cast<CGFloat>(j / 4) * 35 + 35;
            auto button = getButtonWithFrame({x, y, std::floor((W - 50) / 4), 30}, static_cast<NSInteger>(j) + kValueTagBase, value, group);
            button->setTitle(stringValue(jsonAt(value, "name")));
            button->titleLabel()->adjustsFontSizeToFitWidth = true;
            if (stringValue(jsonAt(value, "value")) == checked && !isNull(jsonAt(group, "checked"))) {
                button->setBackgroundColor(checkedColor());
                button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
            }
            block->addSubview(button);
        }
        nextBlockY += rows * 35 + 35;
        if (i + 1 == groups.size()) height = block->frame().origin.y + block->frame().size.height;
    }
    auto fold = UIButton::buttonWithType(UIButtonType::Custom);
    fold->setFrame({0, height, frame().size.width, 15});
    fold->setBackgroundColor(UIColor::whiteColor());
    auto arrow = std::make_shared<UIImageView>(CGRect{std::floor((W - 12) / 2), 5, 12, 8});
    arrow->setImage(UIImage::imageNamed("MorePage_ArrowUp"));
    fold->addSubview(arrow);
    fold->addTarget(sharedAs<MainMoreView>(), &MainMoreView::arrowUpBtnTap, UIControlEventTouchUpInside);
    fold->setHidden(true);
    addSubview(fold);
    arrowBtn = fold;
    height += 10;
    if (height > 150) {
        CGRect f = frame();
        f.size.height = height;
        setFrame(f);
    }
    if (auto d = moredelegate.lock()) d->getChecked(dataArray, parameters);
}

void MainMoreView::click(const std::shared_ptr<MoreButton>& button) {
    if (!button) return;
    if (auto block = button->superview())
        for (const auto& sibling : block->subviews())
            if (auto other = std::dynamic_pointer_cast<MoreButton>(sibling)) {
                other->setBackgroundColor(UIColor::whiteColor());
                other->setTitleColor(panelGrey(), UIControlStateNormal);
            }
    button->setBackgroundColor(checkedColor());
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    NSNotificationCenter::defaultCenter().post(kMainMoreListButtonClicked, nullptr,
                                               Json{{"smallDict", button->dict}, {"bigDict", button->bigDict}});
}

void MainMoreView::swipe(const std::shared_ptr<UISwipeGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (recognizer->direction == UISwipeGestureRecognizerDirectionUp) {
        if (block1) block1();
    } else if (recognizer->direction == UISwipeGestureRecognizerDirectionDown) {
        if (block2) block2();
    }
}

void MainMoreView::arrowUpBtnTap() { NSNotificationCenter::defaultCenter().post(kMainMoreArrowUp); }

void MainMoreView::search() { NSNotificationCenter::defaultCenter().post(kMainMoreSearch); }
