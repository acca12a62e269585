// Reset hooks of the people feature's shared state: the address-book matcher starts afresh in
// every test.
#include "src/people/api/QMAddressBookManager.h"
#include "tests/support/TestResets.h"

namespace {
const bool peopleResetsRegistered =
    TestResets::add("people", [] { QMAddressBookManager::resetSharedManagerForTests(); });
}  // namespace
