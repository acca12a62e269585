// Reset hooks for the shared state the foundation's tests touch: the event log's managers,
// the A/B flags, the object cache, the picker's selection, and the kit
// and device services below them. Part of the test program, so always linked.
#include "src/foundation/log/QMLogToolManager.h"
#include "src/foundation/model/QMABTest.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"
#include "src/foundation/store/QMiOSCache.h"
#include "tests/support/DeviceResets.h"
#include "tests/support/TestResets.h"
#include "tests/support/ui/KitResets.h"

namespace {

const bool foundationResetsRegistered = TestResets::add("foundation", [] {
    QMLogToolManager::resetForTests();
    QMABTest::resetForTests();
    QMiOSCache::clearMemoryForTests();
    QMImagePickerSeletedData::sharedPickerSelectedData()->deallocData();
});

}  // namespace
