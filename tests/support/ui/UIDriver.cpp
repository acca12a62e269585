#include "tests/support/ui/UIDriver.h"

#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
void collectIdentified(const std::shared_ptr<UIView>& view, const std::string& id, std::vector<std::shared_ptr<UIView>>& out) {
    if (view->accessibilityIdentifier == id) out.push_back(view);
    for (const auto& sub : view->subviews()) collectIdentified(sub, id, out);
}
}  // namespace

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
