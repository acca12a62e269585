// Reset hooks for the studio's shared state: the drafts database opens the file of each
// test's own sandbox. Part of the test program, so always linked.
#include "src/studio/QMMyDubbingDatabaseManager.h"
#include "tests/support/TestResets.h"

namespace {
const bool studioResetsRegistered = TestResets::add("studio", [] { QMMyDubbingDatabaseManager::resetForTests(); });
}  // namespace
