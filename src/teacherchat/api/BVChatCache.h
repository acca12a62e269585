#pragma once
// The teacher-chat store: per logged-in user, the text-chat conversations with teachers and
// their messages, in two SQLite files in Documents ("<user>_chatWindowListDB.realm" and
// "<user>_chatMessageListDB.realm"; "(null)" names the user part before one is set).
//
// Every file holds one table per record class with a column per field and the record's key as
// the table's primary key; values are always bound, never pasted into the SQL. The schema
// version (8) is the file's user_version: an older file gets missing columns added and
// columns no longer declared dropped; a file that is not a database or was written by a newer
// version is renamed aside (never deleted), logged, and a fresh one is started. A file that is
// only locked by another process or on a full disk stays as it is: the store reads and writes
// nothing meanwhile and opens it again a moment later; a read-only file is read and not
// written. Each operation is one transaction. Callers stay on the main thread.
//
// Reads hand out detached copies: a change persists only through a store operation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whole seconds since 1970 now, and seconds since 2001-01-01 written "%f": the creation stamps
// of a new record.
std::int64_t BVChatNowSeconds();
std::string BVChatNowReferenceDate();

// One conversation with a peer; key `userID`.
struct BVChatWindowModel {
    std::string userID;                 // the peer's user id as decimal text
    std::string userUCID;
    std::string userName;               // a conversation without a name is never stored
    std::string headPicPath;            // avatar URL or a path relative to the avatar prefix
    long noReadCount = 0;
    std::string recentMessageDate;      // carried along, never set by the store
    std::string recentMessageContent;   // preview text of the latest message
    long long timestamp = BVChatNowSeconds();   // of the latest message; the list order
    std::optional<std::string> targetIDPrefix = std::string();   // call-kit account prefix ("bv")
    // The teacher's facts.
    std::string countryChstr;
    std::string star;
    std::string levelName;
    std::string price;
    long sex = 0;
    std::string isCollect;

    // A zero time becomes now; a missing prefix becomes empty.
    void judgeNull();
    // Fills the gaps of this conversation from another one, field by field.
    void updateModel(const BVChatWindowModel& other);
    bool isHaveUserInfo() const;
    // Normalises a record of an older form: "t"/"u" before the id, "(null)" texts.
    void handlerCompatible();
};

// One message; key `timestamp` (unique across all conversations of the user).
struct BVChatMessageModel {
    long long timestamp = BVChatNowSeconds();
    std::string userID{};                 // the peer's user id, whatever the direction
    std::string userUCID{};
    bool isMy = false;
    int messageType = 0;                // 1 text, 2 picture, 3 call record, 4 draft
    std::string content{};
    bool isFailed = false;
    std::string messageDate = BVChatNowReferenceDate();
    std::string messagePicFileName;     // without its "thumbnail_"/"origin_" prefix
    int messageStutus = 0;              // 0 sending, 1 sent, 2 failed
    std::optional<std::string> targetIDPrefix = std::string();

    void judgeNull();
    void handlerCompatible();
    // The picture files in Caches/.picmessage; empty without a file name.
    std::string thumbnailPicPath() const;
    std::string originPicPath() const;
};

class BVChatCache {
public:
    // Points the store at that user's files (a number as its decimal text) and checks them.
    static void setCurrentAppUserID(const std::string& userId);
    static void setCurrentAppUserID(long long userId);
    static std::string currentAppUserID();

    // The peer of the chat now open: its conversation gets no unread increments.
    static std::optional<std::string> currentTextChatTargetUserID();
    static void setCurrentTextChatTargetUserID(const std::optional<std::string>& userId);
    // The base put before relative avatar paths when conversations are listed.
    static std::optional<std::string> headPicPathPrefix();
    static void setHeadPicPathPrefix(const std::optional<std::string>& prefix);

    static std::string chatWindowRealmName();
    static std::string chatMessageRealmName();
    // Opens the current user's files and schedules the compatibility rewrite a second later.
    static void checkChatCache();
    static void handlerCacheCompatible();

    // Conversations, newest first; nothing when there is none.
    static std::optional<std::vector<BVChatWindowModel>> chatList();
    // The same as a plain list (empty when there is none).
    static std::vector<BVChatWindowModel> chatWindows();
    // Saves a conversation that received a message counting as unread.
    static void addOrUpdateChatWindow(BVChatWindowModel window);
    // Saves a conversation merged with the stored one; the unread count is not reset.
    static void addChatWindowCleanNoReadCount(BVChatWindowModel window);
    static bool isHaveUserInfoWithUserID(const std::optional<std::string>& userId);
    static std::optional<BVChatWindowModel> fetchChatWindowWithUserID(const std::optional<std::string>& userId);
    static bool isHaveChatWindowCacheWithUserID(const std::optional<std::string>& userId);
    // Deletes the conversation and every message of that peer.
    static void deleteChatWindow(const std::optional<std::string>& userId);
    static void cleanNoReadCountWithUserID(const std::optional<std::string>& userId);
    // 0 without a stored conversation, -1 without an id.
    static long getNoReadCountWithUserID(const std::optional<std::string>& userId);
    static long allNoReadCount();
    static long allNoForeignReadCount();

    // The newest 50 x (page + 1) non-draft messages of the peer, oldest first; nothing
    // without an id.
    static std::optional<std::vector<BVChatMessageModel>> chatContentWithUserID(const std::optional<std::string>& userId,
                                                                                 long pageCount = 0);
    // Every stored message of the peer, drafts included, oldest first.
    static std::vector<BVChatMessageModel> chatMessagesWithUserID(const std::string& userId);
    static std::optional<BVChatMessageModel> fetchRecentMessageModelWithUserID(const std::optional<std::string>& userId);
    static void addOrUpdateChatMessage(BVChatMessageModel message);
    // Deletes the stored message with that time and repairs the conversation's preview.
    static void deleteChatMessage(BVChatMessageModel message);
    static void deleteAllChatMessageWithUserID(const std::optional<std::string>& userId);
    static std::optional<std::vector<std::string>> allMessagePics(const std::optional<std::string>& userId);
    static std::optional<BVChatMessageModel> inputCacheTextWithUserID(const std::optional<std::string>& userId);
    // The newest stored message key of the current user, 0 without messages.
    static long long newestMessageTimestamp();

    // The preview text of a message: "[%@]" for a call record, "[草稿]%@" for a draft, the
    // picture text for a picture, the content otherwise.
    static std::string previewTextOfMessage(const BVChatMessageModel& message);

    static void resetForTests();
};
