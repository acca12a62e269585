#include "src/search/QMNewSearchCells.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/people/api/QMULUserModel.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMSearchText.h"

#include <cmath>

namespace {
constexpr const char* kHotSearchCell = "QMHotSearchCollectionViewCell";
}  // namespace

// --- word cell ---

std::shared_ptr<QMHotSearchCollectionViewCell> QMHotSearchCollectionViewCell::create() {
    auto cell = std::make_shared<QMHotSearchCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    cell->serialNumberView = std::make_shared<UIView>(CGRect{0, 0, 14, 14});
    cell->serialNumberView->layer().cornerRadius = 2;
    content->addSubview(cell->serialNumberView);
    cell->serialNumberLabel = UIView_Utils::addLabel(cell->serialNumberView, css->fontOfH4, UIColor::whiteColor());
    cell->serialNumberLabel->setFrame({0, 0, 14, 14});
    cell->serialNumberLabel->setTextAlignment(NSTextAlignment::Center);
    cell->titleLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_4);
    return cell;
}

void QMHotSearchCollectionViewCell::updateCellWithModel(const std::shared_ptr<QMHotSearchModel>& model, bool showSerial,
                                                        long serial) {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    serialNumberView->setHidden(!showSerial);
    if (showSerial) {
        serialNumberLabel->setText(std::to_string(serial + 1));
        const UIColor colour = serial == 0   ? css->color_10
                               : serial == 1 ? css->color_11
                               : serial == 2 ? UIColor_Hex::colorWithHexString("#FFC535")
                                             : css->color_6;
        serialNumberView->setBackgroundColor(colour);
    }
    const CGFloat leading = showSerial ? 20 : 0;
    titleLabel->setFrame({leading, 0, w - leading, h});
    titleLabel->setText(model ? model->title : std::string());
}

// --- word grid row ---

std::shared_ptr<QMNewSearchTableViewCell> QMNewSearchTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMNewSearchTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {CGFloat((QMUtils::GetScreeWidth() - 30 - 5) / 2), 14};
    layout->sectionInset = {};
    layout->minimumInteritemSpacing = 5;
    layout->minimumLineSpacing = 25;
    cell->collectionView = std::make_shared<UICollectionView>(CGRect{15, 0, CGFloat(QMUtils::GetScreeWidth() - 30), 10}, layout);
    cell->collectionView->setBackgroundColor(UIColor::clearColor());
    cell->collectionView->setScrollEnabled(false);
    cell->collectionView->registerClass(kHotSearchCell, [](const std::string&) { return QMHotSearchCollectionViewCell::create(); });
    cell->collectionView->setDataSourceAndDelegate(cell);
    cell->contentView()->addSubview(cell->collectionView);
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    return cell;
}

void QMNewSearchTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    collectionView->setFrame({15, 10, bounds().size.width - 30, std::max<CGFloat>(0, bounds().size.height - 10)});
}

void QMNewSearchTableViewCell::updateCellWithDataArray(const std::vector<std::shared_ptr<QMHotSearchModel>>& words, bool serial) {
    dataArray = words;
    showSerial = serial;
    collectionView->reloadData();
}

NSInteger QMNewSearchTableViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray.size());
}

std::shared_ptr<UICollectionViewCell> QMNewSearchTableViewCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMHotSearchCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kHotSearchCell, ip));
    const auto i = static_cast<std::size_t>(ip.item());
    if (cell && i < dataArray.size()) cell->updateCellWithModel(dataArray[i], showSerial, ip.item());
    return cell;
}

void QMNewSearchTableViewCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    const auto i = static_cast<std::size_t>(ip.item());
    if (i < dataArray.size() && selectSearchBlock) selectSearchBlock(dataArray[i], ip.item());
}

// --- section header ---

std::shared_ptr<QMNewSearchSectionHeaderView> QMNewSearchSectionHeaderView::create(const std::string& reuseIdentifier) {
    auto header = std::make_shared<QMNewSearchSectionHeaderView>(reuseIdentifier);
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = header->contentView();
    content->setBackgroundColor(css->color_8);
    header->titleLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    header->bottomLineView = std::make_shared<UIView>();
    header->bottomLineView->setBackgroundColor(css->color_7);
    content->addSubview(header->bottomLineView);
    header->button = std::make_shared<UIButton>();
    header->button->setTitle(std::string("清除历史"));
    header->button->titleLabel()->setFont(css->fontOfH3);
    header->button->setTitleColor(css->color_10);
    header->button->addAction(guarded(header, [](auto& view) {
        if (view.buttonBlock) view.buttonBlock();
    }), UIControlEventTouchUpInside);
    content->addSubview(header->button);
    return header;
}

void QMNewSearchSectionHeaderView::setSectionTitle(const std::string& title, bool showButton) {
    titleLabel->setText(title);
    button->setHidden(!showButton);
}

void QMNewSearchSectionHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    titleLabel->setFrame({15, 0, w - 120, h});
    button->setFrame({w - 95, 0, 80, h});
    bottomLineView->setFrame({15, h - 0.5, w - 15, 0.5});
}

// --- suggestion row ---

std::shared_ptr<QMNewSearchFuzzyTableViewCell> QMNewSearchFuzzyTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMNewSearchFuzzyTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto css = QMStyleSheet::currentStyleSheet();
    cell->resultLabel = UIView_Utils::addLabel(cell->contentView(), css->fontOfH3, css->color_3);
    cell->setBackgroundColor(css->color_8);
    return cell;
}

void QMNewSearchFuzzyTableViewCell::updateCellWithResult(const std::string& title, const std::string& keyWord) {
    auto css = QMStyleSheet::currentStyleSheet();
    NSAttributedString text(title, {.font = css->fontOfH3, .foregroundColor = css->color_3});
    if (auto at = QMSearchText::caseInsensitiveLocation(title, keyWord))
        text.addAttributes({.foregroundColor = css->color_1},
                           NSRange{static_cast<NSUInteger>(*at), static_cast<NSUInteger>(NSAttributedString(keyWord).length())});
    resultLabel->setAttributedText(text);
}

void QMNewSearchFuzzyTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    resultLabel->setFrame({15, 0, bounds().size.width - 30, bounds().size.height});
}

// --- user row ---

std::shared_ptr<QMNewSearchUserResultTableViewCell> QMNewSearchUserResultTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMNewSearchUserResultTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    cell->setBackgroundColor(css->color_8);
    cell->avatarImageView = std::make_shared<UIImageView>(CGRect{15, 10, 40, 40});
    content->addSubview(cell->avatarImageView);
    cell->nameLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_4);
    cell->tvmIDLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_5);
    cell->concernButton = std::make_shared<QMDirectionButton>();
    cell->concernButton->setLayoutDirection(QMDirectionButton::ImageAboveTitle);
    cell->concernButton->setBetweenSpace(3);
    cell->concernButton->titleLabel()->setFont(css->fontOfH5);
    cell->concernButton->addAction(guarded(cell, [](auto& row) {
        if (row.concernBlock && row.model) row.concernBlock(row.model->ulIsFollowing == 0);
    }), UIControlEventTouchUpInside);
    content->addSubview(cell->concernButton);
    return cell;
}

void QMNewSearchUserResultTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    avatarImageView->setFrame({15, 10, 40, 40});
    nameLabel->setFrame({70, 10, w - 150, 22});
    tvmIDLabel->setFrame({70, 34, w - 150, 16});
    concernButton->setFrame({w - 70, 5, 55, 50});
}

void QMNewSearchUserResultTableViewCell::updateCellWithUserModel(const std::shared_ptr<QMULUserModel>& user) {
    model = user;
    if (!user) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, user->ulAvatar);
    nameLabel->setText(user->ulNickname);
    tvmIDLabel->setText("ID: " + user->tvmID);
    setFollowStatus(user->ulIsFollow, user->ulIsFollowing);
}

void QMNewSearchUserResultTableViewCell::setFollowStatus(long isFollowed, long isFollowing) {
    auto css = QMStyleSheet::currentStyleSheet();
    const char* caption = "加关注";
    const char* image = "friend_icon_follow";
    UIColor colour = css->color_1;
    if (isFollowing == 1) {
        caption = isFollowed == 1 ? "相互关注" : "已关注";
        image = isFollowed == 1 ? "friend_icon_mutual" : "friend_icon_followed";
        colour = css->color_5;
    }
    concernButton->setTitle(std::string(caption));
    concernButton->setImage(UIImage::imageNamed(image));
    concernButton->setTitleColor(colour);
}

// --- course cell ---

std::shared_ptr<QMNewSearchResultVideoCollectionViewCell> QMNewSearchResultVideoCollectionViewCell::create() {
    auto cell = std::make_shared<QMNewSearchResultVideoCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    content->setBackgroundColor(UIColor::whiteColor());
    cell->postImageView = std::make_shared<UIImageView>();
    cell->postImageView->setClipsToBounds(true);
    content->addSubview(cell->postImageView);
    cell->countImageView = std::make_shared<UIImageView>(UIImage::imageNamed("Views_50"));
    content->addSubview(cell->countImageView);
    cell->countLabel = UIView_Utils::addLabel(content, css->fontOfH4, UIColor::whiteColor());
    cell->titleLabel = UIView_Utils::addLabel(content, css->fontOfH3, css->color_3);
    cell->descLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_5);
    cell->vipLabel = UIView_Utils::addLabel(content, css->fontOfH6, UIColor::whiteColor());
    cell->vipLabel->setText(" VIP ");
    cell->vipLabel->setBackgroundColor(css->color_11);
    return cell;
}

void QMNewSearchResultVideoCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, cover = w * 34 / 64;
    postImageView->setFrame({0, 0, w, cover});
    countImageView->setFrame({5, cover - 18, 14, 14});
    countLabel->setFrame({22, cover - 20, w - 30, 18});
    vipLabel->setFrame({w - 36, 4, 32, 14});
    titleLabel->setFrame({6, cover + 6, w - 12, 20});
    descLabel->setFrame({6, cover + 28, w - 12, 16});
}

void QMNewSearchResultVideoCollectionViewCell::updateCellWithCourseModel(const std::shared_ptr<QMNewSearchResultCourseModel>& course) {
    if (!course) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(postImageView, course->imageUrl, postImageView->bounds().size);
    countLabel->setText(stringValue(course->viewCount));
    titleLabel->setText(course->title);
    descLabel->setText(course->subTitle);
    if (course->isNeedBuy.value_or(0) == 1) {
        vipLabel->setText(" 付费 ");
        vipLabel->setBackgroundColor(css->color_12);
        vipLabel->setHidden(false);
    } else if (course->isVIP.value_or(0) != 0) {
        vipLabel->setText(" VIP ");
        vipLabel->setBackgroundColor(css->color_11);
        vipLabel->setHidden(false);
    } else {
        vipLabel->setHidden(true);
    }
}

// --- album cell ---

std::shared_ptr<QMNewSearchResultAlbumCollectionViewCell> QMNewSearchResultAlbumCollectionViewCell::create() {
    auto cell = std::make_shared<QMNewSearchResultAlbumCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    content->setBackgroundColor(UIColor::whiteColor());
    cell->postImageView = std::make_shared<UIImageView>();
    cell->postImageView->setClipsToBounds(true);
    content->addSubview(cell->postImageView);
    cell->strateMarkLabel = UIView_Utils::addLabel(content, css->fontOfH6, UIColor::whiteColor());
    cell->strateMarkLabel->setText(" 攻略 ");
    cell->strateMarkLabel->setClipsToBounds(true);
    cell->strateMarkLabel->layer().borderWidth = 0.5;
    cell->strateMarkLabel->layer().borderColor = UIColor::whiteColor();
    cell->strateMarkLabel->layer().cornerRadius = 4;
    cell->strateMarkLabel->setHidden(true);
    cell->typeLabel = UIView_Utils::addLabel(content, css->fontOfH6, UIColor::whiteColor());
    cell->typeLabel->setBackgroundColor(css->color_1);
    cell->countImageView = std::make_shared<UIImageView>(UIImage::imageNamed("Views_50"));
    content->addSubview(cell->countImageView);
    cell->countLabel = UIView_Utils::addLabel(content, css->fontOfH4, UIColor::whiteColor());
    cell->titleLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    cell->videoCountLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_4);
    cell->descLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_4);
    cell->descLabel->setNumberOfLines(0);
    cell->separatorView = std::make_shared<UIView>();
    cell->separatorView->setBackgroundColor(css->color_7);
    content->addSubview(cell->separatorView);
    return cell;
}

void QMNewSearchResultAlbumCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    const CGFloat coverW = (w - 3) / 2, coverH = h - 20;
    postImageView->setFrame({10, 10, coverW - 10, coverH});
    typeLabel->setFrame({10, 10, 56, 16});
    strateMarkLabel->setFrame({coverW - 40, 14, 34, 16});
    countImageView->setFrame({14, 10 + coverH - 18, 14, 14});
    countLabel->setFrame({31, 10 + coverH - 20, coverW - 40, 18});
    titleLabel->setFrame({coverW + 10, 10, w - coverW - 20, 20});
    videoCountLabel->setFrame({coverW + 10, 34, w - coverW - 20, 16});
    descLabel->setFrame({coverW + 10, 54, w - coverW - 20, std::max<CGFloat>(0, coverH - 44)});
    separatorView->setFrame({0, h - 0.5, w, 0.5});
}

void QMNewSearchResultAlbumCollectionViewCell::updateCellWithAlbumModel(const std::shared_ptr<QMNewSearchResultAlbumModel>& album) {
    if (!album) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(postImageView, album->imageUrl, postImageView->bounds().size);
    if (album->isNeedBuy.value_or(0) == 1) {
        typeLabel->setText(" 付费专辑 ");
        typeLabel->setBackgroundColor(css->color_12);
    } else if (album->isVIP == 1) {
        typeLabel->setText(" VIP专辑 ");
        typeLabel->setBackgroundColor(css->color_11);
    } else {
        typeLabel->setText(" 专辑 ");
        typeLabel->setBackgroundColor(css->color_1);
    }
    strateMarkLabel->setHidden(album->isStrate.value_or(0) != 1);
    countLabel->setText(stringValue(album->viewCount));
    titleLabel->setText(album->title);
    videoCountLabel->setText("共" + stringValue(album->courseCount) + "个视频");
    if (!album->desc.empty()) {
        NSParagraphStyle paragraph;
        paragraph.lineSpacing = 7;
        descLabel->setAttributedText(NSAttributedString(album->desc + "\n\n\n\n\n\n",
                                                        {.font = css->fontOfH5, .foregroundColor = css->color_4, .paragraphStyle = paragraph}));
    } else {
        descLabel->setAttributedText(std::nullopt);
        descLabel->setText(std::string());
    }
}

// --- see-all footer ---

std::shared_ptr<QMNewSearchVideoResultAlbumCollectionReusableView> QMNewSearchVideoResultAlbumCollectionReusableView::create() {
    auto footer = std::make_shared<QMNewSearchVideoResultAlbumCollectionReusableView>();
    auto css = QMStyleSheet::currentStyleSheet();
    footer->setBackgroundColor(UIColor::whiteColor());
    footer->titleLabel = UIView_Utils::addLabel(footer, css->fontOfH2, css->color_1);
    footer->titleLabel->setText("查看全部专辑");
    footer->titleLabel->setTextAlignment(NSTextAlignment::Center);
    footer->toAllImageView = std::make_shared<UIImageView>(UIImage::imageNamed("common_arrow_right"));
    footer->addSubview(footer->toAllImageView);
    footer->separatorView = std::make_shared<UIView>();
    footer->separatorView->setBackgroundColor(css->color_7);
    footer->addSubview(footer->separatorView);
    footer->bottomSeparator = std::make_shared<UIView>();
    footer->bottomSeparator->setBackgroundColor(css->color_9);
    footer->addSubview(footer->bottomSeparator);
    footer->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(footer, [](auto& view, const std::shared_ptr<UIGestureRecognizer>&) {
            if (view.clickBlock) view.clickBlock();
        })));
    return footer;
}

void QMNewSearchVideoResultAlbumCollectionReusableView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    titleLabel->setFrame({0, 0, w, h - 10});
    toAllImageView->setFrame({w / 2 + 55, (h - 10 - 12) / 2, 8, 12});
    separatorView->setFrame({0, 0, w, 0.5});
    bottomSeparator->setFrame({0, h - 10, w, 10});
}
