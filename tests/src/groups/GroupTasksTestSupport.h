#pragma once
// Replies and records of the group task screens, for their tests.
#include "platform/core/Json.h"

#include <string>

namespace GroupTasksFixtures {

// A material of a task; `changes` overrides its members.
inline Json courseJson(const std::string& id, const Json& changes = Json::object()) {
    Json course = {{"id", id},          {"task_id", "88"},  {"course_id", "7" + id},
                   {"course_name", "第" + id + "课 小猪佩奇"}, {"img", ""},  {"isalbum", 0},
                   {"completeness", "3/12人完成"},          {"show_id", 0}};
    for (auto it = changes.begin(); it != changes.end(); ++it) course[it.key()] = it.value();
    return course;
}

// A task of "task_list"; `changes` overrides its members.
inline Json taskJson(const std::string& id, const Json& changes = Json::object()) {
    Json task = {{"id", id},         {"group_id", "501"}, {"remark", "周五前完成"},
                 {"create_time", 1772416800 - 3600},      {"uid", "2001"},
                 {"nickname", "王老师"}, {"img", ""},        {"rank", "组长"},
                 {"level", "1"},     {"left_time", 3601}, {"rank_two", 0},
                 {"is_talent", 0},   {"dav", ""},         {"course_list", Json::array({courseJson("1")})}};
    for (auto it = changes.begin(); it != changes.end(); ++it) task[it.key()] = it.value();
    return task;
}

// Members of the completion lists, numbered from `first`.
inline Json completionMembers(int count, int first = 1, const Json& changes = Json::object()) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        Json member = {{"id", std::to_string(3000 + i)}, {"avatar", ""}, {"nickname", "同学" + std::to_string(i)},
                       {"image", ""}, {"show_id", std::to_string(900 + i)}, {"rank", "10"}, {"is_talent", 0}, {"dav", ""}};
        for (auto it = changes.begin(); it != changes.end(); ++it) member[it.key()] = it.value();
        list.push_back(member);
    }
    return list;
}

}  // namespace GroupTasksFixtures
