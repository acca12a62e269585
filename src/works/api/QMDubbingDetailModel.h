#pragma once
// Everything the work detail screen shows about one published work (the "data" of
// "show_detail"), and the whole reply of the older form of that request.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>

class QMHomeShowRecommendModel;

class QMDubbingDetailModel : public QMBaseModel {
public:
    long dubbingId = 0;                     // "id"
    std::string uid;                        // "uid": the author
    long course_id = 0;                     // "course_id"
    std::string video;                      // "video": the composed work
    std::string audio;                      // "audio": non-empty = play courseVideo muted with this voice
    std::string courseVideo;                // "course_video"
    std::string videoM3U8;                  // "video_hls"
    long album_id = 0;                      // "album_id"
    std::string create_time;                // "create_time"
    long comments = 0;                      // "comments"
    std::string supports;                   // "supports"
    std::string views;                      // "views"
    std::string info;                       // "info"
    std::string share_talk;                 // "share_talk"
    std::string nickname;                   // "nickname"
    std::string avatar;                     // "avatar"
    std::string school;                     // "school"
    long area = 0;                          // "area": 0 or below = none
    std::string course_title;               // "course_title"
    std::string subtitle_en;                // "subtitle_en"
    std::string subtitle_zh;                // "subtitle_zh"
    std::string school_str;                 // "school_str"
    long pelmo = 0;                         // "pelmo"
    std::string pic;                        // "pic"
    std::string video_srt;                  // "video_srt"
    std::string share_url;                  // "share_url"
    std::string feedback_url;               // "feedback_url"
    std::string report_url;                 // "report_url": reporting a comment
    std::string show_report_url;            // "show_report_url": reporting the work
    long is_share = 0;                      // "is_share": 1 = report each successful share
    std::string tag;                        // "tag"
    std::string dubbingRank;                // "rank"
    std::string needReward;                 // "is_reward": the reward strip shows when it reads as true
    long talentStatus = 0;                  // "is_talent": 2 = certified talent
    std::string score;                      // "score": the score panel shows only above 0
    long isVIP = 0;                         // "is_vip"
    std::optional<double> showVIP;          // "show_vip"
    std::optional<double> accuracyScore;    // "accuracy"
    std::optional<double> fluencyScore;     // "fluency"
    std::optional<double> integrateScore;   // "integrate"
    std::optional<double> needShowScore;    // "score_show": the author made the scores public
    std::string rewards;                    // "rewards": rewards received, decimal text
    std::string dav;                        // "dav": non-empty = verified
    Json modelDictionary;                   // the source object, set by initWithJSONDictionary only

    // The address to play: the course clip when a voice track is given, else the work video.
    bool playsCourseVideoWithVoice() const { return !audio.empty(); }
    bool showsRewardStrip() const;

    // Maps a dictionary and keeps it in modelDictionary; a mapping error is logged and the
    // mapping's result (possibly nothing) returned.
    static std::shared_ptr<QMDubbingDetailModel> initWithJSONDictionary(const Json& dictionary);

    QM_MODEL(QMDubbingDetailModel)
};

// The older detail reply: the envelope with its "data" mapped to a work row.
class QMOtherDubbingModel : public QMBaseModel {
public:
    std::string status;                                        // "status"
    std::string message;                                       // "msg"
    std::shared_ptr<QMHomeShowRecommendModel> videoShowModel;  // "data"

    QM_MODEL(QMOtherDubbingModel)
};
