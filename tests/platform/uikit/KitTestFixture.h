#pragma once
// The kit's views are tested on AppTest's sandbox, resources and fake server with the screen
// harness and a plain screen as the window's root, so a view added to rootView() sits at
// window coordinates with no navigation bar above it. (The app's ScreenTest brings the app's
// API dictionary and login, which the platform's kit knows nothing of.)
#include "tests/support/AppTest.h"
#include "tests/support/ui/KitResets.h"
#include "tests/support/ui/ScreenHarness.h"

#include <memory>

class KitTest : public BasicScreenTest<AppTest> {
protected:
    void SetUp() override {
        BasicScreenTest<AppTest>::SetUp();
        if (HasFatalFailure()) return;
        root = std::make_shared<UIViewController>();
        show(root);
    }
    void TearDown() override {
        root.reset();
        BasicScreenTest<AppTest>::TearDown();
    }
    std::shared_ptr<UIView> rootView() { return root->view(); }

    std::shared_ptr<UIViewController> root;
};
