#pragma once
// The request layer of a user's own works: posting a finished work, the pinned and other works,
// pinning, unpinning and deleting. Every operation takes the caller's complete parameters; the
// service adds nothing, holds nothing and shows nothing.
#include "src/net/QMNetWorkManager.h"

class QMMyDubbingService : public Object {
public:
    // POST "show_add": raw reply.
    void uploadDubbingWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // POST "member_show_list_top" -> list of QMHomeShowRecommendModel.
    void getMyTopDubbingListWithParameters(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // POST "member_my_show_list" -> list of QMHomeShowRecommendModel.
    void getMyNormalDubbingWithParameters(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // POST "show_myshow_top" and "show_cancel_top": raw replies.
    void placeMyDubbingTopWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    void cancelMyDubbingTopWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // POST "show_delete" ("show_id": one id or several joined with ","): raw reply.
    void deleteMyDubbingWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // GET "member_show_list" -> list of QMHomeShowRecommendModel.
    void getMemberDubbingWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // GET "show_getVersion": raw reply.
    void getVersionWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
};
