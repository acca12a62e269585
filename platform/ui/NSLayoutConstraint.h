#pragma once
// A small constraint helper for the relations screens state: edges, centres, sizes and
// offsets between a view and its superview or siblings, with constants that can change
// later. Constraints are resolved in order, each setting one side of its first view's
// frame, when their holder (the views' common ancestor) lays out its subviews; the passes
// repeat until the frames settle, so a constraint may follow a view that another places.
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

enum class NSLayoutAttribute { NotAnAttribute, Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };
enum class NSLayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

class NSLayoutConstraint;

// An anchor: one attribute of one view (view->topAnchor() and friends).
class NSLayoutAnchor {
public:
    NSLayoutAnchor(std::weak_ptr<UIView> view, NSLayoutAttribute attribute) : view_(std::move(view)), attribute_(attribute) {}
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchor(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchor(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    // Sizes only.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutAnchor& other, CGFloat multiplier, CGFloat constant) const;
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    NSLayoutAttribute attribute() const { return attribute_; }

private:
    std::weak_ptr<UIView> view_;
    NSLayoutAttribute attribute_;
};

NSLayoutAnchor leftAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor rightAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor leadingAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor trailingAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor topAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor bottomAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor widthAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor heightAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor centerXAnchor(const std::shared_ptr<UIView>& v);
NSLayoutAnchor centerYAnchor(const std::shared_ptr<UIView>& v);

class NSLayoutConstraint : public Object {
public:
    // item1.attr1 (relation) item2.attr2 * multiplier + constant
    static std::shared_ptr<NSLayoutConstraint> constraintWithItem(const std::shared_ptr<UIView>& item1, NSLayoutAttribute attr1,
                                                                  NSLayoutRelation relation, const std::shared_ptr<UIView>& item2,
                                                                  NSLayoutAttribute attr2, CGFloat multiplier, CGFloat constant);
    static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    std::shared_ptr<UIView> firstItem() const { return first_.lock(); }
    std::shared_ptr<UIView> secondItem() const { return second_.lock(); }
    NSLayoutAttribute firstAttribute = NSLayoutAttribute::NotAnAttribute;
    NSLayoutAttribute secondAttribute = NSLayoutAttribute::NotAnAttribute;
    NSLayoutRelation relation = NSLayoutRelation::Equal;
    CGFloat multiplier = 1;
    float priority = 1000;
    std::string identifier;

    CGFloat constant() const { return constant_; }
    // A later change re-lays the holder out.
    void setConstant(CGFloat c);
    bool isActive() const { return bool(holder_.lock()); }
    void setActive(bool active);

    // Applies the constraints `holder` holds (called from layoutSubviews).
    static void resolve(UIView& holder);

    NSLayoutConstraint(std::weak_ptr<UIView> first, std::weak_ptr<UIView> second) : first_(std::move(first)), second_(std::move(second)) {}

private:
    std::weak_ptr<UIView> first_, second_;
    std::weak_ptr<UIView> holder_;
    CGFloat constant_ = 0;
};

// Pins `view` to the four edges of `container` with the insets (a common shorthand).
std::vector<std::shared_ptr<NSLayoutConstraint>> pinEdges(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& container,
                                                         UIEdgeInsets insets = {});
