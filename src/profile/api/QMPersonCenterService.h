#pragma once
// The requests of the personal centre.
//
// Each operation sends one API without the response cache and hands the reply on unchanged;
// the service keeps nothing and never retries. Besides the personal centre, the message centre,
// the messages tab, the my-dubbing screens and the home screen use it.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

class QMMessageCenterMainModel;
class QMOtherPersonHomePagePersonModel;

namespace QMPeopleEndpoints {
struct MemberParams;
}
namespace QMProfileEndpoints {
struct EditMemberParams;
}

class QMPersonCenterService : public Object {
public:
    // GET "member_index" with the caller's parameters, without the response cache; the data
    // is mapped to QMOtherPersonHomePagePersonModel.
    void getUserInfoWithParams(const QMPeopleEndpoints::MemberParams& parameters, QMSuccess<QMOtherPersonHomePagePersonModel> success,
                               QMFailure failure);
    // GET "activity_invitation" without parameters or cache; the data carries "if_remind" (1: an
    // invitation reward notice is due) and "message".
    static void getInviteInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // GET "messages_index" without parameters or cache: the unread counts of the message
    // centre ("comments", "supports", "fans", "unvisitors") and the newest assistant message
    // ("msg_system"), as QMMessageCenterMainModel.
    void getMessageCenterInfoWithSuccess(QMSuccess<QMMessageCenterMainModel> success, QMFailure failure);
    // GET "member_ugcInfo" without parameters: the subtitle group's "title" and "url".
    void getUGCInfoWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // POST "user_edit_member" with the fields given; the raw data is handed on.
    void editMemberInfoWithParams(const QMProfileEndpoints::EditMemberParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
};
