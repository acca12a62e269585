#pragma once
// The unpublished tab of the my-dubbing screen: composed works kept on the device.
//
// Least form: reads the user's composed rows and reports their number (when the view loads
// and each time it is about to appear), keeps the course id and the edit state; the
// recording screen's feature completes the list, its upload and its deletion.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMMyUnpublishedDubbingModel;

class QMMyDubbingUnpublishedViewController : public QMCommonViewController {
public:
    void setUnpublishedDubbingCountBlock(std::function<void(long count)> block) { unpublishedDubbingCountBlock = std::move(block); }
    std::function<void(long count)> unpublishedDubbingCountBlock;
    std::string courseId;
    void setCourseId(const std::string& id) { courseId = id; }
    bool isEditing = false;
    void startOrEndEdit(bool editing) { isEditing = editing; }
    std::vector<std::shared_ptr<QMMyUnpublishedDubbingModel>> unpublishedArray;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void readRows();
};
