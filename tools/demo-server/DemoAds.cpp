// The adverts: the own advert lists and the splash advert.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

// No advert is placed: an empty list, and no splash or home advert.
Json apiNoAdverts(DemoContext&, const DemoRequest&) { return ok(Json::array()); }
Json apiNoAdvert(DemoContext&, const DemoRequest&) { return ok(nullptr); }

}  // namespace

std::map<std::string, DemoApiEntry> demoAdsApis() {
    return {
        {"advert_lists", apiOpen(apiNoAdverts)},
        {"basic_advert", apiOpen(apiNoAdvert)},
    };
}
