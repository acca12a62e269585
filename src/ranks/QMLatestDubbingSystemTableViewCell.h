#pragma once
// A talent item of the feeds: the author strip, the item's title and picture; a tap on the
// picture hands the item's talent page address to the page.
//
// Least form: what the feed pages need; completed in place by the feature of the latest
// feeds.
#include "src/ranks/QMFeedAuthorTableViewCell.h"

inline constexpr const char* kQMLatestDubbingSystemTableViewCellIdentifier = "kQMLatestDubbingSystemTableViewCellIdentifier";

class QMLatestDubbingSystemTableViewCell : public QMFeedAuthorTableViewCell {
public:
    static std::shared_ptr<QMLatestDubbingSystemTableViewCell> create(
        const std::string& reuseIdentifier = kQMLatestDubbingSystemTableViewCellIdentifier);
    using QMFeedAuthorTableViewCell::QMFeedAuthorTableViewCell;

    static CGFloat rowHeight(CGFloat screenWidth) { return 70 + coverHeight(screenWidth); }

    std::function<void(const std::string& shareUrl)> talentImageBlock;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIImageView> talentPictureView;

    void updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed);
    void talentImageTapAction();
    void layoutSubviews() override;

private:
    void setUp();
};
