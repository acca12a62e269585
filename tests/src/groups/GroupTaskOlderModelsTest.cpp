// The earlier task records: the second task model with its course count and member materials,
// and the records of the older task request, each property under its own JSON key.
#include "platform/core/Json.h"
#include "src/groups/api/QMTasKDto.h"
#include "src/groups/api/QMTaskVideoDto.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/api/QMTeamTaskModel.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupTaskOlderModelsTest, TheSecondTaskModelReadsItsCourseCountAndMemberMaterials) {
    auto task = QMModelAdapter::modelOfClass<QMTeamTaskModel>(Json{
        {"id", "t1"}, {"group_id", "g9"}, {"remark", "读一读"}, {"course_num", "2"},
        {"course_member_list", Json::array({Json{{"id", "r1"}, {"course_id", "c1"}, {"show_id", 0}},
                                            Json{{"id", "r2"}, {"course_id", "c2"}, {"show_id", "55"}}})}});
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskId, "t1");
    EXPECT_EQ(task->groupId, "g9");
    EXPECT_EQ(task->taskDescription, "读一读");
    EXPECT_EQ(task->courseNum, 2);
    ASSERT_EQ(task->courseMemberList.size(), 2u);
    EXPECT_EQ(task->courseMemberList[1]->courseId, "c2");
    EXPECT_FALSE(task->courseMemberList[0]->isAnswered());
    EXPECT_TRUE(task->courseMemberList[1]->isAnswered());
    EXPECT_TRUE(task->courseArray.empty());
}

TEST(GroupTaskOlderModelsTest, TheOlderTaskRecordsTakeEachKeyOfTheirOwnNameAndAnUnfilledOneIsEmpty) {
    auto task = QMModelAdapter::modelOfClass<QMTasKDto>(Json{
        {"taskId", "t7"}, {"group_Id", "g2"}, {"uid", "1001"}, {"nickName", "Leader"},
        {"teacherImage", "http://127.0.0.1/t.png"}, {"course_num", 1}, {"create_time", 1462068000},
        {"remark", "本周任务"},
        {"course_member_list", Json::array({Json{{"isopen", 1}, {"group_Id", "g2"}, {"cid", "r3"}, {"task_id", "t7"},
                                                 {"course_id", "c5"}, {"course_name", "Frozen"},
                                                 {"videoimg", "http://127.0.0.1/v.png"},
                                                 {"member_list", Json::array({"1001", "1002"})}}})}});
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskId, "t7");
    EXPECT_EQ(task->group_Id, "g2");
    EXPECT_EQ(task->uid, "1001");
    EXPECT_EQ(task->nickName, "Leader");
    EXPECT_EQ(task->teacherImage, "http://127.0.0.1/t.png");
    EXPECT_EQ(task->course_num, 1);
    EXPECT_EQ(task->create_time, 1462068000);
    EXPECT_EQ(task->remark, "本周任务");
    ASSERT_EQ(task->course_member_list.size(), 1u);
    const auto& video = *task->course_member_list[0];
    EXPECT_EQ(video.isopen, 1);
    EXPECT_EQ(video.group_Id, "g2");
    EXPECT_EQ(video.cid, "r3");
    EXPECT_EQ(video.task_id, "t7");
    EXPECT_EQ(video.course_id, "c5");
    EXPECT_EQ(video.course_name, "Frozen");
    EXPECT_EQ(video.videoimg, "http://127.0.0.1/v.png");
    EXPECT_EQ(video.member_list.size(), 2u);

    QMTaskVideoDto unfilled;
    EXPECT_TRUE(unfilled.group_Id.empty());
    EXPECT_TRUE(unfilled.task_id.empty());
}

}  // namespace
