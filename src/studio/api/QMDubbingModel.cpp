#include "src/studio/api/QMDubbingModel.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskFolder.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"

std::string QMDubbingModel::mergeVideoNameFor(long unixSeconds, const std::string& userId) {
    return format("mergeVideo%ldu%@.mp4", unixSeconds, userId);
}

std::string QMDubbingModel::albumIdFrom(const Json& albumId, const Json& isAlbum) {
    const std::string album = isNull(albumId) ? std::string() : stringValue(albumId);
    if (!album.empty() && album != "0") return album;
    return format("%ld", integerValue(isAlbum));
}

void QMDubbingModel::setScoring(long isScore, const std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>& scoreBonus,
                                const std::string& userId) {
    const bool scoringOff = NSUserDefaults::standardUserDefaults()->boolForKey(format("%@_evaluation_off_key", userId));
    canEvaluate = scoringOff ? 0 : isScore;
    scoreBonusArray.reset();
    if (canEvaluate >= 2) scoreBonusArray = scoreBonus;
}

namespace QMDubbingFiles {

std::optional<std::string> courseSourceDir() { return Sandbox::documentsPath() + "/courseSourceDir"; }
std::optional<std::string> courseSourceDirTemp() { return Sandbox::documentsPath() + "/courseSourceDirTemp"; }

std::optional<std::string> recordingFolder(const std::string& courseId) {
    if (!QMDiskFolder::isPlainFileName(courseId)) return std::nullopt;
    return Sandbox::documentsPath() + "/" + format("%@/%@", std::string("recordedAudio"), courseId);
}

namespace {
std::optional<std::string> inCourseSource(const std::string& courseId, const char* pattern) {
    if (!QMDiskFolder::isPlainFileName(courseId)) return std::nullopt;
    return *courseSourceDir() + "/" + format(pattern, courseId);
}
std::optional<std::string> inRecording(const std::string& courseId, const std::string& name) {
    auto folder = recordingFolder(courseId);
    if (!folder || !QMDiskFolder::isPlainFileName(name)) return std::nullopt;
    return *folder + "/" + name;
}
}  // namespace

std::optional<std::string> backgroundMp3(const std::string& courseId) { return inCourseSource(courseId, "%@.mp3"); }
std::optional<std::string> backgroundCaf(const std::string& courseId) { return inCourseSource(courseId, "%@.caf"); }
std::optional<std::string> clipCopy(const std::string& courseId) { return inCourseSource(courseId, "%@.mp4"); }

std::optional<std::string> takeFile(const std::string& courseId, const std::string& index) {
    if (!QMDiskFolder::isPlainFileName(index)) return std::nullopt;
    return inRecording(courseId, format("%@.caf", index));
}
std::optional<std::string> backgroundSlice(const std::string& courseId, const std::string& index) {
    if (!QMDiskFolder::isPlainFileName(index)) return std::nullopt;
    return inRecording(courseId, format("temp%@.caf", index));
}
std::optional<std::string> mixFile(const std::string& courseId) { return inRecording(courseId, "Mix.caf"); }
std::optional<std::string> aacFile(const std::string& courseId) {
    return inRecording(courseId, "myoutPutAACAudio.aac");
}

}  // namespace QMDubbingFiles
