#pragma once
// The routes: how one folder opens the screens of another (and reaches what the application
// shell provides, QMAppRoutes) without including them. Each folder's destinations are an
// interface in this folder, QM<Folder>Routes: a virtual function a destination, typed as the
// destination takes what it is opened with; a page another screen holds and tells things is an
// interface too (QMAdvertBanner, QMGroupChatPage, ...). The folder that owns the screens
// implements the interface and registers it once, in its register<Folder>Routes() (the
// application's own in AppDelegate::registerRoutes()), which the application delegate calls at
// launch and a test calls for the screens it opens:
//     QMRouter::registerRoutes<QMWorksRoutes>(std::make_shared<WorksRoutes>());
// A caller asks the router for the destination:
//     QMRouter::to<QMWorksRoutes>()->workDetail(workId, 0, false)
// Destinations nobody registered answer with the interface's own bodies: no screen (an empty
// result), nothing done. Registration is a call, so it does not depend on what the linker keeps;
// clear() forgets every registration (tests, before each one).
//
// Call on the main thread.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class QMRouter {
public:
    // `routes` become the destinations of `Routes`, in place of any registered before.
    template <class Routes, class Implementation>
    static void registerRoutes(std::shared_ptr<Implementation> routes) {
        static_assert(std::is_base_of_v<Routes, Implementation>, "the routes implement the interface they are registered for");
        std::shared_ptr<Routes> kept = std::move(routes);
        place(typeid(Routes), std::shared_ptr<void>(kept, kept.get()));
    }

    // The registered destinations of `Routes`, else the interface's own (which open nothing).
    template <class Routes>
    static std::shared_ptr<Routes> to() {
        if (auto found = find(typeid(Routes))) return std::shared_ptr<Routes>(found, static_cast<Routes*>(found.get()));
        static const auto none = std::make_shared<Routes>();
        return none;
    }

    // Whether destinations of `Routes` are registered.
    template <class Routes>
    static bool has() {
        return find(typeid(Routes)) != nullptr;
    }

    // Forgets every registration.
    static void clear();

private:
    static void place(std::type_index interface, std::shared_ptr<void> routes);
    static std::shared_ptr<void> find(std::type_index interface);
};
