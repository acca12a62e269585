#pragma once
// The dubbing of one material, from the material page through recording and composing to
// publishing, and the per-course file layout under the Documents folder.
#include "platform/core/Json.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMDubEvaluationScoreBonusModel;

class QMDubbingModel : public Object {
public:
    std::string couserDubbingId;   // course id ("id"): names every per-course folder and file
    std::string couserTitle;       // "title"
    std::string couserPic;         // "pic"
    std::string videoSrt;          // "video_srt": the clip the recording screen plays
    std::string video;             // "video"
    std::string audio;             // "audio": the background track
    std::string subTitle;          // "if_subtitle"
    std::string modifyWrongUrl;    // "feedback_url"
    std::string albumId;
    std::string enSubtitleSrtUrl;  // "subtitle_en": URL or stored path of the SRT file
    bool isAlbum = false;          // "isalbum"
    bool isFromDraftBox = false;
    std::string mergeVideoSavePath;
    std::string mergeVideoName;
    std::string mergeAacAudioFile;
    std::string dataBaseID;
    std::string tag;
    std::string skipUrl;
    bool isVoxcast = false;
    long canEvaluate = 0;          // "is_score": 0 ... 4, anything else means no scoring
    // Nothing unless the material is scored with mode 2 or more.
    std::optional<std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>> scoreBonusArray;
    std::int64_t totalScore = -1;
    std::int64_t accuracyScore = -1;
    std::int64_t integrityScore = -1;
    std::int64_t fluencyScore = -1;
    // index text -> {"total", "accuracy", "integrity", "fluency"}
    Json sentenceScores = Json::object();
    // index text -> list of word dictionaries (QMDubbingWordModel::toDictionary)
    Json wordsScores = Json::object();

    // "mergeVideo%ldu%@.mp4" of a Unix time and a user id.
    static std::string mergeVideoNameFor(long unixSeconds, const std::string& userId);
    // The course's "album_id" when it is non-empty and not "0", else the text of "isalbum".
    static std::string albumIdFrom(const Json& albumId, const Json& isAlbum);
    // Scoring of the course for this user, the one rule the material page applies:
    // `canEvaluate` from "is_score", 0 when the user has switched scoring off
    // ("%@_evaluation_off_key"); the course's bonus rows ("score_weight") are kept when
    // `canEvaluate` is 2 or more, and none otherwise.
    void setScoring(long isScore, const std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>& scoreBonus,
                    const std::string& userId);
};

// Folders and files of a course under the Documents folder. Course ids and sentence indices
// come from the server and the subtitle file, so a name that would leave its folder (empty,
// ".", "..", or holding "/") gives nothing.
namespace QMDubbingFiles {
std::optional<std::string> courseSourceDir();                                    // Documents/courseSourceDir
std::optional<std::string> courseSourceDirTemp();                                // Documents/courseSourceDirTemp
std::optional<std::string> recordingFolder(const std::string& courseId);         // Documents/recordedAudio/<id>
std::optional<std::string> backgroundMp3(const std::string& courseId);           // courseSourceDir/<id>.mp3
std::optional<std::string> backgroundCaf(const std::string& courseId);           // courseSourceDir/<id>.caf
std::optional<std::string> clipCopy(const std::string& courseId);                // courseSourceDir/<id>.mp4
std::optional<std::string> takeFile(const std::string& courseId, const std::string& index);        // <index>.caf
std::optional<std::string> backgroundSlice(const std::string& courseId, const std::string& index); // temp<index>.caf
std::optional<std::string> mixFile(const std::string& courseId);                 // Mix.caf
std::optional<std::string> aacFile(const std::string& courseId);                 // myoutPutAACAudio.aac
}  // namespace QMDubbingFiles
