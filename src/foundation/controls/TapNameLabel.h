#pragma once
// A label whose text holds a few tappable names: a name under the finger turns grey, and when
// the finger lifts the delegate hears which name was tapped.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSRange.h"
#include "platform/ui/UILabel.h"

#include <memory>
#include <optional>
#include <vector>

class TapNameLabel;

class TapNameLabelDelegate {
public:
    virtual ~TapNameLabelDelegate() = default;
    virtual void tapNameLabel(TapNameLabel& label, long index, NSRange range) { (void)label; (void)index; (void)range; }
};

class TapNameLabel : public UILabel {
public:
    TapNameLabel();
    explicit TapNameLabel(CGRect frame);
    // The names, in order; as many as the text needs (a credit line per name).
    void setNameRanges(const std::vector<NSRange>& ranges);
    // Objects with "location" and "length" numbers.
    void setNameRangesWithModel(const Json& models);
    int modelCount = 0;
    std::optional<UIColor> hilightColor;
    std::optional<UIColor> normalColor;
    std::weak_ptr<TapNameLabelDelegate> delegate;
    // The name under the finger, or -1.
    long touchedNameIndex() const { return touched_; }
    // The UTF-16 index of the character at a point of the label (text from its top left).
    unsigned long characterIndexAtPoint(CGPoint point) const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void clearHighlight();
    std::vector<NSRange> ranges_;
    long touched_ = -1;
};
