#include "src/profile/places/QMChooseIdenViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/places/QMChooseSchoolController.h"

QM_MODEL_TABLE(QMUserIdentifierModel, QMBaseModel) {
    (void)t;   // built in code, never from JSON
}

namespace {
constexpr CGFloat kIdenItemWidth = 110;
constexpr CGFloat kIdenItemHeight = 135;
constexpr long kIdenOfficeWorker = 4;

std::shared_ptr<QMUserIdentifierModel> item(const char* title, const char* image, long identity, long stage) {
    auto model = std::make_shared<QMUserIdentifierModel>();
    model->title = title;
    model->imageName = image;
    model->userIdentifier = identity;
    model->educationQualification = stage;
    return model;
}
}  // namespace

// --- cell ---

QMChooseIdenCollectionCell::QMChooseIdenCollectionCell() {
    identifyImageButton = std::make_shared<UIButton>(CGRect{0, 0, kIdenItemWidth, kIdenItemWidth});
    identifyImageButton->imageView()->layer().cornerRadius = 55;
    identifyImageButton->imageView()->setClipsToBounds(true);
    identifyImageButton->layer().cornerRadius = 55;
    identifyImageButton->setClipsToBounds(true);
    identifyLabelButton = std::make_shared<UIButton>(CGRect{0, kIdenItemWidth, kIdenItemWidth, kIdenItemHeight - kIdenItemWidth});
    identifyLabelButton->setTitleColor(UIColor_Hex::colorWithHexString("1B1B1B"), UIControlStateNormal);
    identifyLabelButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    identifyLabelButton->setTitleEdgeInsets(UIEdgeInsets{0, 0, 0, 0});
    selectedImageButton = std::make_shared<UIButton>(CGRect{kIdenItemWidth - 30, kIdenItemWidth - 30, 26, 26});
    selectedImageButton->setImage(UIImage::imageNamed("selected_img"), UIControlStateNormal);
    selectedImageButton->setHidden(true);
    for (const auto& button : {identifyImageButton, identifyLabelButton, selectedImageButton}) {
        button->addAction([this] { clicked(); }, UIControlEventTouchUpInside);
        contentView()->addSubview(button);
    }
}

void QMChooseIdenCollectionCell::layoutSubviews() { UICollectionViewCell::layoutSubviews(); }

void QMChooseIdenCollectionCell::updateCellInfo(const std::shared_ptr<QMUserIdentifierModel>& newModel) {
    if (!newModel) return;
    model = newModel;
    identifyLabelButton->setTitle(model->title, UIControlStateNormal);
    identifyImageButton->setImage(UIImage::imageNamed(model->imageName), UIControlStateNormal);
}

void QMChooseIdenCollectionCell::clicked() {
    if (block) block(!model || model->userIdentifier != kIdenOfficeWorker, type);
}

bool QMChooseIdenCollectionCell::isMarked() const { return !selectedImageButton->isHidden(); }
void QMChooseIdenCollectionCell::setMarked(bool marked) { selectedImageButton->setHidden(!marked); }

// --- screen ---

std::vector<std::shared_ptr<QMUserIdentifierModel>> QMChooseIdenViewController::itemsForMode(long type) {
    if (type == 0)
        return {item("学生", "student", 1, 0), item("家长", "parents", 2, 0), item("老师", "teacher", 3, 0),
                item("上班族", "officeworker", 4, 0)};
    return {item("小学", "primarySchool", 0, 1), item("中学", "middleSchool", 0, 2), item("大学", "university", 0, 3),
            item("其他", "schoolOther", 0, 0)};
}

void QMChooseIdenViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    userIDArray = itemsForMode(chooseType);
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("F5F5F5"));
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {kIdenItemWidth, kIdenItemHeight};
    layout->minimumLineSpacing = 55;
    layout->minimumInteritemSpacing = 30;
    const CGRect bounds = view()->bounds();
    const CGFloat inset = (UIScreen::mainScreen()->bounds().size.width - 275) / 2;
    collectionView = std::make_shared<UICollectionView>(
        CGRect{inset, 80, bounds.size.width - 2 * inset, bounds.size.height - 80}, layout);
    markView(*collectionView, QMIdentityChooserIds::choices);
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleHeight;
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->registerClass<QMChooseIdenCollectionCell>(QMChooseIdenCollectionCell::kReuseIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMChooseIdenViewController>());
    view()->addSubview(collectionView);
}

NSInteger QMChooseIdenViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(userIDArray.size());
}

bool QMChooseIdenViewController::markedAtDisplay(NSInteger position) const {
    if (chooseType == 0) return QMLoginUser::userStationInfoIdentity() == position + 1;
    const long stage = QMLoginUser::userSchoolInfoIdentity();
    if (stage != 0) return stage == position + 1;
    return position == 3 && QMLoginUser::userStationInfoIdentity() != 0 && fromUserInfo;
}

std::shared_ptr<UICollectionViewCell> QMChooseIdenViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                    const NSIndexPath& ip) {
    auto itemCell = std::dynamic_pointer_cast<QMChooseIdenCollectionCell>(
        cv.dequeueReusableCellWithReuseIdentifier(QMChooseIdenCollectionCell::kReuseIdentifier, ip));
    itemCell->type = chooseType;
    itemCell->updateCellInfo(userIDArray[std::size_t(ip.item())]);
    itemCell->setMarked(false);
    if (markedAtDisplay(ip.item())) {
        itemCell->setMarked(true);
        cell = itemCell;
    }
    std::weak_ptr<QMChooseIdenCollectionCell> weakCell = itemCell;
    itemCell->block = guarded(this, [weakCell](QMChooseIdenViewController& screen, bool, long) {
        if (auto tapped = weakCell.lock()) screen.itemTapped(tapped);
    });
    return itemCell;
}

void QMChooseIdenViewController::itemTapped(const std::shared_ptr<QMChooseIdenCollectionCell>& tapped) {
    auto keep = self<QMChooseIdenViewController>();
    tapped->setMarked(!tapped->isMarked());
    const auto& model = tapped->model;
    if (chooseType == 0) {
        if (model->userIdentifier != QMLoginUser::userStationInfoIdentity()) {
            NSNotificationCenter::defaultCenter().post(
                "kNewUserInfoupdateUserStationInfo", nullptr,
                Json{{"userStation", model->userIdentifier}, {"schoolIdentifier", ""}, {"identifier", ""}, {"schoolName", ""}});
        }
    } else if (model->educationQualification != QMLoginUser::userSchoolInfoIdentity()) {
        NSNotificationCenter::defaultCenter().post("kNewUserInfoupdateUserSchoolInfo", nullptr,
                                                   Json{{"schoolIdentifier", model->educationQualification},
                                                        {"identifier", ""},
                                                        {"schoolName", ""},
                                                        {"userStation", QMLoginUser::userStationInfoIdentity()}});
    }
    if (fromUserInfo) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    if (auto previous = cell.lock(); previous && previous != tapped) previous->setMarked(false);
    if (tapped->isMarked()) clickedSelectedCell(tapped, model->userIdentifier != kIdenOfficeWorker);
    cell = tapped;
}

void QMChooseIdenViewController::clickedSelectedCell(const std::shared_ptr<QMChooseIdenCollectionCell>&, bool notOfficeWorker) {
    auto nav = navigationController();
    if (!nav) return;
    if (chooseType != 0) {
        nav->pushViewController(std::make_shared<QMChooseSchoolController>(), true);
    } else if (notOfficeWorker) {
        auto stages = std::make_shared<QMChooseIdenViewController>();
        stages->setTitle("选择学习阶段");
        stages->chooseType = 1;
        stages->fromUserInfo = false;
        nav->pushViewController(stages, true);
    } else {
        auto schools = std::make_shared<QMChooseSchoolController>();
        schools->userIdentifier = kIdenOfficeWorker;
        schools->needChooseArea = true;
        nav->pushViewController(schools, true);
    }
}
