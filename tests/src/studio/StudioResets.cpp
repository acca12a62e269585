// Reset hooks for the studio's shared state: the drafts database opens the file of each
// test's own sandbox; the headset monitor and the free-space answer start fresh. Part of the
// test program, so always linked.
#include "src/Utility/audioUtils/AudioController.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/media/QMAACAudioConverter.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/recording/VideoCompositeProgress.h"
#include "tests/support/TestResets.h"

namespace {
const bool studioResetsRegistered = TestResets::add("studio", [] {
    QMMyDubbingDatabaseManager::resetForTests();
    QMAudioController::resetForTests();
    QMCommonTool::setFreeSpaceForTests(std::nullopt);
    QMAACAudioConverter::setAvailableForTests(std::nullopt);
    VideoCompositeProgress::resetForTests();
});
}  // namespace
