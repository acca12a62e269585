#include "tests/src/app/messages/MessagesTestSupport.h"

#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIView.h"
#include "src/im/api/ESEmoticonManager.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/people/QMPeopleScreens.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/TestResets.h"

#include <filesystem>

namespace {
const bool messagesResets = TestResets::add("messages-shared", [] {
    QMAudioPlayer::resetForTests();
    ESEmoticonManager::resetForTests();
});
}  // namespace

void MessagesTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    registerPeopleRoutes();
    registerWorksRoutes();   // a row about a work opens the work
    // The app's emoticon packages and emoticon map join the bundle's tables and pictures, so
    // the screens look and behave as in the app.
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(NSBundle::builtInResourcesPath())) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (entry.is_directory() && name == "emoticon")
            fs::copy(entry.path(), bundlePath() + "/" + name, fs::copy_options::recursive, ec);
        else if (entry.is_regular_file() && ext == ".plist")
            fs::copy_file(entry.path(), bundlePath() + "/" + name, ec);
    }
    UIImage::clearNamedCache();
    ESEmoticonManager::resetForTests();
}

void MessagesTest::TearDown() { ScreenTest::TearDown(); }

bool MessagesTest::showsText(const std::string& text) const {
    return const_cast<MessagesTest*>(this)->driver().findText(text) != nullptr;
}
