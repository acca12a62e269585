#pragma once
// The teacher-chat store, pointed at the current user's files.
// Least form: the current user, the unread counts of that user's conversation windows, and the
// user's conversation list and message list, kept in the user defaults under keys that end in
// the user id; completed by the teacher text chat feature that owns it (its per-user object
// store).
#include <optional>
#include <string>
#include <vector>

// One conversation entry.
struct BVChatWindowModel {
    std::string userID;                 // the key
    std::string userUCID;
    std::string userName;
    std::string headPicPath;
    std::string recentMessageContent;   // shown as the last message
    long noReadCount = 0;
    long long timestamp = 0;            // seconds
    std::string targetIDPrefix;
    // The teacher's facts shown in the conversation.
    std::string countryChstr;
    std::string star;
    std::string levelName;
    std::string price;
    std::string isCollect;
    long sex = 0;
};

// One stored message.
struct BVChatMessageModel {
    bool isMy = false;
    int messageType = 0;
    std::string content;
    std::string userID;
    std::string userUCID;
    bool isFailed = false;
    long long timestamp = 0;            // the key
    std::string messagePicFileName;
    int messageStutus = 0;
    std::string targetIDPrefix;
};

class BVChatCache {
public:
    static void setCurrentAppUserID(const std::string& userId);
    static std::string currentAppUserID();
    // The sum of the unread counts of the current user's conversation windows, 0 without any.
    static long allNoForeignReadCount();
    // Stores the unread count of one window of the current user.
    static void setUnreadCount(const std::string& windowId, long count);

    // The user id of the conversation open on screen; nothing when no chat screen is open.
    static std::optional<std::string> currentTextChatTargetUserID();
    static void setCurrentTextChatTargetUserID(const std::optional<std::string>& userId);
    // The unread count of the conversation with that user: 0 without one, -1 for an empty id.
    static long getNoReadCountWithUserID(const std::string& userId);
    // Adds or replaces the conversation (nothing unless user id and name are set), taking the
    // fields it leaves empty from the stored entry of the same user.
    static void addChatWindowCleanNoReadCount(BVChatWindowModel window);
    // Whether a stored conversation window has exactly this user id (false without one).
    static bool isHaveChatWindowCacheWithUserID(const std::optional<std::string>& userId);
    // A copy of the stored window with this user id.
    static std::optional<BVChatWindowModel> fetchChatWindowWithUserID(const std::string& userId);
    // As above, counting one more unread message unless that conversation is open.
    static void addOrUpdateChatWindow(BVChatWindowModel window);
    // Adds the message, or replaces the stored one with the same timestamp.
    static void addOrUpdateChatMessage(const BVChatMessageModel& message);
    // The current user's conversations and the messages with one user, oldest first.
    static std::vector<BVChatWindowModel> chatWindows();
    static std::vector<BVChatMessageModel> chatMessagesWithUserID(const std::string& userId);

    static void resetForTests();
};
