// Reset hooks for the groups' shared state: the task basket starts empty with its limit of 6,
// and the device's services (camera, location) start as on a fresh device. Part of the test
// program, so always linked.
#include "src/groups/api/QMSpecialTaskTools.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/TestResets.h"

namespace {
const bool basketResetsRegistered = TestResets::add("group task basket", [] { QMSpecialTaskTools::clearSpecialTask(); });
}  // namespace
