#pragma once
// The requests of the personal centre.
//
// Least form: the profile query the my-dubbing screen uses and the message-centre counts; the
// personal centre completes it.
#include "src/net/QMNetWorkManager.h"

class QMPersonCenterService : public Object {
public:
    // GET "member_index" with the caller's parameters, without the response cache; the data
    // is mapped to QMOtherPersonHomePagePersonModel.
    void getUserInfoWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // GET "activity_invitation" without parameters or cache; the data carries "if_remind" (1: an
    // invitation reward notice is due) and "message".
    static void getInviteInfoWithSuccess(QMNetSuccess success, QMNetFailure failure);
    // GET "messages_index" without parameters or cache: the unread counts of the message
    // centre ("comments", "supports", "fans", "unvisitors") and the newest assistant message
    // ("msg_system"), handed over as JSON.
    void getMessageCenterInfoWithSuccess(QMNetSuccess success, QMNetFailure failure);
};
