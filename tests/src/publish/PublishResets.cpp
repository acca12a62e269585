// Reset hook of the publishing tests' shared state: the drafts database opens the file of each
// test's own sandbox, so a whole test program run in one process never writes into the folder
// of a test that has ended; the upload manager, the shared player and the IM manager are made
// again.
#include "src/im/api/QMIMManager.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "tests/support/TestResets.h"

namespace {
const bool publishResetsRegistered = TestResets::add("publish-drafts-database", [] {
    QMMyDubbingDatabaseManager::resetForTests();
    QMUnpublishDubbingUploadManager::resetForTests();
    QMVideoPlayerView::resetForTests();
    QMIMManager::resetForTests();
});
}  // namespace
