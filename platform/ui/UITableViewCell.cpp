#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UIView(CGRect{{0, 0}, {320, 44}}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<UIView> UITableViewCell::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<UIView>(bounds());
        contentView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        textLabel_->setFont(UIFont::systemFontOfSize(style_ == UITableViewCellStyle::Subtitle ? 18 : 17));
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == UITableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<UILabel>();
        bool subtitle = style_ == UITableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(UIFont::systemFontOfSize(subtitle ? 12 : 17));
        if (style_ == UITableViewCellStyle::Value1) detailTextLabel_->setTextColor(UIColor::colorWithWhite(0.56, 1));
        if (style_ == UITableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView()->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<UIImageView> UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setSelected(bool s, bool) {
    selected_ = s;
    for (auto& l : {textLabel_, detailTextLabel_})
        if (l) l->highlighted = (s || highlighted_) && selectionStyle != UITableViewCellSelectionStyle::None;
    setNeedsDisplay();
}

void UITableViewCell::setHighlighted(bool h, bool) {
    highlighted_ = h;
    setNeedsDisplay();
}

void UITableViewCell::setEditing(bool e, bool) {
    editing_ = e;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::showActionButtons(std::vector<std::shared_ptr<UIButton>> buttons) {
    hideActionButtons();
    actionButtons_ = std::move(buttons);
    CGFloat x = bounds().size.width;
    // The first action sits at the far right, as the platform orders them.
    for (auto& b : actionButtons_) {
        b->sizeToFit();
        CGFloat w = std::max<CGFloat>(74, b->frame().size.width + 30);
        x -= w;
        b->setFrame({{x, 0}, {w, bounds().size.height}});
        addSubview(b);
    }
}

void UITableViewCell::hideActionButtons() {
    for (auto& b : actionButtons_) b->removeFromSuperview();
    actionButtons_.clear();
}

void UITableViewCell::layoutSubviews() {
    UIView::layoutSubviews();
    CGRect b = bounds();
    CGFloat accessoryWidth = 0;
    auto acc = editing_ && editingAccessoryView ? editingAccessoryView : accessoryView;
    if (acc) {
        if (acc->superview().get() != this) addSubview(acc);
        CGSize s = acc->frame().size;
        accessoryWidth = s.width + 15;
        acc->setFrame({{b.size.width - 15 - s.width, (b.size.height - s.height) / 2}, s});
    } else if (accessoryType != UITableViewCellAccessoryType::None) {
        accessoryWidth = accessoryType == UITableViewCellAccessoryType::DetailDisclosureButton ? 67 : 33;
    }
    if (backgroundView) {
        if (backgroundView->superview().get() != this) insertSubview(backgroundView, 0);
        backgroundView->setFrame(b);
    }
    CGFloat indent = editing_ ? 38 : 0;
    contentView()->setFrame({{indent, 0}, {b.size.width - accessoryWidth - indent, b.size.height}});
    CGRect c = contentView_->bounds();
    CGFloat x = 15 + CGFloat(indentationLevel) * indentationWidth;
    if (imageView_ && imageView_->image()) {
        CGSize is = imageView_->image()->size();
        // A picture taller than the row is scaled down to the row's height, keeping its shape.
        if (is.height > c.size.height && is.height > 0) is = {is.width * c.size.height / is.height, c.size.height};
        imageView_->setFrame({{x, (c.size.height - is.height) / 2}, is});
        x += is.width + 15;
    }
    CGFloat right = c.size.width - 15;
    if (style_ == UITableViewCellStyle::Subtitle && textLabel_) {
        CGSize t = textLabel_->sizeThatFits({0, 0});
        CGSize d = detailTextLabel_ ? detailTextLabel_->sizeThatFits({0, 0}) : CGSizeZero;
        CGFloat top = (c.size.height - t.height - d.height) / 2;
        textLabel_->setFrame({{x, top}, {right - x, t.height}});
        if (detailTextLabel_) detailTextLabel_->setFrame({{x, top + t.height}, {right - x, d.height}});
    } else if (style_ == UITableViewCellStyle::Value1 && detailTextLabel_) {
        CGSize d = detailTextLabel_->sizeThatFits({0, 0});
        CGFloat dw = std::min(d.width, right - x);
        detailTextLabel_->setFrame({{right - dw, 0}, {dw, c.size.height}});
        if (textLabel_) textLabel_->setFrame({{x, 0}, {std::max<CGFloat>(0, right - dw - x - 8), c.size.height}});
    } else {
        if (textLabel_) textLabel_->setFrame({{x, 0}, {right - x, c.size.height}});
        if (detailTextLabel_) detailTextLabel_->setFrame({{x, 0}, {right - x, c.size.height}});
    }
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::string reuseIdentifier) : reuseIdentifier_(std::move(reuseIdentifier)) {}

std::shared_ptr<UIView> UITableViewHeaderFooterView::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<UIView>(bounds());
        contentView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

std::shared_ptr<UILabel> UITableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        textLabel_->setFont(UIFont::systemFontOfSize(14));
        textLabel_->setTextColor(UIColor::colorWithWhite(0.43, 1));
        contentView()->addSubview(textLabel_);
    }
    return textLabel_;
}

void UITableViewHeaderFooterView::layoutSubviews() {
    UIView::layoutSubviews();
    contentView()->setFrame(bounds());
    if (textLabel_) textLabel_->setFrame({{15, 0}, {std::max<CGFloat>(0, bounds().size.width - 30), bounds().size.height}});
}

std::shared_ptr<UITableViewRowAction> UITableViewRowAction::rowActionWithStyle(UITableViewRowActionStyle style, const std::string& title,
                                                                                Handler handler) {
    auto a = std::make_shared<UITableViewRowAction>();
    a->style = style;
    a->title = title;
    a->handler = std::move(handler);
    return a;
}

void UITableViewCell::drawContent(CGContext& ctx) {
    CGRect b = bounds();
    if ((selected_ || highlighted_) && selectionStyle != UITableViewCellSelectionStyle::None && !selectedBackgroundView) {
        ctx.setFillColor(UIColor::colorWithWhite(0.85, 1));
        ctx.fillRect(b);
    }
    if (!accessoryView && (accessoryType == UITableViewCellAccessoryType::DisclosureIndicator ||
                           accessoryType == UITableViewCellAccessoryType::DetailDisclosureButton)) {
        CGFloat x = b.size.width - 20, y = b.size.height / 2;
        ctx.beginPath();
        ctx.moveToPoint(x - 4, y - 6.5);
        ctx.addLineToPoint(x + 2, y);
        ctx.addLineToPoint(x - 4, y + 6.5);
        ctx.setStrokeColor(UIColor::colorWithWhite(0.78, 1));
        ctx.setLineWidth(2);
        ctx.strokePath();
    } else if (!accessoryView && accessoryType == UITableViewCellAccessoryType::Checkmark) {
        CGFloat x = b.size.width - 26, y = b.size.height / 2;
        ctx.beginPath();
        ctx.moveToPoint(x, y);
        ctx.addLineToPoint(x + 4, y + 5);
        ctx.addLineToPoint(x + 12, y - 6);
        ctx.setStrokeColor(tintColor().value_or(UIColor::blueColor()));
        ctx.setLineWidth(2);
        ctx.strokePath();
    }
    if (editing_ && showsEditingSelectionMark) {
        // The choice mark in the editing indent: a grey ring, or a tinted disc with a white check.
        const CGRect ring{{19 - 11, b.size.height / 2 - 11}, {22, 22}};
        if (selected_) {
            ctx.setFillColor(tintColor().value_or(UIColor::blueColor()));
            ctx.fillEllipseInRect(ring);
            ctx.beginPath();
            ctx.moveToPoint(13, b.size.height / 2);
            ctx.addLineToPoint(17.5, b.size.height / 2 + 4.5);
            ctx.addLineToPoint(25, b.size.height / 2 - 4);
            ctx.setStrokeColor(UIColor::whiteColor());
            ctx.setLineWidth(2);
            ctx.strokePath();
        } else {
            ctx.setStrokeColor(UIColor::colorWithWhite(0.78, 1));
            ctx.setLineWidth(1);
            ctx.strokeEllipseInRect({{ring.origin.x + 0.5, ring.origin.y + 0.5}, {21, 21}});
        }
    }
    // The table's separator style and colour are read as the row draws, so a change shows at once.
    const auto table = std::dynamic_pointer_cast<UITableView>(superview());
    if (showsSeparator && !(table && table->separatorStyle == UITableViewCellSeparatorStyle::None)) {
        const UIColor grey = UIColor::colorWithRed(200 / 255.0, 199 / 255.0, 204 / 255.0, 1);
        ctx.setFillColor(table && table->separatorColor ? *table->separatorColor : grey);
        ctx.fillRect({{separatorInset.left, b.size.height - 0.5}, {b.size.width - separatorInset.left - separatorInset.right, 0.5}});
    }
}
