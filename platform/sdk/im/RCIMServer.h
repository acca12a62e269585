#pragma once
// The IM service the clients of this process talk to, and its test handle: users and their
// tokens, who is online, offline queues, groups, blacklists and notification settings. Tests
// also use it to inject server commands, kick a user, refuse tokens, cut the network and
// make the service answer with its error codes.
#include "platform/sdk/im/RCIMClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct RCIMWire;

class RCIMServer {
public:
    static RCIMServer& shared();

    // Forgets users, sessions, queues and settings; connected clients are dropped silently.
    void reset();

    // Accounts: a token the service accepts for a user; revoking makes it refused.
    void registerUser(const std::string& token, const std::string& userId);
    void revokeToken(const std::string& token);

    void setGroupMembers(const std::string& groupId, const std::vector<std::string>& userIds);

    // Puts the user's connected client offline with status 6 (logged in elsewhere).
    void kick(const std::string& userId);
    // Without network, connects and sends fail with RC_NET_UNAVAILABLE and connected clients
    // report status 1; when it comes back they reconnect and receive what was queued.
    void setNetworkAvailable(bool available);
    bool networkAvailable() const;
    // The next send (of anyone) fails with this code.
    void failNextSend(RCErrorCode code);
    // The next notification setting (of anyone) is answered with the conversation's status
    // left as it was, as the service does when it did not take the change.
    void ignoreNextNotificationSetting();
    // Server-side history for getRemoteHistoryMessages (the roaming service); off by default.
    void setRoamingEnabled(bool enabled);
    // Multi-device sync: a client that connects is handed the user's messages (received and
    // sent) from the newest its store holds on, so a second device or a fresh store shows
    // the conversations too; a store that holds none gets the newest kRCIMSyncPerConversation
    // of each. Off by default: a client then only gets what waited for the user.
    void setMultiDeviceSyncEnabled(bool enabled);

    // A command message from the service to a user (system conversation, target "__system__").
    void sendCommand(const std::string& toUserId, const std::string& name, const std::string& data);
    // A message from a user who has no client in this process.
    RCErrorCode sendMessage(const std::string& fromUserId, RCConversationType type, const std::string& targetId,
                            const std::shared_ptr<RCMessageContent>& content);

    bool isOnline(const std::string& userId) const;
    std::size_t queuedFor(const std::string& userId) const;
    std::string deviceTokenOf(const std::string& userId) const;
    // Folder the service keeps uploaded pictures in; their imageUrl is an http address on
    // 127.0.0.1 ending in "/media/" and the file's name.
    std::string mediaFolder() const;

    // ---- hosting (a process that serves remote clients over RCIMLoopbackService) -------
    // Keeps queued messages, history, groups and settings in an SQLite file, so a restarted
    // service still delivers what waited; loads what the file holds. False when it cannot
    // be opened. reset() closes it.
    bool openStore(const std::string& path);
    // Users the service knows beside registerUser(): the user id of a token, or "" (refused).
    void setTokenResolver(std::function<std::string(const std::string& token)> resolver);
    // Members of a group the service has not been told of with setGroupMembers (nothing:
    // no such group).
    void setGroupResolver(std::function<std::optional<std::vector<std::string>>(const std::string& groupId)> resolver);
    // Told of every message routed to a user, after it was delivered or queued.
    void setRouteObserver(std::function<void(const std::string& toUserId, const RCIMWire& wire, bool online)> observer);
    // Pictures are kept in `folder` and served by the host at `baseURL` + "/" + name.
    void setMediaHost(const std::string& folder, const std::string& baseURL);
    // A session that confirms deliveries received these messages; they are forgotten.
    void acknowledge(const std::string& userId, const std::vector<std::string>& messageUIds);
    // Messages a session took but never confirmed: they wait again for the user's next client.
    void requeue(const std::string& userId, std::vector<RCIMWire> wires);

    struct Impl;
    Impl& impl() { return *impl_; }
private:
    RCIMServer();
    std::unique_ptr<Impl> impl_;
};
