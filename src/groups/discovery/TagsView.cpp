#include "src/groups/discovery/TagsView.h"

#include "platform/core/Value.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace {
constexpr CGFloat kTagsViewWidth = 320;
UIColor tagsViewMarkColor() { return UIColor::colorWithRed(153 / 255.0, 194 / 255.0, 73 / 255.0, 1); }
}  // namespace

TagsView::TagsView() : UIView(CGRectMake(0, 0, kTagsViewWidth, 80)) {}

void TagsView::setDataArray(const std::vector<Json>& data) {
    dataArray_ = data;
    createUI();
}

void TagsView::setDefaltIndex(NSInteger index) {
    defaltIndex_ = index;
    itemSelected(index);
}

void TagsView::createUI() {
    for (const auto& label : labels_) label->removeFromSuperview();
    labels_.clear();
    if (line_) line_->removeFromSuperview();

    std::shared_ptr<UILabel> previous;
    for (std::size_t i = 0; i < dataArray_.size(); ++i) {
        const Json tag = dataArray_[i];
        auto label = std::make_shared<UILabel>(CGRectZero);
        label->setText(stringValue(jsonAt(tag, "name")));
        label->setFont(UIFont::systemFontOfSize(20));
        label->sizeToFit();
        const CGSize fitted = label->frame().size;
        const CGFloat width = std::min<CGFloat>(std::max(fitted.width, fitted.height), 300) + 8;
        CGFloat x = 20, y = 30;
        if (previous) {
            x = previous->frame().origin.x + previous->frame().size.width + 10;
            y = previous->frame().origin.y;
            if (x + width > kTagsViewWidth) {
                x = 20;
                y += 40;
            }
        }
        label->setFrame(CGRectMake(x, y, width, fitted.height));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(14));
        label->layer().cornerRadius = fitted.height / 2;
        label->layer().borderWidth = 0.5;
        label->layer().borderColor = UIColor::grayColor();
        label->setClipsToBounds(true);
        label->setTextColor(UIColor::grayColor());
        label->setBackgroundColor(UIColor::whiteColor());
        label->tag = NSInteger(i);
        label->userInteractionEnabled = true;
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addAction([weak = weakAs<TagsView>(), tag, index = NSInteger(i)] {
            auto strip = weak.lock();
            if (!strip) return;
            if (strip->tagsTapBlock) strip->tagsTapBlock(tag);
            strip->itemSelected(index);
        });
        label->addGestureRecognizer(tap);
        addSubview(label);
        labels_.push_back(label);
        previous = label;
    }
    const CGFloat height = previous ? previous->frame().origin.y + 50 : 80;
    setFrame(CGRectMake(0, 0, kTagsViewWidth, height));
    line_ = std::make_shared<UIView>(CGRectMake(10, height - 0.5, kTagsViewWidth, 0.5));
    line_->setBackgroundColor(UIColor_Hex::colorWithHexString("ededed"));
    addSubview(line_);
}

void TagsView::itemSelected(NSInteger index) {
    for (const auto& label : labels_) {
        const bool marked = label->tag == index;
        label->setBackgroundColor(marked ? tagsViewMarkColor() : UIColor::whiteColor());
        label->layer().borderColor = marked ? tagsViewMarkColor() : UIColor::grayColor();
        label->setTextColor(marked ? UIColor::whiteColor() : UIColor::grayColor());
    }
}
