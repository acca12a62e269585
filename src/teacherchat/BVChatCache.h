#pragma once
// The teacher-chat store, pointed at the current user's files.
// Least form: the current user and the unread counts of that user's conversation windows,
// kept in the user defaults under "BVChatCacheUnread" followed by the user id; completed by the
// teacher text chat feature that owns it (its per-user object store).
#include <string>

class BVChatCache {
public:
    static void setCurrentAppUserID(const std::string& userId);
    static std::string currentAppUserID();
    // The sum of the unread counts of the current user's conversation windows, 0 without any.
    static long allNoForeignReadCount();
    // Stores the unread count of one window of the current user.
    static void setUnreadCount(const std::string& windowId, long count);
    static void resetForTests();
};
