#include "src/profile/edit/NewUserInfoEditViewController.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMOtherPersonHomeService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/profile/edit/ChangeSignViewController.h"
#include "src/profile/edit/ChangeUsernameViewController.h"
#include "src/profile/edit/GenderSelectViewController.h"
#include "src/profile/places/QMChooseIdenViewController.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/api/QMProvincesAndCities.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"

#include <sstream>

using namespace UIImageView_QMDefaultPlaceholder;

namespace {
constexpr const char* kStationNotice = "kNewUserInfoupdateUserStationInfo";
constexpr const char* kSchoolNotice = "kNewUserInfoupdateUserSchoolInfo";
constexpr const char* kAreaNotice = "kNewUserInfoupdateUserAreaInfo";
constexpr const char* kSaved = "修改成功";
constexpr const char* kUploadFailedRetry = "上传失败,请尝试重新上传!";
constexpr long kEditSessionEnded = 403;   // the account is no longer valid: never a saved value
constexpr CGFloat kEditAvatarSide = 60;

UIColor greyText() { return UIColor::colorWithWhite(0.5, 1); }

std::string numberText(const Json& value) { return value.is_string() ? value.get<std::string>() : stringValue(value); }
}  // namespace

NewUserInfoEditViewController::NewUserInfoEditViewController() = default;

NewUserInfoEditViewController::~NewUserInfoEditViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

bool NewUserInfoEditViewController::isOfficeWorker() const { return QMLoginUser::userStationInfoIdentity() == kOfficeWorker; }

std::string NewUserInfoEditViewController::getStationValue() {
    switch (QMLoginUser::userStationInfoIdentity()) {
        case 0: return "请选择";
        case 1: return "学生";
        case 2: return "家长";
        case 3: return "老师";
        case 4: return "上班族";
        default: return "";
    }
}

std::string NewUserInfoEditViewController::getSchoolTypeValue() {
    switch (QMLoginUser::userSchoolInfoIdentity()) {
        case 0: return "其他";
        case 1: return "小学";
        case 2: return "中学";
        case 3: return "大学";
        default: return "";
    }
}

void NewUserInfoEditViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("我的资料");
    view()->setBackgroundColor(UIColor::colorWithWhite(248 / 255.0, 1));
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMProfileEditIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->setBackgroundColor(UIColor::colorWithWhite(245 / 255.0, 1));
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{}));
    tableView->setDataSourceAndDelegate(self<NewUserInfoEditViewController>());
    view()->addSubview(tableView);

    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    avatarView = std::make_shared<UIImageView>(CGRect{width - 80, 18, kEditAvatarSide, kEditAvatarSide});
    avatarView->layer().cornerRadius = kEditAvatarSide / 2;
    avatarView->setClipsToBounds(true);
    qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarView, QMLoginUser::avatar().value_or(""), CGSize{kEditAvatarSide, kEditAvatarSide});
    tableView->addSubview(avatarView);

    getLocationProvinces(QMLoginUser::area());

    auto& center = NSNotificationCenter::defaultCenter();
    auto me = self<NewUserInfoEditViewController>();
    center.addObserver(me, kStationNotice, [this](const NSNotification& n) { updateUserStationInfo(n); });
    center.addObserver(me, kSchoolNotice, [this](const NSNotification& n) { updateUserSchoolInfo(n); });
    center.addObserver(me, kAreaNotice, [this](const NSNotification& n) { updateUserAreaInfo(n); });
}

void NewUserInfoEditViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    setClearNavigationBar(false);
    tableView->reloadData();
}

void NewUserInfoEditViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    tableView->setFrame(view()->bounds());
    const auto nickname = QMLoginUser::nickname();
    if (auto listener = delegate.lock(); listener && nickname) listener->userInfoEditVCUserName(this, *nickname);
}

void NewUserInfoEditViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    removePickView();
}

void NewUserInfoEditViewController::removePickView() {
    if (pickView) pickView->remove();
    pickView.reset();
}

// --- rows ---

NSInteger NewUserInfoEditViewController::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger NewUserInfoEditViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return 2;
    if (section == 1) return 5;
    return QMLoginUser::userStationInfoIdentity() == 0 ? 1 : 3;
}

std::optional<CGFloat> NewUserInfoEditViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 && indexPath.row == 0 ? 75 : 49;
}
std::optional<CGFloat> NewUserInfoEditViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 8;
}
std::optional<CGFloat> NewUserInfoEditViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 8; }
std::shared_ptr<UIView> NewUserInfoEditViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger) {
    return std::make_shared<UIView>(CGRect{});
}
std::shared_ptr<UIView> NewUserInfoEditViewController::tableViewViewForFooterInSection(UITableView&, NSInteger) {
    return std::make_shared<UIView>(CGRect{});
}

std::shared_ptr<UITableViewCell> NewUserInfoEditViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat height = indexPath.section == 0 && indexPath.row == 0 ? 75 : 49;
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->setBackgroundColor(UIColor::whiteColor());
    auto title = std::make_shared<UILabel>(CGRect{15, 0, 120, height});
    title->setFont(UIFont::boldSystemFontOfSize(15));
    title->setTextColor(greyText());
    auto value = std::make_shared<UILabel>(CGRect{width - 170, 0, 140, height});
    value->setFont(UIFont::boldSystemFontOfSize(12));
    value->setTextColor(greyText());
    value->setTextAlignment(NSTextAlignment::Right);
    cell->accessoryType = UITableViewCellAccessoryType::DisclosureIndicator;
    schoolName = QMLoginUser::schoolName().value_or("");
    const bool worker = isOfficeWorker();
    std::string titleText, valueText;
    switch (indexPath.section * 10 + indexPath.row) {
        case 0: titleText = "更换头像"; cell->accessoryType = UITableViewCellAccessoryType::None; break;
        case 1: titleText = "更换背景"; break;
        case 10: titleText = "昵称"; valueText = QMLoginUser::nickname().value_or(""); break;
        case 11:
            titleText = "ID";
            valueText = QMLoginUser::peiyinNumber().value_or("");
            cell->accessoryType = UITableViewCellAccessoryType::None;
            cell->selectionStyle = UITableViewCellSelectionStyle::None;
            break;
        case 12: {
            const long sex = QMLoginUser::sex();
            sexText = sex == 1 ? "男" : sex == 2 ? "女" : "";
            titleText = "性别";
            valueText = sexText;
            break;
        }
        case 13: {
            titleText = "生日";
            valueText = QMLoginUser::birthday().value_or("");
            if (valueText == "0000-00-00") valueText.clear();
            break;
        }
        case 14:
            titleText = "签名";
            valueText = QMLoginUser::signature().value_or("");
            value->setNumberOfLines(0);
            break;
        case 20: titleText = "身份"; valueText = getStationValue(); break;
        case 21:
            titleText = worker ? "毕业院校" : "学习阶段";
            valueText = worker ? schoolName : getSchoolTypeValue();
            if (valueText.empty()) valueText = "其他";
            break;
        case 22:
            titleText = worker ? "地区" : "学校";
            valueText = worker ? areaName : schoolName;
            if (valueText.empty()) valueText = "其他";
            break;
        default: break;
    }
    title->setText(titleText);
    value->setText(valueText);
    cell->contentView()->addSubview(title);
    cell->contentView()->addSubview(value);
    return cell;
}

void NewUserInfoEditViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    removePickView();
    auto nav = navigationController();
    auto push = [&nav](const std::shared_ptr<UIViewController>& screen) {
        if (nav) nav->pushViewController(screen, true);
    };
    const bool worker = isOfficeWorker();
    switch (indexPath.section * 10 + indexPath.row) {
        case 0:
            MobClick::event("me_edit_potrait");
            isSetAvatar = true;
            avatarTaped();
            break;
        case 1:
            MobClick::event("me_edit_background");
            isSetAvatar = false;
            avatarTaped();
            break;
        case 10:
            MobClick::event("me_edit_name");
            push(std::make_shared<ChangeUsernameViewController>());
            break;
        case 12: {
            auto gender = std::make_shared<GenderSelectViewController>();
            if (sexText == "男" || sexText == "女") gender->valueString = sexText;
            push(gender);
            break;
        }
        case 13: openBirthdaySheet(); break;
        case 14: {
            auto sign = std::make_shared<ChangeSignViewController>();
            sign->setTitle("签名");
            push(sign);
            break;
        }
        case 20: {
            auto chooser = std::make_shared<QMChooseIdenViewController>();
            chooser->setTitle("选择身份");
            chooser->chooseType = 0;
            chooser->fromUserInfo = QMLoginUser::userStationInfoIdentity() != 0;
            push(chooser);
            break;
        }
        case 21:
            if (worker) {
                auto school = std::make_shared<QMChooseSchoolController>();
                school->userIdentifier = kOfficeWorker;
                push(school);
            } else {
                auto chooser = std::make_shared<QMChooseIdenViewController>();
                chooser->setTitle("学习阶段");
                chooser->fromUserInfo = true;
                chooser->chooseType = 1;
                push(chooser);
            }
            break;
        case 22:
            if (worker) {
                auto cities = std::make_shared<QMSwitchLocationViewController>();
                cities->setTargetAction(self<NewUserInfoEditViewController>(), &NewUserInfoEditViewController::returnCity);
                push(cities);
            } else {
                push(std::make_shared<QMChooseSchoolController>());
            }
            break;
        default: break;   // "ID" does nothing
    }
}

// --- birthday ---

void NewUserInfoEditViewController::openBirthdaySheet() {
    const std::string stored = QMLoginUser::birthday().value_or("");
    std::optional<Date> date = NSDateFormatter::parse(stored, "yyyy-MM-dd");
    // "0000-00-00" and other texts that are no calendar date start the picker at its own date.
    if (date && NSDateFormatter::format(*date, "yyyy-MM-dd") != stored) date.reset();
    pickView = PickView::initDatePickWithDate(date, UIDatePickerMode::Date, false);
    pickView->setPickViewColer(UIColor::colorWithWhite(0xef / 255.0, 1));
    pickView->delegate = self<NewUserInfoEditViewController>();
    pickView->tag = kBirthdaySheetTag;
    pickView->show();
}

void NewUserInfoEditViewController::toobarDonBtnHaveClick(PickView& sheet, const std::string& resultString) {
    birthdayText = resultString;
    if (sheet.tag == kBirthdaySheetTag) upDateDateInfo(resultString);
}

void NewUserInfoEditViewController::editMember(
    const QMProfileEndpoints::EditMemberParams& parameters, std::function<void(NewUserInfoEditViewController&, long, const std::string&)> replied,
    std::function<void(NewUserInfoEditViewController&)> failed) {
    QMProfileEndpoints::editMember.send(
        parameters,
        guarded(this, [replied](NewUserInfoEditViewController& screen, const QMReply<QMRawData>& reply) {
            replied(screen, reply.status, reply.msg.value_or(""));
        }),
        guarded(this, [failed](NewUserInfoEditViewController& screen, const QMNetReply&) { failed(screen); }));
}

void NewUserInfoEditViewController::upDateDateInfo(const std::string& birthday) {
    StatusHUD::showWithStatus("稍等...");
    editMember(
        QMProfileEndpoints::EditMemberParams{.birthday = birthday},
        [birthday](NewUserInfoEditViewController& screen, long status, const std::string& msg) {
            if (status == kEditSessionEnded) {
                StatusHUD::dismiss();
                return;
            }
            if (status == 0) {
                StatusHUD::showErrorWithStatus(msg);
                return;
            }
            StatusHUD::showSuccessWithStatus("");
            QMLoginUser::setBirthday(birthday);
            screen.tableView->reloadData();
        },
        [](NewUserInfoEditViewController&) { StatusHUD::showErrorWithStatus(""); });
}

// --- identity, stage, school ---

void NewUserInfoEditViewController::updateUserStationInfo(const NSNotification& notification) {
    const Json& info = notification.userInfo();
    const Json& station = jsonAt(info, "userStation");
    // Stored before the reply: the next steps of the road read the new identity.
    QMLoginUser::setUserStationInfoUserIdentity(integerValue(station));
    QMLoginUser::setSchoolName(nullptr);
    QMLoginUser::setUserSchoolInfoUserIdentity(0);
    QMLoginUser::setSchool(nullptr);
    QMLoginUser::setArea(nullptr);
    schoolName.clear();
    areaName.clear();
    editMember(
        QMProfileEndpoints::EditMemberParams{.station = integerValue(station), .stage = 0, .school = "", .area = ""},
        [](NewUserInfoEditViewController& screen, long status, const std::string& msg) {
            if (status == kEditSessionEnded) return;
            if (status == 0) {
                screen.showHUDHintWithText(msg);
                return;
            }
            screen.showHUDHintWithText(kSaved);
            screen.tableView->reloadData();
        },
        [](NewUserInfoEditViewController& screen) { screen.showHUDError(); });
}

void NewUserInfoEditViewController::updateUserSchoolInfo(const NSNotification& notification) {
    const Json info = notification.userInfo();
    const Json& stage = jsonAt(info, "schoolIdentifier");
    const Json& identifier = jsonAt(info, "identifier");
    const std::string name = stringValue(jsonAt(info, "schoolName"));
    QMProfileEndpoints::EditMemberParams parameters{.stage = integerValue(stage)};
    // A school without id (one the user added by name) is sent by its name.
    parameters.school = intValue(identifier) >= 1 ? stringValue(identifier) : name;
    if (!isOfficeWorker()) parameters.area = QMLoginUser::area().value_or("");
    editMember(
        parameters,
        [info, name](NewUserInfoEditViewController& screen, long status, const std::string& msg) {
            if (status == kEditSessionEnded) return;
            if (status == 0) {
                screen.showHUDHintWithText(msg);
                return;
            }
            QMLoginUser::setUserSchoolInfoUserIdentity(integerValue(jsonAt(info, "schoolIdentifier")));
            QMLoginUser::setSchoolName(name);
            QMLoginUser::setSchool(numberText(jsonAt(info, "identifier")));
            screen.showHUDHintWithText(kSaved);
            screen.tableView->reloadData();
        },
        [](NewUserInfoEditViewController& screen) { screen.showHUDError(); });
}

// --- area ---

void NewUserInfoEditViewController::getLocationProvinces(const std::optional<std::string>& areaId) {
    if (!areaId) return;
    switch (intValue(*areaId)) {
        case 1100: areaName = "北京市"; break;
        case 1200: areaName = "天津市"; break;
        case 3100: areaName = "上海市"; break;
        case 5000: areaName = "重庆市"; break;
        default: break;
    }
    if (auto city = QMProvincesAndCities::cityWithId(*areaId)) areaName = city->displayName();
}

void NewUserInfoEditViewController::returnCity(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    areaName = city->areaName + "市";   // the nationwide entry too
    getLocationProvinces(city->locationId);
    upDateUserInfo(city->locationId);
}

void NewUserInfoEditViewController::updateUserAreaInfo(const NSNotification& notification) {
    const Json& info = notification.userInfo();
    const std::string id = numberText(jsonAt(info, "locationId"));
    const std::string name = stringValue(jsonAt(info, "arername"));
    areaName = name + "市";
    getLocationProvinces(id);
    upDateUserInfo(id);
}

void NewUserInfoEditViewController::upDateUserInfo(const std::string& areaId) {
    startProgressHUD();
    editMember(
        QMProfileEndpoints::EditMemberParams{.area = areaId},
        [areaId](NewUserInfoEditViewController& screen, long status, const std::string& msg) {
            screen.stopProgressHUD();
            if (status == kEditSessionEnded) return;
            if (status == 0) {
                screen.showHUDHintWithText(msg);
                return;
            }
            screen.showHUDHintWithText(kSaved);
            QMLoginUser::setArea(areaId);
            screen.tableView->reloadData();
            screen.popBackHere();
        },
        [](NewUserInfoEditViewController& screen) {
            screen.stopProgressHUD();
            screen.showHUDError();
        });
}

void NewUserInfoEditViewController::popBackHere() {
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (std::dynamic_pointer_cast<NewUserInfoEditViewController>(*it)) {
            if (*it != stack.back()) nav->popToViewController(*it, true);
            return;
        }
    }
}

// --- pictures: source, picker, cropper ---

void NewUserInfoEditViewController::avatarTaped() {
    sourceSheet = std::make_shared<UIActionSheet>(
        "", self<NewUserInfoEditViewController>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{QMLocalization::stringForKey("person_choosePhoto"), QMLocalization::stringForKey("person_takePhoto")});
    sourceSheet->setTintColor(QMStyleSheet::currentStyleSheet()->color_1);
    sourceSheet->showInView(view());
}

void NewUserInfoEditViewController::actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex) return;
    if (buttonIndex == 0) LocalPhoto();
    else if (buttonIndex == 1) takePhoto();
}

void NewUserInfoEditViewController::LocalPhoto() { presentPicker(UIImagePickerControllerSourceTypePhotoLibrary); }

void NewUserInfoEditViewController::takePhoto() {
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
    presentPicker(UIImagePickerControllerSourceTypeCamera);
}

void NewUserInfoEditViewController::presentPicker(UIImagePickerControllerSourceType type) {
    auto picker = UIImagePickerController::create();
    picker->setSourceType(type);
    picker->allowsEditing = false;
    picker->setDelegate(self<NewUserInfoEditViewController>());
    presentViewController(picker, true);
}

bool NewUserInfoEditViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    return true;
}

void NewUserInfoEditViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                                      const UIImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true);
    if (!info.originalImage) return;
    std::shared_ptr<ImageCropViewController> cropper;
    if (isSetAvatar) {
        cropper = std::make_shared<ImageCropViewController>(info.originalImage, ImageCropMode::Circle);
    } else {
        cropper = std::make_shared<ImageCropViewController>(info.originalImage, ImageCropMode::Custom);
        cropper->dataSource = self<NewUserInfoEditViewController>();
        imageCropVC = cropper;
    }
    cropper->delegate = self<NewUserInfoEditViewController>();
    if (auto nav = navigationController()) nav->pushViewController(cropper, true);
}

CGRect NewUserInfoEditViewController::coverMaskRect(CGRect bounds) {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat height = std::max(width * 200 / 750, CGFloat(200));
    return {(bounds.size.width - width) / 2, (bounds.size.height - height) / 2, width, height};
}

CGRect NewUserInfoEditViewController::imageCropViewControllerCustomMaskRect(ImageCropViewController& controller) {
    return coverMaskRect(controller.view()->bounds());
}

void NewUserInfoEditViewController::imageCropViewControllerDidCancelCrop(ImageCropViewController&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NewUserInfoEditViewController::imageCropViewControllerDidCropImage(ImageCropViewController&,
                                                                        const std::shared_ptr<UIImage>& croppedImage, CGRect) {
    if (croppedImage) {
        const std::string version =
            stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
        if (usesCloudStoreRoad(version)) {
            uploadToCloudStore(croppedImage, isSetAvatar);
        } else if (isSetAvatar) {
            // The direct road takes avatars only; a cover is dropped.
            auto square = scaleToSize(croppedImage, {200, 200});
            auto jpeg = square ? UIImageJPEGRepresentation(square, 1.0) : std::nullopt;
            if (!jpeg) {
                std::make_shared<UIAlertView>("提示", "图片格式错误！", nullptr, std::string("确定"))->show();
            } else {
                uploadImage(*jpeg);
            }
        }
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- pictures: uploading and recording ---

bool NewUserInfoEditViewController::usesCloudStoreRoad(const std::string& shortVersion) {
    // Compared part by part as numbers, so that 4.10 comes after 4.4.
    std::istringstream parts(shortVersion);
    std::string part;
    const long floor[] = {4, 4};
    for (long wanted : floor) {
        long have = 0;
        if (std::getline(parts, part, '.')) have = std::strtol(part.c_str(), nullptr, 10);
        if (have != wanted) return have > wanted;
    }
    return true;
}

std::shared_ptr<UIImage> NewUserInfoEditViewController::scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    return QMImageUploadUtils::scaleToSize(image, size);
}

std::string NewUserInfoEditViewController::typeForImageData(const Bytes& data) {
    if (data.empty()) return "jpeg";
    switch (static_cast<unsigned char>(data[0])) {
        case 0x47: return "gif";
        case 0x49:
        case 0x4D: return "tiff";
        case 0x89: return "png";
        default: return "jpeg";
    }
}

void NewUserInfoEditViewController::uploadToCloudStore(const std::shared_ptr<UIImage>& cropped, bool avatar) {
    auto uploader = std::make_shared<QMImageUploadUtils>("");
    auto small = QMImageUploadUtils::compressedImage(cropped, avatar ? kAvatarMaxSide : kCoverMaxSide);
    const auto jpeg = UIImageJPEGRepresentation(small, 0.3);
    if (!jpeg) {
        showHUDHintWithText(kUploadFailedRetry);
        return;
    }
    uploader->setToUploadImage(UIImage::imageWithData(*jpeg));
    uploader->setUploadFileName("avatar_" + QMImageUploadUtils::dateString() + "." + typeForImageData(*jpeg));
    startProgressHUDWithText("正上传服务器,请稍候...");
    uploader->uploadImageToQiNiuWithInstallData(
        nullptr, nullptr,
        guarded(this, [uploader, avatar](NewUserInfoEditViewController& screen, const std::string& key, const Json&) {
            if (avatar) screen.uploadImageNewWithImageKey(key);
            else screen.uploadCoverImageNewWithImageKey(key);
        }),
        guarded(this, [uploader](NewUserInfoEditViewController& screen, const std::string&, const Json&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(kUploadFailedRetry);
        }));
}

void NewUserInfoEditViewController::avatarRecorded(const std::string& avatarUrl) {
    QMLoginUser::setAvatar(avatarUrl);
    const std::string stored = QMLoginUser::avatar().value_or("");
    qm_setImageWithURL(avatarView, stored, nullptr, nullptr);
    if (auto listener = delegate.lock()) listener->userInfoEditVCBackAvatarImageUrl(this, stored);
}

void NewUserInfoEditViewController::uploadImageNewWithImageKey(const std::string& key) {
    QMPeopleEndpoints::changeAvatar.send(
        QMPeopleEndpoints::ImageKeyParams{key},
        guarded(this, [](NewUserInfoEditViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText("上传失败!");
                return;
            }
            screen.showHUDHintWithText("上传成功!");
            const Json& payload = reply.json();
            if (payload.is_object()) screen.avatarRecorded(stringValue(jsonAt(payload, "avatar")));
        }),
        guarded(this, [](NewUserInfoEditViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(kUploadFailedRetry);
        }));
}

void NewUserInfoEditViewController::uploadCoverImageNewWithImageKey(const std::string& key) {
    QMPeopleEndpoints::changeCover.send(
        QMPeopleEndpoints::ImageKeyParams{key},
        guarded(this, [](NewUserInfoEditViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText("上传失败!");
                return;
            }
            screen.showHUDHintWithText("上传成功!");
            const std::string cover = stringValue(jsonAt(reply.json(), "cover"));
            QMLoginUser::setCover(cover);
            if (auto listener = screen.delegate.lock()) listener->userInfoEditVCBackCoverImageUrl(&screen, cover);
        }),
        guarded(this, [](NewUserInfoEditViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(kUploadFailedRetry);
        }));
}

void NewUserInfoEditViewController::uploadImage(const Bytes& jpeg) {
    startProgressHUDWithText("正上传服务器，请稍候...");
    const std::string folder = Sandbox::documentsPath() + "/ImageFile";
    auto files = NSFileManager::defaultManager();
    files->createDirectoryAtPath(folder, true);
    const std::string path = folder + "/image.jpg";
    files->removeItemAtPath(path);
    files->createFileAtPath(path, jpeg);
    QMOtherPersonHomeService::addAvatarWithAvatarData(
        jpeg, path,
        guarded(this, [](NewUserInfoEditViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            const Json& payload = reply.json();
            if (reply.ok() && !payload.is_null()) {
                screen.showHUDHintWithText("上传成功!");
                screen.avatarRecorded(stringValue(jsonAt(payload, "avatar")));
                return;
            }
            screen.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : kUploadFailedRetry);
        }),
        guarded(this, [](NewUserInfoEditViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(kUploadFailedRetry);
        }));
}
