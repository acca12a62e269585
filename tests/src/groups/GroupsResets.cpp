// Reset hooks for the groups' shared state: the team list database opens the file of each
// test's own sandbox. Part of the test program, so always linked.
#include "src/groups/QMMyTeamDatabaseManager.h"
#include "tests/support/TestResets.h"

namespace {
const bool groupsResetsRegistered = TestResets::add("groups", [] { QMMyTeamDatabaseManager::resetForTests(); });
}  // namespace
