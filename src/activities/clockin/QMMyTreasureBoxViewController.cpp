#include "src/activities/clockin/QMMyTreasureBoxViewController.h"

#include "platform/core/Format.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

QMTreasureBoxHeaderViewCollectionViewCell::QMTreasureBoxHeaderViewCollectionViewCell()
    : UICollectionViewCell(CGRect{0, 0, 80, 80}) {
    iconImageView = std::make_shared<UIImageView>(CGRect{0, 0, 80, 80});
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    contentView()->addSubview(iconImageView);
}

void QMTreasureBoxHeaderViewCollectionViewCell::setMedalModel(const std::shared_ptr<QMClockInMedalModel>& model) {
    medalModel = model;
    UIImageView_WebCache::setImageWithURL(iconImageView, model ? model->imageUrlString : std::string());
}

void QMTreasureBoxHeaderViewCollectionViewCell::setPrizeModel(const std::shared_ptr<QMClockInPrizeModel>& model) {
    prizeModel = model;
    UIImageView_WebCache::setImageWithURL(iconImageView, model ? model->imageUrlString : std::string());
}

void QMMyTreasureBoxViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    buildLayout();
    setupData();
    setupView();
    makeMedalCount();
}

// The screen's layout file: the medal count over the medal grid, the make-up card count and
// rules below, and the medal detail overlay over everything.
void QMMyTreasureBoxViewController::buildLayout() {
    const auto width = view()->bounds().size.width;
    const auto height = view()->bounds().size.height;
    const auto sheet = QMStyleSheet::currentStyleSheet();
    auto medalBlock = std::make_shared<UIView>(CGRect{0, 10, width, 300});
    medalBlock->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(medalBlock);
    gotMedalLabel = std::make_shared<UILabel>(CGRect{15, 12, width - 30, 20});
    markView(*gotMedalLabel, QMMyTreasureBoxIds::medalCount);
    medalBlock->addSubview(gotMedalLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    medalCollectionView = std::make_shared<UICollectionView>(CGRect{30, 45, width - 60, 240}, layout);
    markView(*medalCollectionView, QMMyTreasureBoxIds::medals);
    medalCollectionView->setBackgroundColor(UIColor::whiteColor());
    medalBlock->addSubview(medalCollectionView);

    auto cardBlock = std::make_shared<UIView>(CGRect{0, 320, width, height - 320});
    cardBlock->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(cardBlock);
    auto cardTitle = std::make_shared<UILabel>(CGRect{15, 12, 120, 20});
    cardTitle->setText("补签卡");
    cardTitle->setFont(sheet->fontOfH2);
    cardTitle->setTextColor(sheet->color_3);
    cardBlock->addSubview(cardTitle);
    retroactiveCardLabel = std::make_shared<UILabel>(CGRect{width - 135, 12, 120, 20});
    markView(*retroactiveCardLabel, QMMyTreasureBoxIds::cardCount);
    retroactiveCardLabel->setTextAlignment(NSTextAlignment::Right);
    retroactiveCardLabel->setFont(sheet->fontOfH3);
    retroactiveCardLabel->setTextColor(sheet->color_5);
    cardBlock->addSubview(retroactiveCardLabel);
    retroactiveRuleLabel = std::make_shared<UILabel>(CGRect{15, 42, width - 30, 160});
    retroactiveRuleLabel->setFont(sheet->fontOfH4);
    retroactiveRuleLabel->setTextColor(sheet->color_5);
    retroactiveRuleLabel->setNumberOfLines(0);
    retroactiveRuleLabel->setText(
        "使用规则：\n1. 补签卡可以补签最近6天内漏打卡的日子；\n2. 每次补签消耗一张补签卡；\n3. 注册之前的日子不能补签。");
    cardBlock->addSubview(retroactiveRuleLabel);

    medalDetailView = std::make_shared<UIView>(view()->bounds());
    markView(*medalDetailView, QMMyTreasureBoxIds::medalDetail);
    medalDetailView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    view()->addSubview(medalDetailView);
    medalDetailContentView = std::make_shared<UIView>(CGRect{(width - 260) / 2, (height - 300) / 2 - 40, 260, 300});
    medalDetailContentView->setBackgroundColor(UIColor::whiteColor());
    medalDetailView->addSubview(medalDetailContentView);
    medalDetailImageView = std::make_shared<UIImageView>(CGRect{80, 30, 100, 100});
    medalDetailImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    medalDetailContentView->addSubview(medalDetailImageView);
    continousCountLabel = std::make_shared<UILabel>(CGRect{10, 145, 240, 22});
    markView(*continousCountLabel, QMMyTreasureBoxIds::medalRule);
    continousCountLabel->setTextAlignment(NSTextAlignment::Center);
    continousCountLabel->setFont(sheet->fontOfH2);
    continousCountLabel->setTextColor(sheet->color_3);
    medalDetailContentView->addSubview(continousCountLabel);
    hasGotLabel = std::make_shared<UILabel>(CGRect{10, 175, 240, 20});
    markView(*hasGotLabel, QMMyTreasureBoxIds::medalState);
    hasGotLabel->setTextAlignment(NSTextAlignment::Center);
    hasGotLabel->setFont(sheet->fontOfH3);
    hasGotLabel->setTextColor(sheet->color_5);
    medalDetailContentView->addSubview(hasGotLabel);
    auto confirm = UIButton::buttonWithType(UIButtonType::Custom);
    confirm->setFrame(CGRect{40, 228, 180, 40});
    confirm->setTitle(std::string("确定"));
    UIButton_QMGreenButton::applyGreenBackgroundColor(confirm);
    confirm->addTarget(self<QMMyTreasureBoxViewController>(), &QMMyTreasureBoxViewController::confirmButtonClickAction,
                       UIControlEventTouchUpInside);
    medalDetailContentView->addSubview(confirm);
}

void QMMyTreasureBoxViewController::setupData() {
    setTitle("我的百宝箱");
    css = QMStyleSheet::currentStyleSheet();
}

void QMMyTreasureBoxViewController::setupView() {
    view()->setBackgroundColor(css->color_9);
    medalDetailContentView->layer().cornerRadius = 8;
    medalDetailContentView->setClipsToBounds(true);
    medalDetailView->setHidden(true);
    retroactiveCardLabel->setText(format("数量：%ld张", retroactiveCardCount));
    // Six line breaks keep the rules at the top of the label.
    retroactiveRuleLabel->setText(format("%@\n\n\n\n\n\n", retroactiveRuleLabel->text()));
    retroactiveRuleLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    const double width = UIScreen::mainScreen()->bounds().size.width;
    layout->minimumLineSpacing = 20;
    layout->minimumInteritemSpacing = (width - 60 - 240) / 2 - 1;
    layout->itemSize = {80, 80};
    layout->sectionInset = {};
    medalCollectionView->setCollectionViewLayout(layout);
    medalCollectionView->registerClass<QMTreasureBoxHeaderViewCollectionViewCell>(
        kQMTreasureBoxHeaderViewCollectionViewCellIdentifier);
    medalCollectionView->setDataSourceAndDelegate(self<QMMyTreasureBoxViewController>());
    medalCollectionView->reloadData();
}

void QMMyTreasureBoxViewController::makeMedalCount() {
    long got = 0;
    if (model) {
        got = std::count_if(model->medalArray.begin(), model->medalArray.end(),
                            [](const auto& medal) { return medal && medal->hasGot != 0; });
    }
    NSAttributedString text("您已获得", NSStringAttributes{.font = css->fontOfH4, .foregroundColor = css->color_5});
    text.appendAttributedString(
        NSAttributedString(format("%ld枚", got), NSStringAttributes{.font = css->fontOfH4, .foregroundColor = css->color_1}));
    text.appendAttributedString(NSAttributedString("勋章", NSStringAttributes{.font = css->fontOfH4, .foregroundColor = css->color_5}));
    gotMedalLabel->setAttributedText(text);
}

void QMMyTreasureBoxViewController::confirmButtonClickAction() { medalDetailView->setHidden(true); }

NSInteger QMMyTreasureBoxViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return model ? static_cast<NSInteger>(model->medalArray.size()) : 0;
}

std::shared_ptr<UICollectionViewCell> QMMyTreasureBoxViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTreasureBoxHeaderViewCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTreasureBoxHeaderViewCollectionViewCellIdentifier, ip));
    if (cell && model && ip.item() < static_cast<NSInteger>(model->medalArray.size())) cell->setMedalModel(model->medalArray[ip.item()]);
    return cell;
}

void QMMyTreasureBoxViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (!model || ip.item() >= static_cast<NSInteger>(model->medalArray.size())) return;
    const auto& medal = model->medalArray[ip.item()];
    continousCountLabel->setText(format("连续配音打卡%@天", medal->needDays));
    hasGotLabel->setText(medal->hasGot != 0 ? "恭喜你已获得" : "你还未获得");
    UIImageView_WebCache::setImageWithURL(medalDetailImageView, medal->imageUrlString);
    medalDetailView->setHidden(false);
}
