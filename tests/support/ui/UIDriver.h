#pragma once
// The UI driver lives with the views (the app's headless tour drives screens with it too).
// Tests drive screens through ScreenDriver: the platform's driver, plus views found by their
// accessibility identifier, with a test failure naming the identifier when it is missing or
// stands on more than one view.
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

// Where a helper was called from, for its failure messages (the builtins give the caller's
// file and line as default arguments with every compiler the project builds with).
struct CallSite {
    const char* file;
    int line;
    static constexpr CallSite here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

class ScreenDriver : public UIDriver {
public:
    using UIDriver::UIDriver;
    using UIDriver::find;
    using UIDriver::findAll;
    using UIDriver::tap;

    // The one view of the key window (or of `within`, say a table cell) whose
    // accessibilityIdentifier is `id`, hidden or not, as a T. Null, and a test failure that
    // names `id`, when no view has it, when several have it, or when it is not a T.
    template <class T = UIView>
    std::shared_ptr<T> find(const std::string& id, const std::shared_ptr<UIView>& within = nullptr,
                            CallSite where = CallSite::here()) const {
        auto view = findIdentified(id, within, where);
        if (!view) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(view);
        if (!typed) failWrongType(id, where);
        return typed;
    }
    // Taps the view find(id) gives. False when it is missing or not unique (a test failure
    // too), or when it is not what hit testing finds at its centre (hidden, covered).
    bool tap(const std::string& id, const std::shared_ptr<UIView>& within = nullptr, CallSite where = CallSite::here());

    // The texts of the visible labels outside `overlay` (a tip, a callout) whose shown part
    // (within the views that clip them) its frame overlaps: what a person could no longer read.
    std::vector<std::string> textsCoveredBy(const std::shared_ptr<UIView>& overlay) const;

    // The one view marked with `id` inside `within` (a cell, a presented screen's view), as the
    // identifier's class; null and a test failure naming it as find(name, within) gives.
    template <class V>
    std::shared_ptr<V> find(const UIViewId<V>& id, const std::shared_ptr<UIView>& within, CallSite where = CallSite::here()) const {
        return find<V>(std::string(id.name), within, where);
    }
    // The one view of the key window marked with `id` (a screen's part, its bar's buttons
    // included), checked as above.
    template <class V>
    std::shared_ptr<V> findOne(const UIViewId<V>& id, CallSite where = CallSite::here()) const {
        return find<V>(std::string(id.name), nullptr, where);
    }
    // The one view marked with `id` in the screen's view, checked as above.
    template <class V>
    std::shared_ptr<V> find(const UIViewId<V>& id, const std::shared_ptr<UIViewController>& screen, CallSite where = CallSite::here()) const {
        return find<V>(std::string(id.name), screen ? screen->view() : nullptr, where);
    }
    // Every view marked with `id` inside `within`, in tree order, hidden ones too: empty, and no
    // failure, when there is none (a row without its optional part).
    template <class V>
    std::vector<std::shared_ptr<V>> findAll(const UIViewId<V>& id, const std::shared_ptr<UIView>& within) const {
        std::vector<std::shared_ptr<V>> out;
        for (const auto& view : identifiedWithin(id.name, within))
            if (auto typed = std::dynamic_pointer_cast<V>(view)) out.push_back(typed);
        return out;
    }

    // Whether any view inside `within` (the key window when null) is marked with `id`, hidden
    // or not: no failure either way (a pop-up that may or may not be up).
    template <class V>
    bool has(const UIViewId<V>& id, const std::shared_ptr<UIView>& within = nullptr) const {
        return !findAll(id, within ? within : keyWindowView()).empty();
    }

private:
    static std::shared_ptr<UIView> keyWindowView();
    static std::vector<std::shared_ptr<UIView>> identifiedWithin(const std::string& id, const std::shared_ptr<UIView>& within);
    std::shared_ptr<UIView> findIdentified(const std::string& id, const std::shared_ptr<UIView>& within,
                                           const CallSite& where) const;
    static void failWrongType(const std::string& id, const CallSite& where);
};
