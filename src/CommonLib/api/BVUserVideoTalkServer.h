#pragma once
// The call library's server requests: the server's call id of a kit call, the end-of-call
// report, and the notices other hosts of the library use (a type without the API sends
// nothing). Success is the host's success status (1 here).
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "src/foundation/model/QMBaseModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The settlement of a call.
class BVCallEndInfoModel : public QMBaseModel {
public:
    std::string userID;          // the teacher's uid (set by the library)
    std::string targetUID;
    long long cid = 0;           // "cid"
    long long totalOnline = 0;   // "total_online"
    std::string star;            // "star"
    long long minutes = 0;       // "minutes"
    double amount = -1;          // "amount": -1 while the server has not settled the call
    double price = 0;            // "price"
    double prize = 0;            // "prize"
    std::string avatarUrl;       // "tch_avatar"
    std::string nickName;        // "tch_nickname"
    std::string shareUrl;        // "share_url"
    std::string shareTitle;      // "share_title"
    std::string shareContent;    // "share_content"
    std::string sharePicUrl;     // "share_pic"
    long long callId = 0;        // the known cid (set by the library)
    long long miniCourseID = 0;  // "lesson_id"
    long long packageMinutes = 0;   // "pk_minutes"
    std::string targerUserName;
    long long tradeNum = 0;      // "trade_num"
    long long tradeMinute = 0;   // "trade_minute"
    double agencyFee = 0;        // "inter_rate"
    std::string callDurationString;   // "num_str"

    bool isComplate() const { return amount != -1; }
    QM_MODEL(BVCallEndInfoModel)
};

class BVCallEndInfoTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<BVCallEndInfoModel> infoModel;   // "data"
    QM_MODEL(BVCallEndInfoTopModel)
};

class BVGetMyCallIdModel : public QMBaseModel {
public:
    long long myCallId = 0;   // "cid"
    QM_MODEL(BVGetMyCallIdModel)
};

class BVGetMyCallIdTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<BVGetMyCallIdModel> myCallModel;   // "data"
    QM_MODEL(BVGetMyCallIdTopModel)
};

class BVUserVideoTalkServer : public Object {
public:
    template <class M> using Complate = std::function<void(std::shared_ptr<M> model, const std::optional<NSError>& error)>;

    // GET {"justalkid"}; nothing is sent (and nothing called back) for an empty kit call id.
    void requestUcallIdWithJCallId(const std::string& jCallId, Complate<BVGetMyCallIdModel> complate);
    // POST {"cid"}.
    void requestChattingEndWithCid(const std::string& cid, Complate<BVCallEndInfoModel> complate);
    void requestConnectCallWithJid(const std::string& jCallId);
    void postVideoTalkTime(const std::optional<std::string>& minutes, const std::optional<std::string>& cid,
                           const std::optional<std::string>& jid);
    static void PostOfflineWithUid(const std::optional<std::string>& uid);
    // The card packs of incoming lesson calls are not fetched by this library: nothing is done
    // and neither callback runs.
    void downloadCardWithUrl(const std::string& url, std::function<void(double progress)> progressBlock,
                             std::function<void(bool success)> compelateBlock) {
        (void)url, (void)progressBlock, (void)compelateBlock;
    }
};
