#pragma once
// One row of the drafts table: a dubbing left unfinished (cover under a dark mask with the
// percentage of sentences recorded) or a composed work not yet uploaded (an upload button
// and the upload's progress or failure).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMMyUnpublishedDubbingModel;
class UIButton;
class UIImageView;
class UILabel;

// The views of an unpublished work's or a draft's row, the same in every row.
struct QMUnpublishedCellIds {
    static constexpr UIViewId<UILabel> title{"unpublishedRow.titleLabel"};
    static constexpr UIViewId<UIImageView> cover{"unpublishedRow.mainImageView"};
    static constexpr UIViewId<UIImageView> mask{"unpublishedRow.maskImageView"};
    static constexpr UIViewId<UILabel> percent{"unpublishedRow.finishedPercentLabel"};
    static constexpr UIViewId<UILabel> progress{"unpublishedRow.finishedDetailLabel"};
    static constexpr UIViewId<UILabel> time{"unpublishedRow.timeLabel"};
    static constexpr UIViewId<UIButton> uploadButton{"unpublishedRow.uploadButton"};
    static constexpr UIViewId<UILabel> uploadProgress{"unpublishedRow.uploadProgressLabel"};
    static constexpr UIViewId<UIImageView> albumCorner{"unpublishedRow.albumCornerImageView"};
};

class QMMyUnpublishedTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMMyUnpublishedTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UIImageView> mainImageView;
    std::shared_ptr<UIImageView> maskImageView;
    std::shared_ptr<UILabel> finishedLabel;
    std::shared_ptr<UILabel> finishedPercentLabel;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> finishedDetailLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> uploadButton;
    std::shared_ptr<UILabel> uploadProgressLabel;
    std::shared_ptr<UIImageView> albumCornerImageView;

    std::shared_ptr<QMMyUnpublishedDubbingModel> model() const { return model_; }
    void setModel(const std::shared_ptr<QMMyUnpublishedDubbingModel>& model);
    double progress() const { return progress_; }
    // 0..1 while uploading, -1 when a file upload failed, -2 when posting the work failed.
    void setProgress(double progress);
    std::function<void(const std::shared_ptr<QMMyUnpublishedDubbingModel>&)> uploadDubbingBlock;

    // "%.0f%%" of finished / total; a total of 0 gives 0%.
    static std::string percentText(long long finished, long long total);
    void layoutSubviews() override;

private:
    std::shared_ptr<QMMyUnpublishedDubbingModel> model_;
    double progress_ = 0;
};
