#include "src/groups/members/QMGroupMemberViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"

namespace {
CGFloat memberGridWidth() { return CGFloat(QMUtils::GetScreeWidth()); }
std::shared_ptr<QMGroupMemberModel> memberGridTile(const char* identifier) {
    auto tile = std::make_shared<QMGroupMemberModel>();
    tile->identifier = identifier;
    return tile;
}
// The side of a slot of a list row; four slots and five gaps of 15 fill the width.
CGFloat memberRowSlot() { return (memberGridWidth() - 75) / 4; }
CGFloat memberRowSlotX(std::size_t slot) { return 15 + CGFloat(slot) * (memberRowSlot() + 15); }
bool isViewerLevelManager(const std::string& level) {
    const int viewer = intValue(level);
    return viewer == 1 || viewer == 2;
}
}  // namespace

// ---- a row of the list layout

memberCell::memberCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    selectionStyle = UITableViewCellSelectionStyle::None;
    showsSeparator = false;
    std::array<std::shared_ptr<MoreIMageView>*, 4> photoSlots{&photo1, &photo2, &photo3, &photo4};
    std::array<std::shared_ptr<UILabel>*, 4> nameSlots{&name1, &name2, &name3, &name4};
    std::array<std::shared_ptr<MoreButton>*, 4> badgeSlots{&btn1, &btn2, &btn3, &btn4};
    for (std::size_t i = 0; i < 4; ++i) {
        auto& photo = *photoSlots[i];
        photo = std::make_shared<MoreIMageView>();
        photo->userInteractionEnabled = true;
        photo->layer().cornerRadius = (memberGridWidth() - 75) / 8;
        photo->setClipsToBounds(true);
        photo->contentMode = UIViewContentMode::ScaleAspectFill;
        markView(*photo, memberCellIds::photo);
        auto& name = *nameSlots[i];
        name = std::make_shared<UILabel>();
        name->setTextColor(UIColor_Hex::colorWithHexString("555555"));
        name->setFont(UIFont::systemFontOfSize(12));
        name->setTextAlignment(NSTextAlignment::Center);
        auto& badge = *badgeSlots[i];
        badge = std::make_shared<MoreButton>();
        badge->tag = kBadgeTag + NSInteger(i);
        markView(*badge, memberCellIds::removeBadge);
        badge->setBackgroundImage(UIImage::imageNamed("red_delete"));
        badge->setHidden(true);
        contentView()->addSubview(photo);
        contentView()->addSubview(name);
        contentView()->addSubview(badge);
    }
    addButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*addButton, memberCellIds::addButton);
    addButton->tag = kAddButtonTag;
    addButton->setImage(UIImage::imageNamed("成员大增加btn"));
    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*deleteButton, memberCellIds::deleteButton);
    deleteButton->tag = kDeleteButtonTag;
    deleteButton->setImage(UIImage::imageNamed("成员大删除btn"));
    contentView()->addSubview(addButton);
    contentView()->addSubview(deleteButton);
    contentView()->setBackgroundColor(UIColor::whiteColor());
}

std::array<MoreIMageView*, 4> memberCell::photos() const { return {photo1.get(), photo2.get(), photo3.get(), photo4.get()}; }
std::array<UILabel*, 4> memberCell::names() const { return {name1.get(), name2.get(), name3.get(), name4.get()}; }
std::array<MoreButton*, 4> memberCell::badges() const { return {btn1.get(), btn2.get(), btn3.get(), btn4.get()}; }

std::optional<std::size_t> memberCell::addSlot() const {
    if (check || photoArr.size() >= 4) return std::nullopt;
    // A row without members follows a full one: the add button starts it, unless it already
    // took the fourth slot of the row before (then only the delete button spills over).
    if (photoArr.empty() && count_all % 4 == 3) return std::nullopt;
    return photoArr.size();
}

std::optional<std::size_t> memberCell::deleteSlot() const {
    if (!manager || count_all == 1) return std::nullopt;   // a lone manager has the add button alone
    if (photoArr.empty() && count_all % 4 == 3) return std::size_t(0);
    if (photoArr.size() >= 3) return std::nullopt;
    return photoArr.size() + 1;
}

void memberCell::reloadData() {
    // Whose tile this row holds, if the viewer's: then members not above him carry no badge.
    const std::string viewer = QMLoginUser::userID().value_or("");
    std::optional<int> viewerLevel;
    for (const Json& member : photoArr) {
        if (!viewer.empty() && stringValue(jsonAt(member, "uid")) == viewer) viewerLevel = intValue(jsonAt(member, "level"));
    }
    const auto photoViews = photos();
    const auto nameLabels = names();
    const auto badgeButtons = badges();
    for (std::size_t i = 0; i < 4; ++i) {
        const bool used = i < photoArr.size();
        photoViews[i]->setHidden(!used);
        nameLabels[i]->setHidden(!used);
        badgeButtons[i]->setHidden(true);
        badgeButtons[i]->isdeleteStatus = deleted;
        if (!used) {
            photoViews[i]->dict = Json();
            badgeButtons[i]->dict = Json();
            continue;
        }
        const Json& member = photoArr[i];
        photoViews[i]->dict = member;
        badgeButtons[i]->dict = member;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(std::static_pointer_cast<UIImageView>(photoViews[i]->shared_from_this()),
                                                            stringValue(jsonAt(member, "avatar")),
                                                            UIImage::imageNamed("default_avatar"), nullptr);
        nameLabels[i]->setText(stringValue(jsonAt(member, "nickname")));
        if (!deleted) continue;
        const bool own = !viewer.empty() && stringValue(jsonAt(member, "uid")) == viewer;
        const bool notAbove = viewerLevel && intValue(jsonAt(member, "level")) <= *viewerLevel;
        badgeButtons[i]->setHidden(own || notAbove);
    }
    const auto add = addSlot();
    addButton->setHidden(!add);
    addButton->setEnabled(!deleted);
    const auto del = deleteSlot();
    deleteButton->setHidden(!del);
    setNeedsLayout();
}

void memberCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (!targetsAdded_) {
        targetsAdded_ = true;
        auto me = self<memberCell>();
        const auto photoViews = photos();
        for (std::size_t i = 0; i < 4; ++i) {
            auto tap = std::make_shared<UITapGestureRecognizer>();
            tap->addTarget(me, [this, i](const std::shared_ptr<Object>&) { avatarTapped(i); });
            photoViews[i]->addGestureRecognizer(tap);
        }
        for (MoreButton* badge : badges()) {
            badge->addTarget(me, &memberCell::badgeTapped, UIControlEventTouchUpInside);
        }
        addButton->addTarget(me, &memberCell::addTapped, UIControlEventTouchUpInside);
        deleteButton->addTarget(me, &memberCell::deleteTapped, UIControlEventTouchUpInside);
    }
    const CGFloat side = memberRowSlot();
    const auto photoViews = photos();
    const auto nameLabels = names();
    const auto badgeButtons = badges();
    for (std::size_t i = 0; i < 4; ++i) {
        const CGFloat x = memberRowSlotX(i);
        photoViews[i]->setFrame(CGRectMake(x, 15, side, side));
        nameLabels[i]->setFrame(CGRectMake(x - 5, 15 + side, side + 10, 15));
        badgeButtons[i]->setFrame(CGRectMake(x + side - 18, 12, 20, 20));
    }
    if (const auto add = addSlot()) addButton->setFrame(CGRectMake(memberRowSlotX(*add), 15, side, side));
    if (const auto del = deleteSlot()) deleteButton->setFrame(CGRectMake(memberRowSlotX(*del), 15, side, side));
}

void memberCell::avatarTapped(std::size_t slot) {
    if (deleted || slot >= photoArr.size()) return;
    NSNotificationCenter::defaultCenter().post(kMemberCellPersonNotification, nullptr, photoArr[slot]);
}

void memberCell::badgeTapped(const std::shared_ptr<MoreButton>& badge) {
    if (!badge || !badge->isdeleteStatus) return;
    NSNotificationCenter::defaultCenter().post(kMemberCellRemoveNotification, nullptr, badge->dict);
}

void memberCell::addTapped() { NSNotificationCenter::defaultCenter().post(kMemberCellAddNotification); }

void memberCell::deleteTapped() { NSNotificationCenter::defaultCenter().post(kMemberCellDeleteModeNotification); }

// ---- the grid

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
    markView(*collectionView, QMGroupMemberIds::tiles);
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    collectionView->registerClass<QMGroupMemberCollectionViewCell>(kCellIdentifier);
    collectionView->setBackgroundColor(sheet->colorOfBackground);
    view()->setBackgroundColor(sheet->colorOfBackground);
    collectionView->setDataSourceAndDelegate(self<QMGroupMemberViewController>());
    view()->addSubview(collectionView);
}

void QMGroupMemberViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    // Heard only while the screen is on top; a row posts them with no object.
    auto& center = NSNotificationCenter::defaultCenter();
    rowObservers_.clear();
    rowObservers_.push_back(center.addObserver(kMemberCellAddNotification, guarded(this, [](QMGroupMemberViewController& s, const NSNotification&) {
        s.addMember();
    })));
    rowObservers_.push_back(center.addObserver(kMemberCellDeleteModeNotification, guarded(this, [](QMGroupMemberViewController& s, const NSNotification&) {
        s.dele = !s.dele;
        if (s.tableView) s.tableView->reloadData();
    })));
    rowObservers_.push_back(center.addObserver(kMemberCellRemoveNotification, guarded(this, [](QMGroupMemberViewController& s, const NSNotification& note) {
        s.delemembers(note.userInfo());
    })));
    rowObservers_.push_back(center.addObserver(kMemberCellPersonNotification, guarded(this, [](QMGroupMemberViewController& s, const NSNotification& note) {
        s.jumpToOtherPersonInfo(stringValue(jsonAt(note.userInfo(), "uid")));
    })));
}

void QMGroupMemberViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    rowObservers_.clear();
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
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

void QMGroupMemberViewController::deleteMember(const std::shared_ptr<QMGroupMemberModel>& member) {
    if (!member) return;
    const std::string uid = member->identifier;
    startProgressHUD();
    memberService->deleteMemberFromGroupWithParams(
        QMGroupEndpoints::DeleteMemberParams{groupId, 1, uid},
        guarded(this, [uid](QMGroupMemberViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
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
        networkFailure());
}

// ---- the list layout

void QMGroupMemberViewController::createTableView() {
    tableView = std::make_shared<UITableView>(
        CGRectMake(0, 0, memberGridWidth(), CGFloat(QMUtils::getContentViewHeight())), UITableViewStyle::Grouped);
    markView(*tableView, QMGroupMemberIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(UIColor::whiteColor());
    tableView->registerClass<memberCell>(kMemberCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMGroupMemberViewController>());
    view()->addSubview(tableView);
}

std::vector<Json> QMGroupMemberViewController::memberDictionaries() const {
    std::vector<Json> members;
    members.reserve(memberArray.size());
    for (const auto& member : memberArray) {
        if (member) members.push_back(member->toJSON());
    }
    return members;
}

NSInteger QMGroupMemberViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    const NSInteger n = NSInteger(memberArray.size());
    if (check) return (n + 3) / 4;
    if (intValue(level) > 2) return n / 4 + 1;
    return (n + 1) / 4 + 1;
}

std::shared_ptr<UITableViewCell> QMGroupMemberViewController::tableViewCellForRowAtIndexPath(UITableView& tv,
                                                                                           const NSIndexPath& ip) {
    auto row = std::static_pointer_cast<memberCell>(tv.dequeueReusableCellWithIdentifier(kMemberCellIdentifier, ip));
    const auto members = memberDictionaries();
    row->deleted = dele;
    row->count_all = long(members.size());
    row->check = check;
    row->photoArr.clear();
    for (std::size_t i = std::size_t(ip.row) * 4; i < members.size() && row->photoArr.size() < 4; ++i) {
        row->photoArr.push_back(members[i]);
    }
    row->manager = isViewerLevelManager(level);
    row->reloadData();
    return row;
}

std::optional<CGFloat> QMGroupMemberViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return memberRowSlot() + 30;
}

std::optional<CGFloat> QMGroupMemberViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> QMGroupMemberViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMGroupMemberViewController::delemembers(const Json& member) {
    const std::string uid = stringValue(jsonAt(member, "uid"));
    QMGroupEndpoints::deleteMember.whole().send(
        QMGroupEndpoints::DeleteMemberParams{groupId, 1, uid},
        guarded(this, [uid](QMGroupMemberViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            auto& members = screen.memberArray;
            const auto gone = std::find_if(members.begin(), members.end(),
                                           [&](const auto& m) { return m && m->identifier == uid; });
            if (gone != members.end()) members.erase(gone);
            screen.setTitle(format("小组成员(%ld)", long(members.size())));
            if (screen.tableView) screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupMemberViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMGroupMemberViewController::getInfo() {
    QMGroupEndpoints::memberListByGet.send(
        QMGroupEndpoints::GroupParams{groupId},
        guarded(this, [](QMGroupMemberViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            if (screen.tableView) screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupMemberViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}
