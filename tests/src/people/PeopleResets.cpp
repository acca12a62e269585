// Reset hooks of the people feature's shared state: the address-book matcher starts afresh in
// every test.
#include "src/groups/api/QMMyTeamDatabaseManager.h"
#include "src/people/api/QMAddressBookManager.h"
#include "tests/support/TestResets.h"

namespace {
const bool peopleResetsRegistered =
    TestResets::add("people", [] { QMAddressBookManager::resetSharedManagerForTests(); });
}  // namespace

namespace {
// The local team list opens the file of each test's own sandbox.
const bool teamListResetsRegistered = TestResets::add("team list", [] { QMMyTeamDatabaseManager::resetForTests(); });
}  // namespace
