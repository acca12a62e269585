#pragma once
// One dubbing along its road: chosen on the material page, recorded and composed on the recording
// screen, reviewed and published from the review screen (or reopened from the draft box). Each
// screen is made with the session and hands it on to the next, so what the dubbing answers (a
// group task, a contest) and what it has become (the dubbing model, the draft record) travel as
// one value rather than field by field.
#include <memory>
#include <string>

class QMDubbingModel;
class QMGroupModel;
class QMMyUnpublishedBaseModel;

struct QMDubbingSession {
    // The course being dubbed.
    std::string courseId;
    // Built from the course detail: the clip, the subtitles, the files composed and the scores.
    std::shared_ptr<QMDubbingModel> dubbingModel;
    // The drafts-table record of this dubbing, made by the recording screen.
    std::shared_ptr<QMMyUnpublishedBaseModel> draft;
    // The group task the dubbing answers (its group and task ids); none outside a task.
    std::shared_ptr<QMGroupModel> group;
    // The contest the dubbing is entered for; empty outside a contest.
    std::string contestId;

    bool isGroupTask() const { return group != nullptr; }
    bool isContestEntry() const { return !contestId.empty(); }
};
