#include "src/app/QMShellScreens.h"

#include "src/activities/QMActivityListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/works/QMDubbingCommentViewController.h"

#include <map>

namespace {
template <class T> QMShellScreens::Factory shellScreenFactory() {
    return [] { return std::static_pointer_cast<QMCommonViewController>(std::make_shared<T>()); };
}
}  // namespace

QMShellScreens::Factory QMShellScreens::factory(const std::string& className) {
    static const std::map<std::string, Factory> table = {
        {"QMDubbingPublicViewController", shellScreenFactory<QMDubbingPublicViewController>()},
        {"QMCoursewareDetailViewController", shellScreenFactory<QMCoursewareDetailViewController>()},
        {"QMDubbingCommentViewController", shellScreenFactory<QMDubbingCommentViewController>()},
        {"BVForeignTeacherInfoViewController", shellScreenFactory<BVForeignTeacherInfoViewController>()},
        {"QMBestShowViewController", shellScreenFactory<QMBestShowViewController>()},
        {"QMDubbingStrategyViewController", shellScreenFactory<QMDubbingStrategyViewController>()},
        {"QMDubMatchInfoViewController", shellScreenFactory<QMDubMatchInfoViewController>()},
        {"QMSpecialViewController", shellScreenFactory<QMSpecialViewController>()},
        {"QMHomeMoreCourseListViewController", shellScreenFactory<QMHomeMoreCourseListViewController>()},
        {"QMActivityListViewController", shellScreenFactory<QMActivityListViewController>()},
        {"QMCommonWebViewController", shellScreenFactory<QMCommonWebViewController>()},
    };
    auto found = table.find(className);
    return found == table.end() ? Factory() : found->second;
}

bool QMShellScreens::keepsTabBar(const std::shared_ptr<UIViewController>& screen) {
    return std::dynamic_pointer_cast<QMHomePageViewController>(screen) != nullptr;
}
