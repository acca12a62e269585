#pragma once
// What the teacher list and tab tests share: a logged-in learner with the app's pictures, the
// analytics recorder, the free-minutes offer taken and no advert to show.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "src/people/QMPeopleScreens.h"
#include "src/teacherchat/QMTeacherChatScreens.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ApiTest.h"

class TeacherPagesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPeopleRoutes();
        registerTeacherChatRoutes();   // the call records open their chats
        copyAppImages();
        logIn();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        api().onEnvelope(QMTeacherEndpoints::freeChat, 1, "ok", Json{{"is_attend", 1}});
        api().onEnvelope("basic_advert", 0, "none");
    }
};
