#pragma once
// Whether each first-use guide has been shown on this device. The flags belong to the
// installation, not to a user: they live in the standard user defaults under fixed keys and
// survive logout, another user's login and new calls. Each store is written to disk at once,
// so a guide dismissed just before the application is killed stays dismissed.
#include "platform/core/JsonFwd.h"

#include <string>

class QMGuideManager {
public:
    static void guideStudentMicroCourse(bool shown);
    static bool getGuideStudentMicroCourse();
    static void guideStudentMicroCourseChooseTeacher(bool shown);
    static bool getGuideStudentMicroCourseChooseTeacher();
    static void guideStudentFlashLesson(bool shown);
    static bool getGuideStudentFlashLesson();
    static void guideStudentTeacherState(bool shown);
    static bool getGuideTeacherState();
    static void guideStudentForeign(bool shown);
    static bool getGuideStudentForeign();
    static void guideStudentMyPurse(bool shown);
    static bool getGuideStudentMyPurse();
    static void guideStudentMyVideoTalk(bool shown);
    static bool getGuideStudentMyVideoTalk();
    static void guideStudentMyWordChat(bool shown);
    static bool getGuideStudentMyWordChat();
    static void guideStudentMyRecord(bool shown);
    static bool getGuideStudentMyRecord();
    static void guideTeacherGoOnline(bool shown);
    static bool getGuideTeacherGoOnline();
    static void guideTeacherGoOffline(bool shown);
    static bool getGuideTeacherGoOffline();
    static void guideTeacherShowMicroCourse(bool shown);
    static bool getGuideMicroCourseShow();
    static void guideTeacherShowLesson(bool shown);
    static bool getGuideLessonShow();
    // The call screen's guide to the lesson-card button.
    static void guideTeacherShowOpenFlash(bool shown);
    static bool getGuideOpenFlashShow();

    static long integerFromUserDefaultsKey(const std::string& key);
    static void saveToUserDefaultsInteger(long value, const std::string& key);
    static Json objectFromUserDefaultsKey(const std::string& key);
    // Nothing (null) removes the key.
    static void saveToUserDefaultsObject(const Json& object, const std::string& key);
    // These keep their values in the standard user defaults too.
    static void saveToKeyChainObject(const Json& object, const std::string& key);
    static Json objectFromKeyChainKey(const std::string& key);
};
