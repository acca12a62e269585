// Analytics of the course list: the filter button's events, and one event per tapped filter
// option, named after the list's marker and carrying the option's English word.
#include "src/home/QMHomeMoreCourseListViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/home/api/QMHomeMoreCourseService.h"

#include <cstdio>
#include <map>

namespace {

// caption -> (suffix, word): suffix 0 sends the marker itself, 2 or 3 the marker with that digit.
struct MobWord {
    const char* caption;
    int suffix;
    const char* word;
};
using MobTable = std::vector<MobWord>;

const MobTable kMobNature = {
    {"全部", 0, "all"}, {"时事", 0, "current"}, {"电影", 0, "movie"}, {"美剧", 0, "America"}, {"搞笑", 0, "fun"},
    {"情感", 0, "enmotion"}, {"萌娃", 0, "cutechild"}, {"广告", 0, "ad"}, {"励志", 0, "encourage"}, {"单角色", 0, "role"},
    {"记录", 2, "record"}, {"生活", 2, "life"}, {"节日", 2, "festival"}, {"诗歌", 2, "poem"}, {"科教", 2, "education"},
    {"运动", 2, "sport"}, {"播音", 2, "broadcast"}, {"多角色", 2, "differentrole"}, {"英音", 2, "english"}, {"美音", 2, "america"},
    {"发音", 3, "pronunce"}, {"真人外教", 3, "foreign"}, {"名人", 3, "celebrity"}, {"演讲", 3, "speech"},
};
const MobTable kMobSort = {{"最新", 3, "new"}, {"最热", 3, "hot"}};
const MobTable kMobNatureCartoon = {{"全部", 0, "all"},   {"日系", 0, "Jappan"}, {"剧场", 0, "theater"},
                                    {"综合", 0, "comprehensive"}, {"少儿", 0, "child"}, {"动漫", 0, "cartoon"}};
const MobTable kMobSortCartoon = {{"最新", 2, "new"}, {"最热", 2, "hot"}};
const MobTable kMobNatureCartoonspecial = {{"全部", 0, "all"}, {"少儿天地", 0, "childarea"}, {"欧美经典", 0, "europeclassic"},
                                           {"人气日漫", 0, "hotclassic"}, {"综合动漫", 0, "comprehensive"}};
const MobTable kMobNatureAlumbCourse = {{"全部课程", 0, "all_course"}, {"爱看美剧", 0, "America"}, {"小编推荐", 0, "editor_recommend"},
                                        {"考试英语", 0, "test_english"}, {"商务英语", 0, "bisuness_english"},
                                        {"旅游出行", 0, "travelenglish"}, {"海外生活", 0, "foreignlife"}, {"talk 秀", 0, "talkshow"}};
const MobTable kMobNatureClassicCourse = {{"全部课程", 0, "allcourse"}, {"人教版", 0, "renjiaoban"}, {"湘教版", 0, "xiaojiaoban"},
                                          {"牛津版", 0, "niujinban"}, {"新概念", 0, "xingainian"}, {"广东版", 0, "guangdongban"},
                                          {"北师大", 0, "beishida"}, {"译林版", 0, "yinlinban"}, {"其他教材", 0, "qitajiaocai"}};
const MobTable kMobNatureSongLearning = {{"全部", 0, "all"}, {"儿歌", 0, "childsong"}, {"翻唱", 0, "cover"},
                                         {"影视", 0, "film"}, {"流行", 0, "popular"}};
const MobTable kMobSortSongLearning = {{"最新", 0, "new"}, {"最热", 2, "hot"}};

std::string mobFill(const char* format, const std::string& value) {
    std::string text = format;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// The first caption equal to the option's name gives the event and its "clickword".
void sendOptionEvent(const std::string& marker, const MobTable& table, const std::shared_ptr<QMCategoryStyleModel>& style) {
    if (marker.empty() || !style) return;
    for (const auto& entry : table) {
        if (style->styleName != entry.caption) continue;
        const std::string name = entry.suffix == 0 ? marker : marker + std::to_string(entry.suffix);
        MobClick::event(name, {{"clickword", entry.word}});
        return;
    }
}

}  // namespace

void QMHomeMoreCourseListViewController::sendFilterButtonEvents() {
    const bool albums = moreCourseType == QMHomeMoreCourseService::kAlbums;
    if (isAddToMyAlbum) {
        MobClick::event(mobFill("home_video_my_course_%@_filter", categoryId));
    } else if (!groupID.empty()) {
        MobClick::event(mobFill(albums ? "add_task_video_album_%@_filter" : "add_task_video_course_%@_filter", categoryId));
    } else {
        MobClick::event(mobFill(albums ? "home_video_album_%@_filter" : "home_video_course_%@_filter", categoryId));
        if (mobTypeString == "home_VIP_more") MobClick::event("home_VIP_filter", {{"sectionID", categoryId}});
    }
}

void QMHomeMoreCourseListViewController::toMobMethodWithClikedButtonStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style,
                                                                               const std::string& categoryKey) {
    if (mobTypeString.empty() || !style) return;
    using Operation = void (QMHomeMoreCourseListViewController::*)(const std::shared_ptr<QMCategoryStyleModel>&);
    // marker -> (operation for "cate_id"/"nature_id", operation for "sort"); none sends nothing.
    static const std::map<std::string, std::pair<Operation, Operation>> operations = {
        {"home_hot_video_more", {&QMHomeMoreCourseListViewController::natureMobWithStyleModel,
                                 &QMHomeMoreCourseListViewController::sortMobWithStyleModel}},
        {"home_cartoon_more", {&QMHomeMoreCourseListViewController::natureCartoonMobWithStyleModel,
                               &QMHomeMoreCourseListViewController::sortCartoonMobWithStyleModel}},
        {"home_cartoonspecial_more", {&QMHomeMoreCourseListViewController::natureCartoonspecialMobWithStyleModel, nullptr}},
        {"home_alumb_course_more", {&QMHomeMoreCourseListViewController::natureAlumbCourseMobWithStyleModel, nullptr}},
        {"home_classic_coruse_more", {&QMHomeMoreCourseListViewController::natureClassicCourseMobWithStyleModel, nullptr}},
        {"home_song_learning_more", {&QMHomeMoreCourseListViewController::natureSongLearningMobWithStyleModel,
                                     &QMHomeMoreCourseListViewController::sortSongLearningMobWithStyleModel}},
    };
    const auto found = operations.find(mobTypeString);
    if (found == operations.end()) return;
    Operation operation = nullptr;
    if (categoryKey == "cate_id" || categoryKey == "nature_id") operation = found->second.first;
    else if (categoryKey == "sort") operation = found->second.second;
    if (operation) (this->*operation)(style);
}

void QMHomeMoreCourseListViewController::natureMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNature, style);
}
void QMHomeMoreCourseListViewController::sortMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobSort, style);
}
void QMHomeMoreCourseListViewController::natureCartoonMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNatureCartoon, style);
}
void QMHomeMoreCourseListViewController::sortCartoonMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobSortCartoon, style);
}
void QMHomeMoreCourseListViewController::natureCartoonspecialMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNatureCartoonspecial, style);
}
void QMHomeMoreCourseListViewController::natureAlumbCourseMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNatureAlumbCourse, style);
}
void QMHomeMoreCourseListViewController::natureClassicCourseMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNatureClassicCourse, style);
}
void QMHomeMoreCourseListViewController::natureSongLearningMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobNatureSongLearning, style);
}
void QMHomeMoreCourseListViewController::sortSongLearningMobWithStyleModel(const std::shared_ptr<QMCategoryStyleModel>& style) {
    sendOptionEvent(mobTypeString, kMobSortSongLearning, style);
}
