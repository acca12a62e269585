// Reset hooks of the search feature's shared state: the search-match index opens the file of
// each test's own sandbox; the picking basket starts empty with its first limit.
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "tests/support/TestResets.h"

namespace {
const bool searchResetsRegistered = TestResets::add("search", [] { QMSearchMatchAdapter::resetForTests(); });
const bool basketResetsRegistered = TestResets::add("picking basket", [] { QMSpecialTaskTools::clearSpecialTask(); });
}  // namespace
