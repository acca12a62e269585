#include "src/groups/api/QMSpecialTaskTools.h"

#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "src/groups/api/QMTeamTaskVideoModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/model/QMSearchResultCourse.h"

#include <algorithm>

namespace {
long& specialTaskLimit() {
    static long limit = 6;
    return limit;
}
bool specialTaskSameId(const std::shared_ptr<QMHomeCourseModel>& a, const std::shared_ptr<QMHomeCourseModel>& b) {
    return a && b && a->identifier == b->identifier;
}
}  // namespace

std::shared_ptr<QMSpecialTaskTools::Basket> QMSpecialTaskTools::specialTask() {
    static const auto basket = std::make_shared<Basket>();
    return basket;
}

void QMSpecialTaskTools::addSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string&) {
    if (!row || isExistSpecialTask(row)) return;
    specialTask()->push_back(row);
}

void QMSpecialTaskTools::removeSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string&) {
    auto basket = specialTask();
    auto found = std::find_if(basket->begin(), basket->end(), [&](const auto& entry) { return specialTaskSameId(entry, row); });
    if (found != basket->end()) basket->erase(found);
}

bool QMSpecialTaskTools::isExistSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string&) {
    auto basket = specialTask();
    return std::any_of(basket->begin(), basket->end(), [&](const auto& entry) { return specialTaskSameId(entry, row); });
}

long QMSpecialTaskTools::lengthWithSpecialTaskArray() { return long(specialTask()->size()); }

long QMSpecialTaskTools::maxAllowMultiSelectCount() { return specialTaskLimit(); }

void QMSpecialTaskTools::setMaxAllowMultiSelectCount(long count) { specialTaskLimit() = count; }

void QMSpecialTaskTools::clearSpecialTask() {
    specialTask()->clear();
    specialTaskLimit() = 6;
}

std::shared_ptr<QMHomeCourseModel> QMSpecialTaskTools::convertToCourseModelFromModel(const QMSearchResultCourse& course,
                                                                                     const std::string&) {
    auto row = std::make_shared<QMHomeCourseModel>();
    row->identifier = std::to_string(course.course_id);
    row->pic = course.pic_url;
    row->title = course.title;
    row->isAlbum = 0;
    return row;
}

void QMSpecialTaskTools::addSpecialTask(const QMSearchResultCourse& course, const std::string& groupID) {
    addSpecialTask(convertToCourseModelFromModel(course), groupID);
}

void QMSpecialTaskTools::removeSpecialTask(const QMSearchResultCourse& course, const std::string& groupID) {
    removeSpecialTask(convertToCourseModelFromModel(course), groupID);
}

bool QMSpecialTaskTools::isExistSpecialTask(const QMSearchResultCourse& course, const std::string& groupID) {
    return isExistSpecialTask(convertToCourseModelFromModel(course), groupID);
}

std::shared_ptr<QMHomeCourseModel> QMSpecialTaskTools::convertToCourseModelFromModel(const QMCategoryListModel& course,
                                                                                     const std::string&) {
    auto row = std::make_shared<QMHomeCourseModel>();
    row->identifier = course.courseID;
    row->pic = course.pic;
    row->title = course.title;
    row->isAlbum = 0;
    return row;
}

void QMSpecialTaskTools::addSpecialTask(const QMCategoryListModel& course, const std::string& groupID) {
    addSpecialTask(convertToCourseModelFromModel(course), groupID);
}

void QMSpecialTaskTools::removeSpecialTask(const QMCategoryListModel& course, const std::string& groupID) {
    removeSpecialTask(convertToCourseModelFromModel(course), groupID);
}

bool QMSpecialTaskTools::isExistSpecialTask(const QMCategoryListModel& course, const std::string& groupID) {
    return isExistSpecialTask(convertToCourseModelFromModel(course), groupID);
}

std::shared_ptr<QMHomeCourseModel> QMSpecialTaskTools::convertToCourseModelFromModel(const QMTeamTaskVideoModel& video,
                                                                                     const std::string&) {
    auto row = std::make_shared<QMHomeCourseModel>();
    row->identifier = video.identifier;
    row->pic = video.previewUrlString;
    row->title = video.title;
    row->isAlbum = video.isAlbum ? 1 : 0;
    row->videoURL = video.videoUrlString;
    row->videoSrtURL = video.videoSubtitleUrlString;
    return row;
}

void QMSpecialTaskTools::addSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID) {
    addSpecialTask(convertToCourseModelFromModel(video), groupID);
}

void QMSpecialTaskTools::removeSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID) {
    removeSpecialTask(convertToCourseModelFromModel(video), groupID);
}

bool QMSpecialTaskTools::isExistSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID) {
    return isExistSpecialTask(convertToCourseModelFromModel(video), groupID);
}

void QMSpecialTaskTools::updateNextButton(UIButton& button) {
    const long count = lengthWithSpecialTaskArray();
    button.setTitle(format("下一步（%ld/%ld）", count, maxAllowMultiSelectCount()));
    button.setEnabled(count > 0);
}
