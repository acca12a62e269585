#include "src/people/album/QMFollowerRow.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMLineLayout.h"
#include "src/foundation/controls/QMPhotoCell.h"

#include <map>

// ---- key-value records

namespace {
using FollowerText = std::string FollowerModel::*;
const std::map<std::string, FollowerText>& followerTextKeys() {
    static const std::map<std::string, FollowerText> keys = {
        {"uid", &FollowerModel::uid}, {"nickname", &FollowerModel::nickname}, {"avatar", &FollowerModel::avatar},
        {"signature", &FollowerModel::signature}, {"school", &FollowerModel::school}, {"area", &FollowerModel::area},
        {"sex", &FollowerModel::sex}, {"is_follow", &FollowerModel::is_follow}, {"is_following", &FollowerModel::is_following},
        {"fans", &FollowerModel::fans}, {"shows", &FollowerModel::shows}, {"follows", &FollowerModel::follows},
        {"school_str", &FollowerModel::school_str}, {"num", &FollowerModel::num}, {"ids", &FollowerModel::ids},
        {"visitor_uid", &FollowerModel::visitor_uid}, {"info", &FollowerModel::info}, {"update_time", &FollowerModel::update_time},
        {"photo_id", &FollowerModel::photo_id}, {"photo", &FollowerModel::photo}, {"isavatar", &FollowerModel::isavatar},
        {"iscover", &FollowerModel::iscover}, {"path", &FollowerModel::path}, {"thumb_path", &FollowerModel::thumb_path},
        {"big_photo", &FollowerModel::big_photo}, {"sort", &FollowerModel::sort}};
    return keys;
}
}  // namespace

bool FollowerModel::setValueForKey(const std::string& key, const Json& value) {
    const auto& keys = followerTextKeys();
    if (auto it = keys.find(key); it != keys.end()) {
        this->*(it->second) = stringValue(value);
        return true;
    }
    if (key == "identity") identity = longLongValue(value);
    else if (key == "iscoverphoto") iscoverphoto = boolValue(value);
    else if (key == "isavatarphoto") isavatarphoto = boolValue(value);
    else return false;
    return true;
}

Json FollowerModel::dictionaryValue() const {
    Json out = Json::object();
    for (const auto& [key, member] : followerTextKeys()) out[key] = this->*member;
    out["identity"] = identity;
    out["iscoverphoto"] = iscoverphoto;
    out["isavatarphoto"] = isavatarphoto;
    return out;
}

// ---- follower row

std::shared_ptr<aboveTableViewCell> aboveTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<aboveTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

aboveTableViewCell::aboveTableViewCell(std::string reuseIdentifier)
    : SwipeableTableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    avatar = std::make_shared<UIImageView>(CGRect{10, 10, 45, 45});
    dubs = std::make_shared<UILabel>(CGRect{62, 36, 80, 18});
    fans = std::make_shared<UILabel>(CGRect{150, 36, 90, 18});
    attentionBtn = std::make_shared<UIButton>(CGRect{UIScreen::mainScreen()->bounds().size.width - 90, 18, 75, 28});
    lows = std::make_shared<UIView>();
    markView(*avatar, aboveTableViewCellIds::avatar);
    markView(*dubs, aboveTableViewCellIds::dubbingCount);
    markView(*fans, aboveTableViewCellIds::fanCount);
    markView(*attentionBtn, aboveTableViewCellIds::followButton);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{avatar, dubs, fans, attentionBtn, lows})
        contentView()->addSubview(v);
}

void aboveTableViewCell::awakeFromNib() {
    avatar->layer().cornerRadius = avatar->frame().size.width / 2;
    avatar->setClipsToBounds(true);
    avatar->userInteractionEnabled = true;
    avatar->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.avatarTap(); })));
    addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.tap(); })));
    name = std::make_shared<UILabel>(CGRect{79, 11, 50, 20});
    name->setFont(UIFont::systemFontOfSize(13));
    name->setTextColor(UIColor_Hex::colorWithHex(0x2C2C2C));
    sex = std::make_shared<UIImageView>(CGRect{131, 12, 19, 19});
    markView(*name, aboveTableViewCellIds::name);
    markView(*sex, aboveTableViewCellIds::sexMark);
    contentView()->addSubview(name);
    contentView()->addSubview(sex);
    dubs->setTextColor(UIColor_Hex::colorWithHex(0x999999));
    fans->setTextColor(UIColor_Hex::colorWithHex(0x999999));
    attentionBtn->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    attentionBtn->setTitleEdgeInsets({0, -6, 0, 0});
    attentionBtn->addTarget(self<aboveTableViewCell>(), &aboveTableViewCell::click, UIControlEventTouchUpInside);
    auto separator = std::make_shared<UIView>(CGRect{0, 64.5, UIScreen::mainScreen()->bounds().size.width, 0.5});
    separator->setBackgroundColor(UIColor_Hex::colorWithHex(0xEDEDED));
    contentView()->addSubview(separator);
}

CGRect aboveTableViewCell::getRectwithtext(const std::string& text) {
    const CGSize size = NSString_Size::textSizeWithFont(text, UIFont::systemFontOfSize(13), {158, 10000});
    return {0, 0, size.width, size.height};
}

void aboveTableViewCell::reloadData() {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, model->avatar, UIImage::imageNamed("default_avatar"),
                                                         [](auto&&...) {});
    name->setText(model->nickname);
    dubs->setText(format("配音：%@", model->shows));
    fans->setText(format("粉丝：%@", model->fans));
    sex->setImage(UIImage::imageNamed(intValue(model->sex) == 1 ? "男" : "女"));
    const int follow = intValue(model->is_follow), following = intValue(model->is_following);
    if ((follow == 1 || follow == 0) && (following == 1 || following == 0)) {
        if (following == 1) {
            attentionBtn->setBackgroundImage(UIImage::imageNamed("关注后状态"));
            attentionBtn->setTitle(follow == 1 ? "相互关注" : "已关注");
            if (follow == 1) attentionBtn->setTitleColor(UIColor::whiteColor());
        } else {
            attentionBtn->setBackgroundImage(UIImage::imageNamed("关注按钮初始"));
            attentionBtn->setTitle("+关注");
        }
    }
    attentionBtn->setHidden(QMLoginUser::userID() && *QMLoginUser::userID() == model->uid);
    const CGFloat w = getRectwithtext(model->nickname).size.width;
    if (w < 158) {
        name->setFrame({62, 11, w, 20});
        sex->setFrame({62 + w + 3, 12, 19, 19});
    } else {
        name->setFrame({62, 11, 158, 20});
        sex->setFrame({220, 12, 19, 19});
    }
}

void aboveTableViewCell::tap() {
    NSNotificationCenter::defaultCenter().post(kNoticeFansCellTaped, nullptr,
                                                Json{{"uid", model ? model->uid : ""}, {"nickname", model ? model->nickname : ""}});
}

void aboveTableViewCell::click(const std::shared_ptr<Object>&) {
    NSNotificationCenter::defaultCenter().post(
        kNoticeFollowBtnTap, nullptr,
        Json{{"buttonTitle", attentionBtn->currentTitle()},
             {"userInfo", model ? model->dictionaryValue() : Json()},
             {"indexpath", format("%ld", index)},
             {"is_follow", model ? model->is_follow : ""},
             {"is_following", model ? model->is_following : ""},
             {"sheetName", _tags != 0 ? "用户操作" : "粉丝操作"}});
}

void aboveTableViewCell::avatarTap() {
    if (avatarBlok) avatarBlok();
}

// ---- test pager

void QMPhotoViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto layout = std::make_shared<QMLineLayout>();
    layout->itemSize = {100, 400};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    markView(*collectionView, QMPhotoViewControllerIds::pages);
    collectionView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    collectionView->registerClass<QMPhotoCell>("photo");
    collectionView->setDataSourceAndDelegate(self<QMPhotoViewController>());
    view()->addSubview(collectionView);
}

void QMPhotoViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    MobClick::beginLogPageView(className());
}

void QMPhotoViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    MobClick::endLogPageView(className());
    StatusHUD::dismiss();
}

NSInteger QMPhotoViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) { return 20; }

std::shared_ptr<UICollectionViewCell> QMPhotoViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                               const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMPhotoCell>(cv.dequeueReusableCellWithReuseIdentifier("photo", ip));
    cell->setImageName(format("%zd", ip.item() + 1));
    cell->setBackgroundColor(UIColor::orangeColor());
    return cell;
}
