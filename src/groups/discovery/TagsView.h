#pragma once
// A strip of tag labels, 320 points wide: each tag a rounded, bordered label sized to its name,
// laid left to right and wrapped onto rows 40 points apart, with a thin line along the bottom.
// Tapping a tag hands its dictionary to the tap block and marks it; one tag can be marked at
// start.
#include "platform/core/Json.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class UILabel;

class TagsView : public UIView {
public:
    using TapBlock = std::function<void(const Json& tag)>;

    TagsView();

    const std::vector<Json>& dataArray() const { return dataArray_; }
    // Each dictionary's "name" becomes a label; the view takes its height from the rows.
    void setDataArray(const std::vector<Json>& data);
    NSInteger defaltIndex() const { return defaltIndex_; }
    void setDefaltIndex(NSInteger index);
    // Marks the label of that index (green with white text) and unmarks the others.
    void itemSelected(NSInteger index);
    TapBlock tagsTapBlock;
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

private:
    void createUI();
    std::vector<Json> dataArray_;
    NSInteger defaltIndex_ = 0;
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::shared_ptr<UIView> line_;
};
