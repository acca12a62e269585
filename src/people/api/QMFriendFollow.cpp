#include "src/people/api/QMFriendFollow.h"

#include "src/foundation/screens/QMCommonViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMUserListService.h"

std::string QMFriendFollow::failureHint(const std::optional<std::string>& msg) {
    return msg && !msg->empty() ? *msg : std::string("关注失败");
}

void QMFriendFollow::sendFollow(QMCommonViewController& screen, const std::string& uid, std::function<void()> done,
                                std::function<void()> undo) {
    auto failed = [undo](QMCommonViewController& owner, const std::optional<std::string>& msg) {
        owner.showHUDHintWithText(failureHint(msg));
        if (undo) undo();
    };
    QMUserListService::addFansWithFansUid(
        uid,
        guarded(&screen, [done, failed](auto& owner, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return failed(owner, reply.msg);
            if (done) done();
        }),
        guarded(&screen, [failed](auto& owner, const QMNetReply&) {
            failed(owner, std::nullopt);
        }));
}

void QMFriendFollow::follow(QMCommonViewController& screen, const std::shared_ptr<QMULUserModel>& user,
                            std::function<void()> redraw) {
    if (!user || user->ulIsFollowing == 1) return;
    user->setUlIsFollowing(1);
    std::weak_ptr<QMULUserModel> weakUser = user;
    sendFollow(screen, std::to_string(user->ulUid), redraw, [weakUser, redraw] {
        if (auto followed = weakUser.lock()) followed->setUlIsFollowing(0);
        if (redraw) redraw();
    });
}
