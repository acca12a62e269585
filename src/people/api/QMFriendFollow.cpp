#include "src/people/api/QMFriendFollow.h"

#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMUserListService.h"

std::string QMFriendFollow::failureHint(const std::optional<std::string>& msg) {
    return msg && !msg->empty() ? *msg : std::string("关注失败");
}

void QMFriendFollow::sendFollow(const std::string& uid, Outcome outcome) {
    auto tell = std::make_shared<Outcome>(std::move(outcome));
    QMUserListService::addFansWithFansUid(
        uid,
        [tell](const QMReply<QMRawData>& reply) {
            if (!*tell) return;
            if (reply.ok()) (*tell)(std::nullopt);
            else (*tell)(failureHint(reply.msg));
        },
        [tell](const QMNetReply&) {
            if (*tell) (*tell)(failureHint(std::nullopt));
        });
}

void QMFriendFollow::follow(const std::shared_ptr<QMULUserModel>& user, Outcome outcome) {
    if (!user || user->ulIsFollowing == 1) return;
    user->setUlIsFollowing(1);
    std::weak_ptr<QMULUserModel> weakUser = user;
    sendFollow(std::to_string(user->ulUid), [weakUser, outcome = std::move(outcome)](const std::optional<std::string>& hint) {
        if (hint)
            if (auto followed = weakUser.lock()) followed->setUlIsFollowing(0);
        if (outcome) outcome(hint);
    });
}
