#pragma once
// The join check of the group profiles: a busy HUD, then "group_checkVisitor". A visitor who may
// ask goes on to the join request for the group; anyone else gets the condition pop-up that the
// screen keeps (`conditionPopup`); a failed check says so.
#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/api/QMGroupMemberService.h"

#include <string>

template <class Screen>
void QMGroupJoinCheck(Screen& screen, QMGroupMemberService& service, const std::string& groupId) {
    screen.startProgressHUDWithText(QMLocalization::stringForKey("query_auth"));
    service.queryIfUserIsVisitor(
        guarded(&screen, [groupId](Screen& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (reply.ok()) {
                auto verify = std::make_shared<QMJoinGroupVerifyViewController>();
                verify->targetGroupId = groupId;
                if (auto nav = s.navigationController()) nav->pushViewController(verify, true);
                return;
            }
            s.createDemoView();
        }),
        screen.networkFailure());
}
