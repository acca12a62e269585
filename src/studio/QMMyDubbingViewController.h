#pragma once
// The sentence-by-sentence recording screen of a material. Openers set the dubbing model, the
// group of a group task and the contest, then push it.
//
// Least form: holds what the openers hand it; the recording screen's own feature completes it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMDubbingModel;
class QMGroupModel;

class QMMyDubbingViewController : public QMCommonViewController {
public:
    std::shared_ptr<QMDubbingModel> dubbingModel;
    std::shared_ptr<QMGroupModel> groupModel;
    std::string contestId;
    void setDubbingModel(const std::shared_ptr<QMDubbingModel>& model) { dubbingModel = model; }
    void viewDidLoad() override;
};
