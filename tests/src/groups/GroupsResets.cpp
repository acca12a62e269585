// Reset hooks for the groups' shared state: the team list database opens the file of each
// test's own sandbox, the task basket starts empty with its limit of 6, and the device's
// services (camera, location) start as on a fresh device. Part of the test program, so always
// linked.
#include "src/groups/api/QMMyTeamDatabaseManager.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/TestResets.h"

namespace {
const bool groupsResetsRegistered = TestResets::add("groups", [] { QMMyTeamDatabaseManager::resetForTests(); });
const bool basketResetsRegistered = TestResets::add("group task basket", [] { QMSpecialTaskTools::clearSpecialTask(); });
}  // namespace
