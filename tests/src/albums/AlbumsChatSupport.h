#pragma once
// A logged-in user connected to the IM service's stand-in, as the album and strategy share
// tests need him: "900", nickname "小明", a member of the groups named.
#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/net/QMLoginUser.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// `waitUntil` serves the main queue until its condition holds (the fixture's runUntil).
inline std::shared_ptr<RCIMClient> connectAlbumsChatUser(const std::vector<std::string>& groups,
                                                         const std::function<bool(const std::function<bool()>&)>& waitUntil) {
    QMLoginUser::setNickname(Json("小明"));
    QMLoginUser::setAvatar(Json("http://127.0.0.1/avatar-900.png"));
    RCIMServer::shared().registerUser("im-900", "900");
    for (const auto& g : groups) RCIMServer::shared().setGroupMembers(g, {"900", "901"});
    auto connected = std::make_shared<std::atomic<bool>>(false);
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey("test-im-app-key");
    client->connectWithToken("im-900", [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
    if (!waitUntil([connected] { return connected->load(); })) return nullptr;
    return client;
}
