#pragma once
// The kit's views are tested on ScreenTest with a plain screen as the window's root, so a
// view added to rootView() sits at window coordinates with no navigation bar above it.
#include "tests/support/ui/KitResets.h"
#include "tests/support/ui/ScreenTest.h"

#include <memory>

class KitTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        root = std::make_shared<UIViewController>();
        show(root);
    }
    void TearDown() override {
        root.reset();
        ScreenTest::TearDown();
    }
    std::shared_ptr<UIView> rootView() { return root->view(); }

    std::shared_ptr<UIViewController> root;
};
