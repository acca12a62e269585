#pragma once
// The clear-history footer of the older search screens' history tables: one button filling
// the view between two hairlines. Its users give the button its title, white background and
// action.
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

#include <memory>

class UIButton;

class QMSearchResultFooterView : public UIView {
public:
    static std::shared_ptr<QMSearchResultFooterView> create(CGRect frame);
    using UIView::UIView;

    std::shared_ptr<UIButton> clearButton;
    UIColor lineColor;
    std::shared_ptr<UIView> topLine, bottomLine;
    void layoutSubviews() override;

private:
    void setUp();
};
