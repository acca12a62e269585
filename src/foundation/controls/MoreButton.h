#pragma once
// Carriers of the item a tag button or a member picture stands for; screens fill them when
// they build the view and read them in the tap handler.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <memory>
#include <string>

class QMCategoryStyleModel;

class MoreButton : public UIButton {
public:
    using UIButton::UIButton;
    std::string info;
    Json dict;
    Json bigDict;
    std::string levelString;
    std::shared_ptr<QMCategoryStyleModel> styleModel;   // held only, never read here
    int categoryModelIndex = 0;
    bool select = false;
    bool isdeleteStatus = false;
};

class MoreIMageView : public UIImageView {
public:
    using UIImageView::UIImageView;
    Json dict;
};
