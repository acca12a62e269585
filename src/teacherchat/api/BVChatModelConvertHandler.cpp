#include "src/teacherchat/api/BVChatModelConvertHandler.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"

#include <cmath>

BVChatListModel::BVChatListModel() = default;
BVChatListModel::~BVChatListModel() = default;

std::string BVChatListModel::unitePlatformID() {
    if (!targetUId || !targetUcid) return {};
    if (!targetIDPrefix || targetIDPrefix->empty()) targetIDPrefix = "bv";
    return *targetIDPrefix + "_" + *targetUId + "_" + *targetUcid;
}

std::shared_ptr<BVChatWindowModel> BVChatModelConvertHandler::convertMessageModelToChatWindow(
    const std::shared_ptr<MessageModel>& m) {
    if (!m) return nullptr;
    auto w = std::make_shared<BVChatWindowModel>();
    w->userID = m->userTargetID().value_or("");
    w->userUCID = m->userTargetUCID().value_or("");
    w->userName = m->msgByTargetUserName.value_or("");
    w->headPicPath = m->targetHeadPicUrlName.value_or("");
    w->recentMessageContent = m->msgText;
    w->noReadCount = static_cast<long>(m->noReadMsgCount);
    w->timestamp = m->timestamp;
    w->targetIDPrefix = m->targetIDPrefix();
    return w;
}

std::shared_ptr<BVChatMessageModel> BVChatModelConvertHandler::convertMessageModelToChatMessage(
    const std::shared_ptr<MessageModel>& m) {
    if (!m) return nullptr;
    auto c = std::make_shared<BVChatMessageModel>();
    c->isMy = m->isMsgFromMe();
    c->messageType = static_cast<int>(m->msgType);
    c->content = m->msgText;
    c->userID = m->userTargetID().value_or("");
    c->userUCID = m->userTargetUCID().value_or("");
    c->isFailed = m->isFailed;
    c->timestamp = m->timestamp;
    c->messagePicFileName = m->picFileName().value_or("");
    c->messageStutus = static_cast<int>(m->messageStatus);
    c->targetIDPrefix = m->targetIDPrefix();
    return c;
}

std::shared_ptr<BVChatListModel> BVChatModelConvertHandler::convertChatWindowToChatList(
    const std::shared_ptr<BVChatWindowModel>& w) {
    if (!w) return nullptr;
    auto l = std::make_shared<BVChatListModel>();
    l->targetUId = w->userID;
    l->targetUcid = w->userUCID;
    l->targetIDPrefix = w->targetIDPrefix;
    l->targetNickname = w->userName;
    l->subContent = w->recentMessageContent;
    l->time = w->timestamp;
    l->messageCount = std::to_string(w->noReadCount);
    l->targetAvatarUrl = w->headPicPath;
    auto prefix = BVChatCache::headPicPathPrefix();
    if (prefix && w->headPicPath.rfind(*prefix, 0) != 0) l->targetAvatarUrl = *prefix + w->headPicPath;
    return l;
}

std::shared_ptr<BVChatListModel> BVChatModelConvertHandler::convertMessageModelToChatList(const std::shared_ptr<MessageModel>& m) {
    if (!m) return nullptr;
    auto l = std::make_shared<BVChatListModel>();
    l->targetUId = m->userTargetID();
    l->targetUcid = m->userTargetUCID();
    l->targetIDPrefix = m->targetIDPrefix();
    l->targetNickname = m->msgByTargetUserName;
    l->targetAvatarImageName = m->targetHeadPicUrlName;
    l->subContent = m->msgText;
    l->myAvatarUrl = m->headPicUrlName;
    l->myUId = m->userID();
    l->myNickname = m->msgByUserName;
    l->time = static_cast<long long>(Clock::now());
    return l;
}

std::shared_ptr<MessageModel> BVChatModelConvertHandler::convertUserTextExtraModelToMessageModel(
    const std::shared_ptr<BVUserTextExtraModel>& e) {
    if (!e) return nullptr;
    auto m = std::make_shared<MessageModel>();
    m->msgByIdentify = e->identify();
    m->msgByUserName = e->userName;
    m->headPicUrlName = e->avatarName;
    m->timestamp = static_cast<std::int64_t>(Clock::now());
    m->msgTargetIdentify = e->targetIdentify();
    m->msgByTargetUserName = e->targetUserName;
    m->targetHeadPicUrlName = e->targetAvatarName;
    return m;
}

namespace {

std::string chineseLabel(double t, bool withYesterday) {
    const Date now = Clock::now();
    auto text = [](Date d, const char* pattern) { return NSDateFormatter::format(d, pattern); };
    const auto calendar = Calendar::current();
    if (text(t, "yyyy") != std::to_string(calendar.components(now).year))
        return text(t, "yyyy-MM-dd HH:mm").substr(2);
    // Yesterday is the calendar day before today where the user is, not the UTC day.
    const Date yesterday = calendar.dateByAdding(NSCalendarUnit::Day, -1, now);
    if (text(t, "yyyy-MM-dd") == text(yesterday, "yyyy-MM-dd"))
        return withYesterday ? "昨天 " + text(t, "HH:mm") : text(t, "MM-dd HH:mm");
    if (text(t, "MM-dd") == text(now, "MM-dd")) return text(t, "HH:mm");
    return text(t, "MM-dd HH:mm");
}

std::string englishLabel(double t) {
    const double s = std::trunc(t);
    if (t < 1 || s == 0) return {};
    const Date now = Clock::now();
    if (std::trunc(now) < s) return {};
    const auto calendar = Calendar::current();
    const auto a = calendar.components(s), b = calendar.components(now);
    const char* pattern = "MM/dd/yy hh:mm a";
    if (a.year == b.year && a.month == b.month && a.day == b.day) pattern = "hh:mm a";
    else if (a.year == b.year) pattern = "MM/dd hh:mm a";
    return NSDateFormatter::format(s, pattern, std::nullopt, std::string("en_US"));
}

}  // namespace

std::string BVChatModelConvertHandler::getMonthTime(double t, bool isChStyle) {
    if (!isChStyle) return englishLabel(t);
    if (t < 1 || std::trunc(t) == 0) return {};
    return chineseLabel(t, true);
}

std::string BVChatModelConvertHandler::getCommentMonthTime(double t, bool isChStyle) {
    return isChStyle ? chineseLabel(t, false) : englishLabel(t);
}
