#include "src/people/api/QMFollowChange.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/people/api/QMULUserModel.h"

void QMFollowChange::post(const std::string& uid, bool following) {
    if (uid.empty()) return;
    NSNotificationCenter::defaultCenter().post(kQMFollowDidChangeNotification, nullptr,
                                               Json{{"uid", uid}, {"is_following", following ? 1 : 0}});
}

QMSuccess<QMRawData> QMFollowChange::announcing(std::vector<std::string> uids, bool following, QMSuccess<QMRawData> success) {
    return [uids = std::move(uids), following, success = std::move(success)](const QMReply<QMRawData>& reply) {
        if (reply.ok())
            for (const auto& uid : uids) post(uid, following);
        if (success) success(reply);
    };
}

NSNotificationToken QMFollowChange::observe(std::function<void(const std::string& uid, bool following)> block) {
    return NSNotificationCenter::defaultCenter().addObserver(kQMFollowDidChangeNotification, [block](const NSNotification& note) {
        const Json& info = note.userInfo();
        if (!block || !info.is_object() || !info.contains("uid")) return;
        const std::string uid = stringValue(info["uid"]);
        if (uid.empty()) return;
        block(uid, integerValue(info.value("is_following", Json(0))) != 0);
    });
}

bool QMFollowChange::apply(const std::vector<std::shared_ptr<QMULUserModel>>& users, const std::string& uid, bool following) {
    const long long id = longLongValue(Json(uid));
    bool changed = false;
    for (const auto& user : users) {
        if (!user || user->ulUid != id || (user->ulIsFollowing != 0) == following) continue;
        user->setUlIsFollowing(following ? 1 : 0);
        changed = true;
    }
    return changed;
}
