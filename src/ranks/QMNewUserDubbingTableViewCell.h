#pragma once
// A work item of the feeds: the author strip, the work's title and cover, its like, comment
// and play counts. The work area opens the work, the author area the author's page; the
// follow button and the distance are shown by the pages that want them.
//
// Least form: what the feed pages need of the work row; completed by the feature that owns
// the works feeds.
#include "src/ranks/QMFeedAuthorTableViewCell.h"

// The author strip's views are marked as QMFeedAuthorIds gives.
struct QMFeedWorkCellIds {
    static constexpr UIViewId<UILabel> title{"feedWork.descLabel"};
    static constexpr UIViewId<UIImageView> cover{"feedWork.mainImageView"};
    static constexpr UIViewId<UILabel> likeCount{"feedWork.likeCountLabel"};
    static constexpr UIViewId<UILabel> commentCount{"feedWork.commentCountLabel"};
    static constexpr UIViewId<UILabel> playCount{"feedWork.playCountLabel"};
};

inline constexpr const char* kQMNewUserDubbingTableViewCellIdentifier = "kQMNewUserDubbingTableViewCellIdentifier";

class QMNewUserDubbingTableViewCell : public QMFeedAuthorTableViewCell {
public:
    static std::shared_ptr<QMNewUserDubbingTableViewCell> create(
        const std::string& reuseIdentifier = kQMNewUserDubbingTableViewCellIdentifier);
    using QMFeedAuthorTableViewCell::QMFeedAuthorTableViewCell;

    // Cover height plus the author strip, the title and the counts.
    static CGFloat rowHeight(CGFloat screenWidth) { return 115 + coverHeight(screenWidth); }

    std::function<void(const std::string& showID)> showDubbingBlock;

    std::shared_ptr<UILabel> descLabel, likeCountLabel, commentCountLabel, playCountLabel;
    std::shared_ptr<UIImageView> mainImageView, likeImageView, commentImageView, playImageView;
    std::shared_ptr<UIView> bottomTouchView;

    // A prepared feed item of kind 1; callers set the two flags first.
    void updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed);
    void imageViewTapGestureAction();
    void layoutSubviews() override;

private:
    void setUp();
};
