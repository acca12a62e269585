#include "platform/ui/NSLayoutConstraint.h"

#include <algorithm>
#include <map>

namespace {
using A = NSLayoutAttribute;

A normalize(A a) {
    if (a == A::Leading) return A::Left;
    if (a == A::Trailing) return A::Right;
    return a;
}

bool isHorizontal(A a) { a = normalize(a); return a == A::Left || a == A::Right || a == A::Width || a == A::CenterX; }

// Value of an attribute of `v`'s frame, in the coordinates of `space` (a superview).
CGFloat valueOf(const std::shared_ptr<UIView>& v, A a, const std::shared_ptr<UIView>& space) {
    CGRect r = v->frame();
    if (space && v->superview() != space) {
        if (v == space) r = v->bounds();
        else if (auto sv = v->superview()) r = sv->convertRect(r, space);
    }
    switch (normalize(a)) {
    case A::Left: return CGRectGetMinX(r);
    case A::Right: return CGRectGetMaxX(r);
    case A::Top: return CGRectGetMinY(r);
    case A::Bottom: return CGRectGetMaxY(r);
    case A::Width: return r.size.width;
    case A::Height: return r.size.height;
    case A::CenterX: return CGRectGetMidX(r);
    case A::CenterY: return CGRectGetMidY(r);
    default: return 0;
    }
}

std::shared_ptr<UIView> commonAncestor(const std::shared_ptr<UIView>& a, const std::shared_ptr<UIView>& b) {
    if (!b) return a ? a->superview() ? a->superview() : a : nullptr;
    for (auto v = a; v; v = v->superview())
        if (b->isDescendantOfView(v)) return v;
    return nullptr;
}

struct AxisSpec {
    std::optional<CGFloat> lead, trail, size, center;
};
}  // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(const std::shared_ptr<UIView>& item1, A attr1,
                                                                           NSLayoutRelation relation, const std::shared_ptr<UIView>& item2,
                                                                           A attr2, CGFloat multiplier, CGFloat constant) {
    auto c = std::make_shared<NSLayoutConstraint>(item1, item2);
    c->firstAttribute = attr1;
    c->secondAttribute = item2 ? attr2 : A::NotAnAttribute;
    c->relation = relation;
    c->multiplier = multiplier;
    c->constant_ = constant;
    if (item1) item1->translatesAutoresizingMaskIntoConstraints = false;
    return c;
}

void NSLayoutConstraint::setConstant(CGFloat c) {
    constant_ = c;
    if (auto h = holder_.lock()) h->setNeedsLayout();
}

void NSLayoutConstraint::setActive(bool active) {
    auto self = std::static_pointer_cast<NSLayoutConstraint>(shared_from_this());
    if (!active) {
        if (auto h = holder_.lock()) h->removeConstraint(self);
        holder_.reset();
        return;
    }
    if (isActive()) return;
    auto f = first_.lock();
    if (!f) return;
    auto holder = commonAncestor(f, second_.lock());
    if (!holder) holder = f->superview() ? f->superview() : f;
    // Constraints set the first item's frame, which lives in its superview: resolve them
    // there (or higher, at the common ancestor).
    if (auto sv = f->superview(); sv && holder != sv && !sv->isDescendantOfView(holder)) holder = sv;
    if (holder == f && f->superview()) holder = f->superview();
    holder_ = holder;
    holder->addConstraint(self);
}

void NSLayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& cs) {
    for (auto& c : cs) if (c) c->setActive(true);
}
void NSLayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& cs) {
    for (auto& c : cs) if (c) c->setActive(false);
}

void NSLayoutConstraint::resolve(UIView& holder) {
    // A constraint reads the frames as they stand when its pass begins, so one whose second
    // item is placed by another constraint (a height equal to a width that itself follows
    // a third view) settles a pass later. Passes repeat until no frame moves; a chain is at
    // most as long as the list, which bounds the passes when constraints contradict each other.
    const std::size_t maxPasses = holder.constraints().size() + 1;
    for (std::size_t pass = 0; pass < maxPasses; ++pass) {
        bool moved = false;
        std::vector<std::shared_ptr<UIView>> order;
        std::map<UIView*, std::pair<AxisSpec, AxisSpec>> specs;
        for (auto& c : holder.constraints()) {
            auto f = c->firstItem();
            if (!f) continue;
            auto space = f->superview();
            CGFloat value = c->constant_;
            if (auto s = c->secondItem()) value = valueOf(s, c->secondAttribute, space) * c->multiplier + c->constant_;
            if (!specs.count(f.get())) order.push_back(f);
            auto& [h, v] = specs[f.get()];
            AxisSpec& axis = isHorizontal(c->firstAttribute) ? h : v;
            std::optional<CGFloat>* slot = nullptr;
            switch (normalize(c->firstAttribute)) {
            case A::Left: case A::Top: slot = &axis.lead; break;
            case A::Right: case A::Bottom: slot = &axis.trail; break;
            case A::Width: case A::Height: slot = &axis.size; break;
            case A::CenterX: case A::CenterY: slot = &axis.center; break;
            default: break;
            }
            if (!slot) continue;
            if (c->relation == NSLayoutRelation::Equal) {
                *slot = value;
            } else {
                CGFloat current = slot->value_or(valueOf(f, c->firstAttribute, space));
                *slot = c->relation == NSLayoutRelation::GreaterThanOrEqual ? std::max(current, value) : std::min(current, value);
            }
        }
        for (auto& view : order) {
            auto& [h, v] = specs[view.get()];
            CGRect fr = view->frame();
            CGSize intrinsic = view->intrinsicContentSize();
            auto solve = [](const AxisSpec& s, CGFloat& origin, CGFloat& size, CGFloat intrinsicSize) {
                if (s.size) size = *s.size;
                else if (s.lead && s.trail) size = *s.trail - *s.lead;
                else if (intrinsicSize >= 0 && !(s.lead && s.trail)) size = intrinsicSize;
                if (s.lead) origin = *s.lead;
                else if (s.trail) origin = *s.trail - size;
                else if (s.center) origin = *s.center - size / 2;
                if (s.lead && s.center && !s.size && !s.trail) size = (*s.center - *s.lead) * 2;
            };
            solve(h, fr.origin.x, fr.size.width, intrinsic.width);
            solve(v, fr.origin.y, fr.size.height, intrinsic.height);
            if (fr == view->frame()) continue;
            view->setFrame(fr);
            moved = true;
        }
        if (!moved) break;
    }
}

namespace {
std::shared_ptr<NSLayoutConstraint> make(const NSLayoutAnchor& a, NSLayoutRelation rel, const NSLayoutAnchor* b, CGFloat m, CGFloat c) {
    return NSLayoutConstraint::constraintWithItem(a.view(), a.attribute(), rel, b ? b->view() : nullptr,
                                                  b ? b->attribute() : A::NotAnAttribute, m, c);
}
}  // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToAnchor(const NSLayoutAnchor& o, CGFloat c) const {
    return make(*this, NSLayoutRelation::Equal, &o, 1, c);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualToAnchor(const NSLayoutAnchor& o, CGFloat c) const {
    return make(*this, NSLayoutRelation::GreaterThanOrEqual, &o, 1, c);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualToAnchor(const NSLayoutAnchor& o, CGFloat c) const {
    return make(*this, NSLayoutRelation::LessThanOrEqual, &o, 1, c);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToConstant(CGFloat c) const {
    return make(*this, NSLayoutRelation::Equal, nullptr, 1, c);
}
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToAnchor(const NSLayoutAnchor& o, CGFloat m, CGFloat c) const {
    return make(*this, NSLayoutRelation::Equal, &o, m, c);
}

NSLayoutAnchor leftAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Left}; }
NSLayoutAnchor rightAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Right}; }
NSLayoutAnchor leadingAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Leading}; }
NSLayoutAnchor trailingAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Trailing}; }
NSLayoutAnchor topAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Top}; }
NSLayoutAnchor bottomAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Bottom}; }
NSLayoutAnchor widthAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Width}; }
NSLayoutAnchor heightAnchor(const std::shared_ptr<UIView>& v) { return {v, A::Height}; }
NSLayoutAnchor centerXAnchor(const std::shared_ptr<UIView>& v) { return {v, A::CenterX}; }
NSLayoutAnchor centerYAnchor(const std::shared_ptr<UIView>& v) { return {v, A::CenterY}; }

std::vector<std::shared_ptr<NSLayoutConstraint>> pinEdges(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& c,
                                                         UIEdgeInsets in) {
    std::vector<std::shared_ptr<NSLayoutConstraint>> out{
        topAnchor(view).constraintEqualToAnchor(topAnchor(c), in.top),
        leftAnchor(view).constraintEqualToAnchor(leftAnchor(c), in.left),
        bottomAnchor(view).constraintEqualToAnchor(bottomAnchor(c), -in.bottom),
        rightAnchor(view).constraintEqualToAnchor(rightAnchor(c), -in.right),
    };
    NSLayoutConstraint::activateConstraints(out);
    return out;
}
