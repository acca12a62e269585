#include "tests/support/ui/UIDriver.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
void collectIdentified(const std::shared_ptr<UIView>& view, const std::string& id, std::vector<std::shared_ptr<UIView>>& out) {
    if (view->accessibilityIdentifier == id) out.push_back(view);
    for (const auto& sub : view->subviews()) collectIdentified(sub, id, out);
}
}  // namespace

std::shared_ptr<UIView> ScreenDriver::keyWindowView() { return UIApplication::sharedApplication().keyWindow(); }

std::vector<std::shared_ptr<UIView>> ScreenDriver::identifiedWithin(const std::string& id, const std::shared_ptr<UIView>& within) {
    std::vector<std::shared_ptr<UIView>> found;
    if (within) collectIdentified(within, id, found);
    return found;
}

std::shared_ptr<UIView> ScreenDriver::findIdentified(const std::string& id, const std::shared_ptr<UIView>& within,
                                                     const CallSite& where) const {
    std::shared_ptr<UIView> root = within;
    if (!root) root = UIApplication::sharedApplication().keyWindow();
    if (!root) {
        ADD_FAILURE_AT(where.file, where.line) << "no key window to find \"" << id << "\" in";
        return nullptr;
    }
    const auto found = identifiedWithin(id, root);
    if (found.size() == 1) return found.front();
    ADD_FAILURE_AT(where.file, where.line) << (found.empty() ? "no view is identified as \"" : "more than one view is identified as \"")
                                           << id << "\"" << (found.empty() ? "" : " (" + std::to_string(found.size()) + " views)")
                                           << (within ? " in the view given" : " in the key window");
    return nullptr;
}

void ScreenDriver::failWrongType(const std::string& id, const CallSite& where) {
    ADD_FAILURE_AT(where.file, where.line) << "the view identified as \"" << id << "\" is not of the class asked for";
}

bool ScreenDriver::tap(const std::string& id, const std::shared_ptr<UIView>& within, CallSite where) {
    auto view = findIdentified(id, within, where);
    if (!view) return false;
    return UIDriver::tap(view);
}

std::vector<std::string> ScreenDriver::textsCoveredBy(const std::shared_ptr<UIView>& overlay) const {
    std::vector<std::string> covered;
    if (!overlay || !isVisible(overlay)) return covered;
    const CGRect area = overlay->convertRect(overlay->bounds(), nullptr);
    for (const auto& label : findAllOf<UILabel>()) {
        if (label->text().empty() || !isVisible(label) || label->isDescendantOfView(overlay)) continue;
        // The part of the label that shows: cut by every clipping view it sits in (a list's
        // rows end at the list's edge).
        CGRect frame = label->convertRect(label->bounds(), nullptr);
        for (auto up = label->superview(); up; up = up->superview())
            if (up->clipsToBounds()) frame = CGRectIntersection(frame, up->convertRect(up->bounds(), nullptr));
        if (CGRectIsNull(frame)) continue;
        const CGRect overlap = CGRectIntersection(frame, area);
        // A sliver along an edge (a rounding of the layout) hides no text.
        if (CGRectIsNull(overlap) || overlap.size.width < 1 || overlap.size.height < 1) continue;
        covered.push_back(label->text());
    }
    return covered;
}
