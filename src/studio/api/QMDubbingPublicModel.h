#pragma once
// The detail of one material ("course_detail_new"): clip, subtitle and background-audio
// addresses, title, cover, difficulty, introduction with its credits and rights note, share and
// error-report pages, album and study-strategy state, scoring mode and score bonus rows. The
// material page shows it and builds the dubbing model from it; the response cache stores it.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMDubEvaluationScoreBonusModel;

// One credit of the introduction; the elements come in role order: editor, uploader,
// dictation, reviser. `location` and `length` are not sent by the server: the intro view
// writes the UTF-16 range of the name within the introduction text each time it lays it out.
class QMEditorsModel : public QMBaseModel {
public:
    std::string editUid;          // "uid": a tap opens this user's page when it is above 0
    std::string editorNickname;   // "nickname"
    std::string editTitle;        // "title": the role shown before the name
    long location = 0;            // "location"
    long length = 0;              // "length"
    QM_MODEL(QMEditorsModel)
};

// One course advert attached to the detail; carried, not shown by the material screens.
class QMDoubbingCourseModel : public QMBaseModel {
public:
    std::string courseID;      // "id"
    std::string coursePicUrl;  // "pic"
    std::string courseTitle;   // "title"
    std::string downloadUrl;   // "url": with type "app" an in-app destination, else a web page
    std::string type;          // "type"
    std::string tag;           // "tag"
    std::string content;       // "content"
    std::string isShare;       // "is_share"
    std::string sharepicUrl;   // "share_pic"
    QM_MODEL(QMDoubbingCourseModel)
};

class QMDubbingPublicModel : public QMBaseModel {
public:
    std::string courseID;           // "id"
    std::string videoTitle;         // "title"
    std::string coursePic;          // "pic"
    std::string videoSrtUrl;        // "video_srt": the clip previewed and dubbed
    std::string videoUrl;           // "video"
    std::string videoM3u8;          // "video_hls"
    std::string cdnUrl;             // "cdn_url"
    std::string audioUrl;           // "audio": the background track
    std::string subtitleENString;   // "subtitle_en": the dubbing needs it
    std::string subtitleZHString;   // "subtitle_zh"
    std::string ifSubtitle;         // "if_subtitle"
    long difLevel = 0;              // "dif_level": 0 to 5 stars
    std::string courseDescription;  // "description"
    std::vector<std::shared_ptr<QMEditorsModel>> editorsArray;   // "editors"
    std::string courseCopyRight;    // "copy": the last line of the introduction
    long copyright = 0;             // "copyright"
    long check = 0;                 // "check"
    std::string editorName;         // "editor"
    std::string editorUid;          // "editor_uid"
    std::string createTime;         // "create_time"
    std::string categoryID;         // "category_id"
    std::string feedbackUrl;        // "feedback_url": the correction report page
    std::string coure_url;          // "coure_url": the page that is shared
    std::string skipUrl;            // "skip_url"
    std::string albumID;            // "album_id"
    long isalbum = 0;               // "isalbum"
    long pelmo = 0;                 // "pelmo": sent back with the rank and related requests
    long isStrate = 0;              // "is_strate": the course has a study strategy
    std::string strategyCoverURL;   // "strate_pic"
    std::string raiderURL;          // "strate_url": empty when the text is no URL
    long canEvaluate = 0;           // "is_score": 0 none, 1-2 sentence scoring, 3-4 exam scoring
    std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>> scoreBonus;   // "score_weight"
    long finishedCount = 0;         // "show_peoples"
    std::vector<std::shared_ptr<QMDoubbingCourseModel>> courseAdverArray;     // "course_adver"
    QM_MODEL(QMDubbingPublicModel)
};
