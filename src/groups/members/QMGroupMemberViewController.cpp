#include "src/groups/members/QMGroupMemberViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/members/QMGroupMemberService.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/people/QMPersonHomePageViewController.h"

namespace {
CGFloat memberGridWidth() { return CGFloat(QMUtils::GetScreeWidth()); }
std::shared_ptr<QMGroupMemberModel> memberGridTile(const char* identifier) {
    auto tile = std::make_shared<QMGroupMemberModel>();
    tile->identifier = identifier;
    return tile;
}
}  // namespace

QMGroupMemberCollectionViewCell::QMGroupMemberCollectionViewCell() {
    imageView = std::make_shared<UIImageView>();
    imageView->layer().cornerRadius = (memberGridWidth() - 75) * 0.25 * 0.5;
    imageView->setClipsToBounds(true);
    label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(QMStyleSheet::currentStyleSheet()->color_4);
    label->setTextAlignment(NSTextAlignment::Center);
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton->setBackgroundImage(UIImage::imageNamed("red_delete"));
    deleteButton->setBackgroundColor(UIColor::redColor());
    deleteButton->setHidden(true);
    contentView()->addSubview(imageView);
    contentView()->addSubview(label);
    contentView()->addSubview(deleteButton);
}

void QMGroupMemberCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    if (!targetAdded_) {
        targetAdded_ = true;
        deleteButton->addTarget(self<QMGroupMemberCollectionViewCell>(), &QMGroupMemberCollectionViewCell::deleteTapped,
                                UIControlEventTouchUpInside);
    }
    const CGRect b = contentView()->bounds();
    const CGFloat side = (memberGridWidth() - 75) * 0.25;
    imageView->setFrame(CGRectMake((b.size.width - side) / 2, 4, side, side));
    label->setFrame(CGRectMake(0, side + 6, b.size.width, b.size.height - side - 6));
    deleteButton->setFrame(CGRectMake(b.size.width - 22, 0, 20, 20));
    deleteButton->layer().cornerRadius = 10;
}

void QMGroupMemberCollectionViewCell::setModel(const std::shared_ptr<QMGroupMemberModel>& model) {
    model_ = model;
    label->setText("");
    if (!model) return;
    if (model->identifier == "add") {
        imageView->setImage(UIImage::imageNamed("member_add"));
    } else if (model->identifier == "delete") {
        imageView->setImage(UIImage::imageNamed("member_delete"));
    } else {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(imageView, model->avatarUrlString,
                                                            UIImage::imageNamed("default_avatar"), nullptr);
        label->setText(model->nickName);
    }
}

void QMGroupMemberCollectionViewCell::setShowDeleteButton(bool show) {
    showDeleteButton_ = show;
    deleteButton->setHidden(!show);
}

void QMGroupMemberCollectionViewCell::deleteTapped() {
    if (deleteMemberBlock) deleteMemberBlock(model_);
}

void QMGroupMemberViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto sheet = QMStyleSheet::currentStyleSheet();
    memberService = std::make_shared<QMGroupMemberService>();
    dataArray = memberArray;
    const int viewerLevel = intValue(level);
    if (viewerLevel >= 1) {
        dataArray.push_back(memberGridTile("add"));
        if (viewerLevel <= 2) dataArray.push_back(memberGridTile("delete"));
    }
    deleteFlag_ = false;

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumLineSpacing = 15;
    layout->minimumInteritemSpacing = 5;
    const CGFloat itemWidth = (memberGridWidth() - 20 - 15) * 0.25;
    layout->itemSize = CGSizeMake(itemWidth, itemWidth + 15);
    const CGRect bounds = view()->bounds();
    collectionView = std::make_shared<UICollectionView>(CGRectMake(10, 0, bounds.size.width - 20, bounds.size.height), layout);
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    collectionView->registerClass<QMGroupMemberCollectionViewCell>(kCellIdentifier);
    collectionView->setBackgroundColor(sheet->colorOfBackground);
    view()->setBackgroundColor(sheet->colorOfBackground);
    collectionView->setDataSourceAndDelegate(self<QMGroupMemberViewController>());
    view()->addSubview(collectionView);
}

void QMGroupMemberViewController::setDeleteFlag(bool on) {
    deleteFlag_ = on;
    if (collectionView) collectionView->reloadData();
}

NSInteger QMGroupMemberViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UICollectionViewCell> QMGroupMemberViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMGroupMemberCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, ip));
    const auto& item = dataArray[std::size_t(ip.item())];
    cell->setModel(item);
    const bool tile = item->identifier == "add" || item->identifier == "delete";
    const int memberLevel = item->level.empty() ? 1 : intValue(item->level);
    cell->setShowDeleteButton(!tile && memberLevel >= 3 && deleteFlag_);
    cell->deleteMemberBlock = guarded(this, [](QMGroupMemberViewController& screen, const std::shared_ptr<QMGroupMemberModel>& member) {
        screen.deleteMember(member);
    });
    return cell;
}

void QMGroupMemberViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    const auto item = dataArray[std::size_t(ip.item())];
    if (item->identifier == "add") {
        if (!deleteFlag_) addMember();
    } else if (item->identifier == "delete") {
        setDeleteFlag(!deleteFlag_);
    } else {
        jumpToOtherPersonInfo(item->identifier);
    }
}

void QMGroupMemberViewController::addMember() {
    auto entry = std::make_shared<SelectMemberViewController>();
    entry->ids = groupId;
    entry->setTitle("选择成员");
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    if (auto nav = navigationController()) nav->pushViewController(entry, true);
}

void QMGroupMemberViewController::jumpToOtherPersonInfo(const std::string& uid) {
    auto person = QMPersonHomePageViewController::create(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

void QMGroupMemberViewController::deleteMember(const std::shared_ptr<QMGroupMemberModel>& member) {
    if (!member) return;
    const std::string uid = member->identifier;
    startProgressHUD();
    memberService->deleteMemberFromGroupWithParams(
        Json{{"group_id", groupId}, {"type", 1}, {"del_uid", uid}},
        guarded(this, [uid](QMGroupMemberViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.stopProgressHUD();
            if (status != 1) {
                screen.showHUDErrorMessage(msg.value_or(""));
                return;
            }
            for (auto it = screen.dataArray.begin(); it != screen.dataArray.end(); ++it) {
                if ((*it)->identifier == uid) {
                    screen.dataArray.erase(it);
                    break;
                }
            }
            screen.collectionView->reloadData();
        }),
        guarded(this, [](QMGroupMemberViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}
