// Reset hooks of the search feature's shared state: the search-match index opens the file of
// each test's own sandbox.
#include "src/search/QMSearchMatchAdapter.h"
#include "tests/support/TestResets.h"

namespace {
const bool searchResetsRegistered = TestResets::add("search", [] { QMSearchMatchAdapter::resetForTests(); });
}  // namespace
