#pragma once
// What composing leaves for a course, as the publishing tests start from it: the composed
// work's row in the drafts table (with the MD5 of its video and its own AAC beside it), an
// unfinished draft row of the course, and the dubbing model the review screen is given.
#include "src/foundation/utils/BVUtil.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct ComposedDubbing {
    std::shared_ptr<QMMyUnpublishedBaseModel> record;
    std::string row;   // identifier of the composed row
    std::shared_ptr<QMDubbingModel> dubbing;

    // The video and AAC files must exist in `folder` already (the MD5 is taken now).
    static ComposedDubbing save(const std::string& courseId, const std::string& folder, const std::string& video,
                                const std::string& aac) {
        ComposedDubbing out;
        out.record = std::make_shared<QMMyUnpublishedBaseModel>();
        out.record->courseId = courseId;
        out.record->title = "Frozen";
        out.record->finished = true;
        out.record->finishedFileName = video;
        out.record->md5Number = BVUtil::getFileMD5WithPath(folder + "/" + video);
        out.record->aacAutoFile = folder + "/" + aac;
        out.row = out.record->toDBModelAndSave();
        EXPECT_NE(out.row, "-1");
        QMMyUnpublishedBaseModel draft;
        draft.courseId = courseId;
        draft.title = "Frozen";
        draft.createTime = 5;
        EXPECT_NE(draft.toDBModelAndSave(), "-1");

        out.dubbing = std::make_shared<QMDubbingModel>();
        out.dubbing->couserDubbingId = courseId;
        out.dubbing->couserTitle = "Frozen";
        out.dubbing->mergeVideoName = video;
        out.dubbing->mergeVideoSavePath = folder + "/" + video;
        out.dubbing->mergeAacAudioFile = folder + "/" + aac;
        out.dubbing->dataBaseID = out.row;
        out.dubbing->totalScore = 85;
        out.dubbing->accuracyScore = 90;
        out.dubbing->fluencyScore = 80;
        out.dubbing->integrityScore = 70;
        return out;
    }
};
