// The demo server's activities, contests, talents, clock-in.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

using namespace demo_reply;
using namespace demo_json;

std::map<std::string, DemoApiEntry> demoActivitiesApis() {
    return {};
}
