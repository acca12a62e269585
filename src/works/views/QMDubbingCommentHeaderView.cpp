#include "src/works/views/QMDubbingCommentHeaderView.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/works/views/QMDubbingCommentScoreView.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kHeaderRewardCellId = "headerCell";
constexpr double kHeaderAuthorHeight = 70;
constexpr double kHeaderScoreHeight = 40;
}  // namespace

std::shared_ptr<QMDubbingCommentHeaderView> QMDubbingCommentHeaderView::create() {
    auto header = std::make_shared<QMDubbingCommentHeaderView>();
    header->awakeFromNib();
    return header;
}

void QMDubbingCommentHeaderView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    avatarImageView = std::make_shared<UIImageView>(CGRect{15, 15, 40, 40});
    avatarImageView->layer().cornerRadius = 20;
    avatarImageView->setClipsToBounds(true);
    avatarImageView->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction(guarded(this, [](auto& header) { header.avatarTapAction(); }));
    avatarImageView->addGestureRecognizer(tap);
    addSubview(avatarImageView);
    talentIconImageView = std::make_shared<UIImageView>(CGRect{15 + 40 - 14, 15 + 40 - 14, 14, 14});
    talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_small"));
    talentIconImageView->setHidden(true);
    addSubview(talentIconImageView);

    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    addSubview(nameLabel);
    vipImageView = std::make_shared<UIImageView>();
    vipImageView->setHidden(true);
    addSubview(vipImageView);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH4);
    timeLabel->setTextColor(css->color_5);
    addSubview(timeLabel);
    playCountLabel = std::make_shared<UILabel>();
    playCountLabel->setFont(css->fontOfH4);
    playCountLabel->setTextColor(css->color_5);
    addSubview(playCountLabel);

    likeButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*likeButton, QMWorkHeaderIds::likeButton);
    likeButton->setImageEdgeInsets({0, 5, 19, 5});
    likeButton->setTitleEdgeInsets({30, -25, 0, 0});
    likeButton->addAction(guarded(this, [](auto& header) { header.likeButtonClickAction(); }), UIControlEventTouchUpInside);
    addSubview(likeButton);
    rewardButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rewardButton, QMWorkHeaderIds::rewardButton);
    rewardButton->setImage(UIImage::imageNamed("dubbing_icon_reward"), UIControlStateNormal);
    rewardButton->setImageEdgeInsets({0, 0, 12, 0});
    rewardButton->setTitleEdgeInsets({29, -26, 0, 1});
    rewardButton->titleLabel()->setFont(css->fontOfH5);
    rewardButton->setTitleColor(css->color_4, UIControlStateNormal);
    rewardButton->addAction(guarded(this, [](auto& header) { header.rewardButtonClickAction(); }), UIControlEventTouchUpInside);
    addSubview(rewardButton);

    scoreContentView = std::make_shared<UIView>();
    markView(*scoreContentView, QMWorkHeaderIds::scoreBlock);
    scoreContentView->setClipsToBounds(true);
    addSubview(scoreContentView);
    scoreLabel = std::make_shared<UILabel>();
    scoreLabel->setFont(css->fontOfBoldH4);
    scoreContentView->addSubview(scoreLabel);
    scoreView = QMDubbingCommentScoreView::create();
    markView(*scoreView, QMWorkHeaderIds::scorePanel);
    scoreContentView->addSubview(scoreView);

    rewardLineView = std::make_shared<UIView>();
    rewardLineView->setBackgroundColor(css->color_7);
    addSubview(rewardLineView);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {25, 25};
    layout->minimumInteritemSpacing = 10;
    layout->minimumLineSpacing = 10;
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    rewardCollectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    rewardCollectionView->setBackgroundColor(UIColor::whiteColor());
    rewardCollectionView->showsHorizontalScrollIndicator = false;
    rewardCollectionView->registerClass(kHeaderRewardCellId, [](const std::string&) {
        return std::static_pointer_cast<UICollectionViewCell>(QMDubbingCommentHeaderCollectionViewCell::create());
    });
    rewardCollectionView->setDataSourceAndDelegate(self<QMDubbingCommentHeaderView>());
    addSubview(rewardCollectionView);
    noRewardLabel = std::make_shared<UILabel>();
    noRewardLabel->setTextColor(css->color_5);
    noRewardLabel->setFont(css->fontOfH3);
    noRewardLabel->setText("还没有人打赏，快来做第一人吧！");
    addSubview(noRewardLabel);
    setLikeStatus(false);
}

void QMDubbingCommentHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width;
    nameLabel->setFrame({65, 15, w - 200, 20});
    vipImageView->setFrame({65 + std::min(w - 200, nameLabel->sizeThatFits({w - 200, 20}).width) + 4, 17, 16, 16});
    // The time as wide as its text, the play count after it up to the like button.
    const double timeWidth = std::min<double>(120, std::ceil(timeLabel->sizeThatFits({0, 16}).width));
    timeLabel->setFrame({65, 38, timeWidth, 16});
    const double countLeft = 65 + timeWidth + 8;
    playCountLabel->setFrame({countLeft, 38, std::max<double>(0, w - 110 - countLeft), 16});
    likeButton->setFrame({w - 110, 10, 45, 50});
    rewardButton->setFrame({w - 60, 10, 45, 50});
    scoreContentView->setFrame({0, kHeaderAuthorHeight, w, scoreHeight_});
    scoreView->setFrame({0, 0, w, kHeaderScoreHeight});
    const double strip = kHeaderAuthorHeight + scoreHeight_;
    rewardLineView->setFrame({15, strip, w - 30, 0.5});
    rewardCollectionView->setFrame({15, strip + 12, w - 30, 25});
    noRewardLabel->setFrame({15, strip + 12, w - 30, 25});
}

bool QMDubbingCommentHeaderView::showsScores(const QMDubbingDetailModel& work) {
    const bool own = QMLoginUser::userID().value_or("") == work.uid;
    return (work.needShowScore.value_or(0) != 0 || own) && integerValue(Json(work.score)) > 0;
}

void QMDubbingCommentHeaderView::setModel(const std::shared_ptr<QMDubbingDetailModel>& work) {
    model = work;
    if (!work) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, work->avatar, avatarImageView->frame().size);
    nameLabel->setText(work->nickname);
    playCountLabel->setText(format("%@播放", countToDisplayString(integerValue(Json(work->views)))));
    timeLabel->setText(work->create_time);
    scoreLabel->setText("");
    if (showsScores(*work)) {
        scoreHeight_ = kHeaderScoreHeight;
        scoreView->setTotalScore(integerValue(Json(work->score)), long(work->accuracyScore.value_or(0)), long(work->fluencyScore.value_or(0)),
                                 long(work->integrateScore.value_or(0)));
    } else {
        scoreHeight_ = 0;
    }
    likeButton->setAttributedTitle(supportsCountToDisplayString(integerValue(Json(work->supports)), false));
    rewardButton->setTitle(countToDisplayString(integerValue(Json(work->rewards))), UIControlStateNormal);
    if (!work->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setHidden(work->talentStatus != 2);
    }
    if (work->isVIP == 1) {
        vipImageView->setImage(UIImage::imageNamed("home_icon_vip_big"));
        vipImageView->setHidden(false);
        nameLabel->setTextColor(css->color_10);
    } else {
        vipImageView->setHidden(true);
        nameLabel->setTextColor(css->color_3);
    }
    setNeedsLayout();
}

void QMDubbingCommentHeaderView::setLikeStatus(bool like) {
    liked = like;
    likeButton->setImage(UIImage::imageNamed(like ? "dubbing_icon_like_pressed" : "dubbing_icon_like"), UIControlStateNormal);
    likeButton->setAttributedTitle(supportsCountToDisplayString(model ? integerValue(Json(model->supports)) : 0, like));
}

std::string QMDubbingCommentHeaderView::countToDisplayString(long count) {
    if (count <= 999) return format("%ld", count);
    if (count <= 9999) return format("%.0f千", double(count) / 1000.0);
    return format("%.0f万", double(count) / 10000.0);
}

NSAttributedString QMDubbingCommentHeaderView::supportsCountToDisplayString(long count, bool like) const {
    auto css = QMStyleSheet::currentStyleSheet();
    NSStringAttributes main;
    main.font = css->fontOfH3;
    main.foregroundColor = like ? css->color_1 : css->color_5;
    if (count > 9999) {
        NSAttributedString text(format("%.1f", double(count) / 10000.0), main);
        NSStringAttributes unit = main;
        unit.font = css->fontOfH5;
        text.appendAttributedString(NSAttributedString(std::string("万"), unit));
        return text;
    }
    return NSAttributedString(format("%ld", count), main);
}

void QMDubbingCommentHeaderView::avatarTapAction() {
    if (avatarClickBlock) avatarClickBlock();
}

void QMDubbingCommentHeaderView::likeButtonClickAction() {
    if (likeClickBlock) likeClickBlock(!liked);
}

void QMDubbingCommentHeaderView::rewardButtonClickAction() {
    if (rewardClickBlock) rewardClickBlock();
}

void QMDubbingCommentHeaderView::queryRewardListWithStartIndex(long start) {
    if (!model) return;
    loadingRewarders = true;
    auto service = std::make_shared<QMMyWalletService>();
    service->rewardListWithShowID(std::to_string(model->dubbingId), start, 20,
        guarded(this, [start, service](auto& header, const QMReply<QMList<QMRewardUserModel>>& reply) {
            header.loadingRewarders = false;
            if (!reply.ok() || !reply.list) return;
            auto users = reply.rows();
            if (start == 0) {
                header.noRewardLabel->setHidden(!users.empty());
                header.rewarders.clear();
            }
            header.rewarders.insert(header.rewarders.end(), users.begin(), users.end());
            header.rewardCollectionView->reloadData();
        }),
        guarded(this, [service](auto& header, const QMNetReply&) { header.loadingRewarders = false; }));
}

NSInteger QMDubbingCommentHeaderView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) { return NSInteger(rewarders.size()); }

std::shared_ptr<UICollectionViewCell> QMDubbingCommentHeaderView::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMDubbingCommentHeaderCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kHeaderRewardCellId, ip));
    if (std::size_t(ip.item()) < rewarders.size()) cell->setAvatarWithUrl(rewarders[std::size_t(ip.item())]->avatarUrl);
    return cell;
}

void QMDubbingCommentHeaderView::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView != rewardCollectionView.get()) return;
    // Dragged past the end: the next page, from the number of rewarders held.
    if (scrollView.contentOffset().x + scrollView.bounds().size.width > scrollView.contentSize().width && !loadingRewarders)
        queryRewardListWithStartIndex(long(rewarders.size()));
}
