#pragma once
// A talent row of the feeds: the poster's strip (avatar with a talent or verified mark,
// nickname with the member mark, time, the distance and the follow button where the page wants
// them), then the item's title and its picture. A tap on the picture hands the talent page's
// address to the page; the follow button asks to follow a poster not yet followed.
#include "src/ranks/QMFeedAuthorTableViewCell.h"

// The author strip's views are marked as QMFeedAuthorIds gives.
struct QMFeedTalentCellIds {
    static constexpr UIViewId<UILabel> title{"feedTalent.descLabel"};
    static constexpr UIViewId<UIImageView> picture{"feedTalent.mainImageView"};
};

inline constexpr const char* kQMLatestDubbingSystemTableViewCellIdentifier = "kQMLatestDubbingSystemTableViewCellIdentifier";

class QMLatestDubbingSystemTableViewCell : public QMFeedAuthorTableViewCell {
public:
    static std::shared_ptr<QMLatestDubbingSystemTableViewCell> create(
        const std::string& reuseIdentifier = kQMLatestDubbingSystemTableViewCellIdentifier);
    using QMFeedAuthorTableViewCell::QMFeedAuthorTableViewCell;

    // The picture is W - 85 wide at 29 : 15; the strip, the title and the gaps add 88.
    static CGFloat pictureHeight(CGFloat screenWidth) { return (screenWidth - 85) * 15 / 29; }
    static CGFloat rowHeight(CGFloat screenWidth) { return pictureHeight(screenWidth) + 88; }

    std::function<void(const std::string& shareUrl)> talentImageBlock;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UIImageView> mainImageView;

    // A prepared talent row (its detail a QMTalentFeedModel, or none); callers set the two
    // flags first.
    void updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed);
    // Hands the detail's talent page address (empty without a detail) to talentImageBlock.
    void imageViewTapGestureAction();
    void layoutSubviews() override;

private:
    void setUp();
};
