// The app opens its object store "Model.sqlite" at launch and closes it when it terminates.
#include "platform/ui/UIWindow.h"
#include "src/app/AppDelegate.h"
#include "src/media/QMModelStore.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/AppLaunchTest.h"

#include <filesystem>

namespace {

const bool objectStoreReset = TestResets::add("object-store", [] { QMModelStore::cleanUp(); });

class ObjectStoreLaunchTest : public AppLaunchTest {};

TEST_F(ObjectStoreLaunchTest, TheStoreOpensAtLaunchAndClosesAtTermination) {
    ASSERT_FALSE(QMModelStore::isOpen());
    auto app = launch();
    ASSERT_TRUE(app);
    EXPECT_TRUE(QMModelStore::isOpen());
    EXPECT_TRUE(std::filesystem::exists(QMModelStore::storePath()));
    EXPECT_TRUE(QMModelStore::saveVideoData({"http://cdn/a.m3u8", "/cache/a/index.m3u8", "", "", "", "a"}));
    app->applicationWillTerminate(UIApplication::sharedApplication());
    EXPECT_FALSE(QMModelStore::isOpen());
}

}  // namespace
