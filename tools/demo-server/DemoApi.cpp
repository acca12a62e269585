// The table of every API the demo server answers: each subsystem's handlers, merged.
#include "tools/demo-server/DemoApi.h"

const std::map<std::string, DemoApiEntry>& demoApiTable() {
    static const std::map<std::string, DemoApiEntry> table = [] {
        std::map<std::string, DemoApiEntry> apis;
        for (auto part : {demoNetApis, demoAppApis, demoHomeApis, demoStudioApis, demoPublishApis, demoWorksApis,
                          demoPeopleApis, demoRanksApis, demoSearchApis, demoProfileApis, demoActivitiesApis,
                          demoAdsApis, demoAlbumsApis, demoGroupsApis, demoTeachersApis, demoCallRecordingsApis,
                          demoCallGuidesApis, demoImApis, demoTeacherChatApis, demoWalletApis, demoLessonApis}) {
            apis.merge(part());
        }
        return apis;
    }();
    return table;
}
