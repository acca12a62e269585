#pragma once
// The contest screens' fixture: the app's navigation controller (its bar's back button leaves
// through a screen's own way out), the app's pictures, a logged-in viewer and an empty basket.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/QMNavigationController.h"
#include "src/groups/tasks/QMSpecialTaskTools.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "tests/support/app/ApiTest.h"

#include <string>

class ContestScreenTest : public ApiScreenTest {
protected:
    void SetUp() override {
        ApiScreenTest::SetUp();
        copyAppImages();
        logIn("1001");
        QMSpecialTaskTools::clearSpecialTask();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        ApiScreenTest::TearDown();
    }
    std::shared_ptr<UINavigationController> makeNavigation(std::shared_ptr<UIViewController> root) override {
        return QMNavigationController::create(std::move(root));
    }
    // The bar's back arrow, which leaves through the top screen's own way out.
    bool tapBackArrow() {
        auto arrow = navigation()->navigationBar()->backButton();
        const bool tapped = arrow && driver().tap(arrow);
        driver().advance(1);
        return tapped;
    }
    // Course rows 11, 12, ... titled "视频11" ...
    static std::shared_ptr<QMHomeCourseModel> course(int id) {
        auto row = std::make_shared<QMHomeCourseModel>();
        row->identifier = std::to_string(id);
        row->title = "视频" + row->identifier;
        return row;
    }
    static void putInBasket(int count, int first = 11) {
        for (int i = first; i < first + count; ++i) QMSpecialTaskTools::addSpecialTask(course(i));
    }
};
