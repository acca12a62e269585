#include "src/callguides/api/QMGuideManager.h"

#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"

namespace {
void storeGuideFlag(bool shown, const char* key) { QMGuideManager::saveToUserDefaultsInteger(shown ? 1 : 0, key); }
bool readGuideFlag(const char* key) { return QMGuideManager::integerFromUserDefaultsKey(key) != 0; }
}  // namespace

#define QM_GUIDE_FLAG(store, read, key)                         \
    void QMGuideManager::store(bool shown) { storeGuideFlag(shown, key); } \
    bool QMGuideManager::read() { return readGuideFlag(key); }

QM_GUIDE_FLAG(guideStudentMicroCourse, getGuideStudentMicroCourse, "KUserInfoStudentMicroCourseGuide")
QM_GUIDE_FLAG(guideStudentMicroCourseChooseTeacher, getGuideStudentMicroCourseChooseTeacher, "KUserInfoStudentMicroCourseChooseTeacher")
QM_GUIDE_FLAG(guideStudentFlashLesson, getGuideStudentFlashLesson, "kUserInfoStudentShowFlashLessonGuide")
QM_GUIDE_FLAG(guideStudentTeacherState, getGuideTeacherState, "kUserInfoTeacherShowState")
QM_GUIDE_FLAG(guideStudentForeign, getGuideStudentForeign, "kUserInfoTeacherShowForgien")
QM_GUIDE_FLAG(guideStudentMyPurse, getGuideStudentMyPurse, "kUserInfoMyPurese")
QM_GUIDE_FLAG(guideStudentMyVideoTalk, getGuideStudentMyVideoTalk, "kUserInfoMyVideoTalk")
QM_GUIDE_FLAG(guideStudentMyWordChat, getGuideStudentMyWordChat, "kUserInfoMyWordChat")
QM_GUIDE_FLAG(guideStudentMyRecord, getGuideStudentMyRecord, "kUserInfoMyRecord")
QM_GUIDE_FLAG(guideTeacherGoOnline, getGuideTeacherGoOnline, "kUserInfoTeacherGoOnlineGuide")
QM_GUIDE_FLAG(guideTeacherGoOffline, getGuideTeacherGoOffline, "kUserInfoTeacherGoOfflineGuide")
QM_GUIDE_FLAG(guideTeacherShowMicroCourse, getGuideMicroCourseShow, "kUserInfoTeacherShowMicroCourseGuide")
QM_GUIDE_FLAG(guideTeacherShowLesson, getGuideLessonShow, "kUserInfoTeacherShowLessonGuide")
QM_GUIDE_FLAG(guideTeacherShowOpenFlash, getGuideOpenFlashShow, "kUserInfoTeacherShowOpenFlashGuide")

#undef QM_GUIDE_FLAG

long QMGuideManager::integerFromUserDefaultsKey(const std::string& key) {
    return NSUserDefaults::standardUserDefaults()->integerForKey(key);
}

void QMGuideManager::saveToUserDefaultsInteger(long value, const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(value, key);
    defaults->synchronize();
}

Json QMGuideManager::objectFromUserDefaultsKey(const std::string& key) {
    return NSUserDefaults::standardUserDefaults()->objectForKey(key);
}

void QMGuideManager::saveToUserDefaultsObject(const Json& object, const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (object.is_null()) defaults->removeObjectForKey(key);
    else defaults->setObject(object, key);
    defaults->synchronize();
}

void QMGuideManager::saveToKeyChainObject(const Json& object, const std::string& key) { saveToUserDefaultsObject(object, key); }
Json QMGuideManager::objectFromKeyChainKey(const std::string& key) { return objectFromUserDefaultsKey(key); }
