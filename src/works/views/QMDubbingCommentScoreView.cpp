#include "src/works/views/QMDubbingCommentScoreView.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/works/views/QMDubScoreProgressView.h"

namespace {
constexpr CGFloat kScoreColumnWidth = 80;
// The work header gives the panel a block 40 points high (110 with scores, 70 without): each
// column's title and bar fit in it above the separator.
constexpr CGFloat kScorePanelHeight = 40;
constexpr CGFloat kScoreTitleTop = 5;
constexpr CGFloat kScoreBarTop = 26;
}  // namespace

std::shared_ptr<QMDubbingCommentScoreView> QMDubbingCommentScoreView::create() {
    auto panel = std::make_shared<QMDubbingCommentScoreView>();
    panel->loadLayout();
    panel->awakeFromNib();
    return panel;
}

// What the layout resource holds: the total on the left, a separator, and three columns of a
// title over a bar, the last one 15 points from the right edge, each column spaced from the next
// by the trailing constraints.
void QMDubbingCommentScoreView::loadLayout() {
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    setFrame({0, 0, W, kScorePanelHeight});
    setClipsToBounds(true);
    css = QMStyleSheet::currentStyleSheet();
    auto me = self<UIView>();

    scoreLabel = std::make_shared<UILabel>();
    markView(*scoreLabel, QMWorkScoreIds::total);
    lowScoreImageView = std::make_shared<UIImageView>();
    markView(*lowScoreImageView, QMWorkScoreIds::lowScorePicture);
    lowScoreImageView->setImage(UIImage::imageNamed("comment_img_lowscore"));
    lowScoreImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    separatorView = std::make_shared<UIView>();
    accuracyView = std::make_shared<UIView>();
    markView(*accuracyView, QMWorkScoreIds::accuracyBlock);
    fluencyView = std::make_shared<UIView>();
    markView(*fluencyView, QMWorkScoreIds::fluencyBlock);
    intergrityView = std::make_shared<UIView>();
    markView(*intergrityView, QMWorkScoreIds::integrityBlock);
    accuracyTitleLabel = std::make_shared<UILabel>();
    markView(*accuracyTitleLabel, QMWorkScoreIds::accuracyTitle);
    accuracyTitleLabel->setText("准确度");
    fluencyTitleLabel = std::make_shared<UILabel>();
    markView(*fluencyTitleLabel, QMWorkScoreIds::fluencyTitle);
    fluencyTitleLabel->setText("流利度");
    intergirtyTitleLabel = std::make_shared<UILabel>();
    markView(*intergirtyTitleLabel, QMWorkScoreIds::integrityTitle);
    intergirtyTitleLabel->setText("完整度");
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{scoreLabel, lowScoreImageView, separatorView,
                                                                           accuracyView, fluencyView, intergrityView}) {
        view->translatesAutoresizingMaskIntoConstraints = false;
        addSubview(view);
    }
    const std::pair<std::shared_ptr<UIView>, std::shared_ptr<UILabel>> columns[] = {
        {accuracyView, accuracyTitleLabel}, {fluencyView, fluencyTitleLabel}, {intergrityView, intergirtyTitleLabel}};
    for (const auto& [column, title] : columns) {
        title->setFrame({0, kScoreTitleTop, kScoreColumnWidth, 16});
        column->addSubview(title);
    }
    accuracyTrailingConstraint = trailingAnchor(accuracyView).constraintEqualToAnchor(leadingAnchor(fluencyView));
    fluencyTrailingConstaint = trailingAnchor(fluencyView).constraintEqualToAnchor(leadingAnchor(intergrityView));
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints = {
        leadingAnchor(scoreLabel).constraintEqualToAnchor(leadingAnchor(me), 15),
        centerYAnchor(scoreLabel).constraintEqualToAnchor(centerYAnchor(me)),
        widthAnchor(scoreLabel).constraintEqualToConstant(70),
        heightAnchor(scoreLabel).constraintEqualToConstant(40),
        leadingAnchor(lowScoreImageView).constraintEqualToAnchor(leadingAnchor(me), 15),
        centerYAnchor(lowScoreImageView).constraintEqualToAnchor(centerYAnchor(me)),
        widthAnchor(lowScoreImageView).constraintEqualToConstant(60),
        heightAnchor(lowScoreImageView).constraintEqualToConstant(40),
        leadingAnchor(separatorView).constraintEqualToAnchor(leadingAnchor(me), 15),
        trailingAnchor(separatorView).constraintEqualToAnchor(trailingAnchor(me), -15),
        bottomAnchor(separatorView).constraintEqualToAnchor(bottomAnchor(me)),
        heightAnchor(separatorView).constraintEqualToConstant(0.5),
        trailingAnchor(intergrityView).constraintEqualToAnchor(trailingAnchor(me), -15),
        accuracyTrailingConstraint,
        fluencyTrailingConstaint,
    };
    for (const auto& column : {accuracyView, fluencyView, intergrityView}) {
        constraints.push_back(topAnchor(column).constraintEqualToAnchor(topAnchor(me)));
        constraints.push_back(widthAnchor(column).constraintEqualToConstant(kScoreColumnWidth));
        constraints.push_back(heightAnchor(column).constraintEqualToConstant(kScorePanelHeight));
    }
    NSLayoutConstraint::activateConstraints(constraints);
}

void QMDubbingCommentScoreView::awakeFromNib() {
    for (const auto& title : {accuracyTitleLabel, fluencyTitleLabel, intergirtyTitleLabel}) {
        title->setFont(css->fontOfH4);
        title->setTextColor(css->color_4);
    }
    auto makeBar = [](const std::shared_ptr<UIView>& column) {
        auto bar = QMDubScoreProgressView::create({0, kScoreBarTop, 38, 10}, 2);
        column->addSubview(bar);
        return bar;
    };
    accuracyProgressView = makeBar(accuracyView);
    markView(*accuracyProgressView, QMWorkScoreIds::accuracyBar);
    fluencyProgressView = makeBar(fluencyView);
    markView(*fluencyProgressView, QMWorkScoreIds::fluencyBar);
    intergrityProgressView = makeBar(intergrityView);
    markView(*intergrityProgressView, QMWorkScoreIds::integrityBar);
    separatorView->setBackgroundColor(css->color_7);
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat constant = (W - 30 - 240 - 40) / -3;
    fluencyTrailingConstaint->setConstant(constant);
    accuracyTrailingConstraint->setConstant(constant);
}

void QMDubbingCommentScoreView::layoutSubviews() {
    UIView::layoutSubviews();
    // The columns hang one on another (accuracy on fluency on integrity): settle the chain.
    NSLayoutConstraint::resolve(*this);
}

UIColor QMDubbingCommentScoreView::colorForTotal(long total) const {
    if (total >= 80 && total <= 89) return UIColor_Hex::colorWithHex(0x3FA6FD);
    if (total >= 60 && total <= 79) return UIColor_Hex::colorWithHex(0xFFAC0B);
    return css->color_1;
}

void QMDubbingCommentScoreView::setTotalScore(long total, long accuracy, long fluency, long integrity) {
    const UIColor colour = colorForTotal(total);
    scoreLabel->setHidden(total < 60);
    lowScoreImageView->setHidden(total >= 60);
    NSStringAttributes number;
    number.font = css->fontOfH2;
    number.foregroundColor = colour;
    NSStringAttributes unit;
    unit.font = css->fontOfH4;
    unit.foregroundColor = colour;
    NSMutableAttributedString text(std::to_string(total), number);
    text.appendAttributedString(NSAttributedString("分", unit));
    scoreLabel->setAttributedText(text);
    const UIColor none;
    accuracyProgressView->setScore(accuracy, 1, none);
    fluencyProgressView->setScore(fluency, 2, none);
    intergrityProgressView->setScore(integrity, 3, none);
}

std::shared_ptr<QMDubbingCommentHeaderCollectionViewCell> QMDubbingCommentHeaderCollectionViewCell::create() {
    auto cell = std::make_shared<QMDubbingCommentHeaderCollectionViewCell>();
    cell->setFrame({0, 0, 25, 25});
    cell->avatarImageView = std::make_shared<UIImageView>(CGRect{0, 0, 25, 25});
    markView(*cell->avatarImageView, QMWorkAvatarCellIds::avatar);
    cell->contentView()->addSubview(cell->avatarImageView);
    cell->layoutIfNeeded();
    cell->avatarImageView->layer().cornerRadius = 12.5;
    cell->avatarImageView->setClipsToBounds(true);
    return cell;
}

void QMDubbingCommentHeaderCollectionViewCell::setAvatarWithUrl(const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, url,
                                                                                   avatarImageView->bounds().size);
}
