#include "src/activities/talent/QMTalentInfoScreens.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Utf16.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/kit/ProgressHUD.h"
#include <algorithm>
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/net/QMUploadFile.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/style/QMLocalization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/api/QMPersonAuthData.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/net/QMLoginUser.h"

#include <sstream>

namespace {

std::vector<std::string> splitPhotos(const std::string& photos) {
    std::vector<std::string> out;
    std::stringstream parts(photos);
    std::string part;
    while (std::getline(parts, part, ',')) out.push_back(part);
    return out;
}

}  // namespace

void pushTalentAbout(QMCommonViewController& screen) {
    MobClick::event("me_talent_icon_verify_help");
    if (auto nav = screen.navigationController()) nav->pushViewController(std::make_shared<QMTalentAboutViewController>(), true);
}

void addTalentHelpButton(QMCommonViewController& screen, std::function<void()> action) {
    auto help = UIButton::buttonWithType(UIButtonType::Custom);
    help->setFrame(CGRect{0, 0, 50, 45});
    help->setImage(UIImage::imageNamed("authentication_icon_question"));
    if (!action) {
        action = guarded(&screen, [](QMCommonViewController& shown) {
            pushTalentAbout(shown);
        });
    }
    help->addTargetAction(TargetAction::block(std::move(action)), UIControlEventTouchUpInside);
    screen.navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(help)});
}

// --- the storyboard ---

namespace QMPersonAuthData {

std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(const std::string& identifier) {
    if (identifier == "QMCommitMyAuthDataViewController") return std::make_shared<QMCommitMyAuthDataViewController>();
    if (identifier == "QMCheckTalentInfoViewController") return std::make_shared<QMCheckTalentInfoViewController>();
    return nullptr;
}

void setInfoModel(const std::shared_ptr<UIViewController>& review, const std::shared_ptr<QMTalentInfoModel>& model) {
    if (auto details = std::dynamic_pointer_cast<QMCheckTalentInfoViewController>(review)) details->infoModel = model;
}

}  // namespace QMPersonAuthData

// --- the fixed tables ---

void QMTalentStaticTableViewController::setUpStaticTable() {
    auto table = tableView();
    table->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_9);
    table->separatorStyle = UITableViewCellSeparatorStyle::None;
    table->allowsSelection = false;
}

std::shared_ptr<UITableViewCell> QMTalentStaticTableViewController::addRow(CGFloat height, CGFloat gap, bool white) {
    auto cell = std::make_shared<UITableViewCell>();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(white ? UIColor::whiteColor() : UIColor::clearColor());
    if (gap > 0) {
        auto line = std::make_shared<UIView>(CGRect{0, height, view()->bounds().size.width, gap});
        line->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_9);
        line->autoresizingMask = UIViewAutoresizingFlexibleWidth;
        cell->contentView()->addSubview(line);
    }
    rows_.push_back(Row{cell, height + gap});
    return cell;
}

NSInteger QMTalentStaticTableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(rows_.size());
}

std::shared_ptr<UITableViewCell> QMTalentStaticTableViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return rows_.at(static_cast<std::size_t>(indexPath.row)).cell;
}

std::optional<CGFloat> QMTalentStaticTableViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return rows_.at(static_cast<std::size_t>(indexPath.row)).height;
}

// --- the review table ---

void QMTalentInfoTableViewController::viewDidLoad() {
    QMTalentStaticTableViewController::viewDidLoad();
    setUpStaticTable();
    const auto css = QMStyleSheet::currentStyleSheet();
    const double width = view()->bounds().size.width;
    // Five rows: what was submitted, the name, the photos, the phone, the review note.
    const char* fixed[] = {"1，资料完成度已达到100%", "", "3，证件照：", "", "5，审核结果将通过消息通知您"};
    for (int i = 0; i < 5; ++i) {
        const auto row = addRow(i == 2 ? 139 : 49)->contentView();
        auto label = std::make_shared<UILabel>(CGRect{15, 0, width - 30, 49});
        label->setFont(css->fontOfH3);
        label->setTextColor(css->color_3);
        label->setText(fixed[i]);
        row->addSubview(label);
        if (i == 1) realName = label;
        if (i == 3) phoneNumber = label;
        if (i == 2) {
            for (int slot = 0; slot < 3; ++slot) {
                auto photo = std::make_shared<UIImageView>(CGRect{15 + slot * 95.0, 45, 85, 85});
                photo->tag = slot + 1;
                photo->setImage(UIImage::imageNamed("authentication_img_upload"));
                photo->setBackgroundColor(css->color_8);
                photo->contentMode = UIViewContentMode::ScaleAspectFill;
                photo->setClipsToBounds(true);
                photo->userInteractionEnabled = true;
                const long tag = slot + 1;
                photo->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
                    TargetAction::block([weak = std::weak_ptr<QMTalentInfoTableViewController>(self<QMTalentInfoTableViewController>()), tag] {
                        if (auto table = weak.lock()) table->showPhotos(tag);
                    })));
                row->addSubview(photo);
                (slot == 0 ? userImageView1 : slot == 1 ? userImageView2 : userImageView3) = photo;
            }
        }
    }
}

void QMTalentInfoTableViewController::showPhotos(long tag) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& address : imageArray) {
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = address;
        photos.push_back(photo);
    }
    auto viewer = std::make_shared<QMPhotosViewerViewController>(photos, static_cast<unsigned long>(std::max(0L, tag - 1)));
    auto nav = navigationController();
    if (!nav) {
        if (auto parent = parentViewController()) nav = parent->navigationController();
    }
    if (nav) nav->pushViewController(viewer, true);
}

// --- review details ---

void QMCheckTalentInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("我要认证");
    childTableViewController = std::make_shared<QMTalentInfoTableViewController>();
    addChildViewController(childTableViewController);
    childTableViewController->view()->setFrame(view()->bounds());
    view()->insertSubview(childTableViewController->view(), 0);
    childTableViewController->didMoveToParentViewController(self<QMCheckTalentInfoViewController>());
    fetch();
    addTalentHelpButton(*this);
}

void QMCheckTalentInfoViewController::fetch() {
    QMPersonalAuthSever::getTalentAuthInfo(
        QMActivityEndpoints::TalentUserParams::current(),
        guarded(this, [](auto& screen, const QMReply<QMTalentInfoModel>& reply) {
            screen.infoModel = reply.model;
            screen.updateTalenInfo(reply.model);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.showHUDHintWithText("获取失败");
        }));
}

void QMCheckTalentInfoViewController::updateTalenInfo(const std::shared_ptr<QMTalentInfoModel>& model) {
    auto table = childTableViewController;
    if (!table) return;
    const auto photos = model ? splitPhotos(model->photos) : std::vector<std::string>{};
    if (auto label = table->realName.lock()) label->setText(format("2，真实姓名：%@", model ? model->realName : std::string()));
    if (auto label = table->phoneNumber.lock()) label->setText(format("4，联系电话：%@", model ? model->moblie : std::string()));
    table->imageArray = photos;
    const std::weak_ptr<UIImageView> views[] = {table->userImageView1, table->userImageView2, table->userImageView3};
    for (std::size_t i = 0; i < photos.size() && i < 3; ++i) {
        if (auto view = views[i].lock()) UIImageView_WebCache::setImageWithURL(view, photos[i], UIImage::imageNamed("default_avatar"));
    }
}

// --- help page ---

void QMTalentAboutViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("配音达人");
    const auto bounds = view()->bounds();
    webView = std::make_shared<UIWebView>(CGRect{0, 0, bounds.size.width, bounds.size.height - 40});
    webView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // 40 points short of the view as it ends up
    webView->setBackgroundColor(UIColor::whiteColor());
    view()->insertSubview(webView, 0);
    QMRequest::send(QMNetEndpoints::basicHtml5.raw(), Json::object(),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            screen.loadUrl = stringValue(jsonAt(reply.json(), "talent_help_url"));
            screen.webView->loadRequest(NSURLRequest::requestWithURL(screen.loadUrl));
        }),
        nullptr);
}

// --- talent card ---

QMTalentFeedViewController::QMTalentFeedViewController(std::string avatar, std::string name, std::string id, std::string title)
    : avatarUrl(std::move(avatar)), nickname(std::move(name)), tvmID(std::move(id)), talentTitle(std::move(title)) {}

void QMTalentFeedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const auto css = QMStyleSheet::currentStyleSheet();
    const auto bounds = view()->bounds();
    view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    contentView = std::make_shared<UIView>(CGRect{30, (bounds.size.height - 360) / 2, bounds.size.width - 60, 360});
    contentView->setBackgroundColor(UIColor::whiteColor());
    contentView->layer().cornerRadius = 8;
    view()->addSubview(contentView);
    const double w = contentView->bounds().size.width;
    avatarImageView = std::make_shared<UIImageView>(CGRect{(w - 80) / 2, 40, 80, 80});
    avatarImageView->layer().cornerRadius = 40;
    avatarImageView->setClipsToBounds(true);
    contentView->addSubview(avatarImageView);
    vipImageView = std::make_shared<UIImageView>(CGRect{(w - 80) / 2 + 58, 98, 22, 22});
    vipImageView->setImage(UIImage::imageNamed("popup_img_master_success"));
    contentView->addSubview(vipImageView);
    auto label = [&](double y, const UIFontPtr& font, const UIColor& color) {
        auto l = std::make_shared<UILabel>(CGRect{10, y, w - 20, 24});
        l->setTextAlignment(NSTextAlignment::Center);
        l->setFont(font);
        l->setTextColor(color);
        contentView->addSubview(l);
        return l;
    };
    nameLabel = label(140, css->fontOfBoldH1, css->color_3);
    tvmIDLabel = label(172, css->fontOfH3, css->color_5);
    titleLabel = label(220, css->fontOfH1, css->color_1);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, avatarUrl,
                                                                                     avatarImageView->frame().size);
    nameLabel->setText(nickname);
    tvmIDLabel->setText(format("ID：%@", tvmID));
    titleLabel->setText(talentTitle);
    auto self = this->self<QMTalentFeedViewController>();
    std::weak_ptr<QMTalentFeedViewController> weak = self;
    contentView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::block([weak] {
        if (auto card = weak.lock()) card->dismissViewControllerAnimated(true);
    })));
    contentView->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(TargetAction::withSender(
        self, [weak](const std::shared_ptr<Object>& sender) {
            auto press = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
            if (press && press->state() != UIGestureRecognizerState::Began) return;
            if (auto card = weak.lock()) card->longPressAction();
        })));
}

void QMTalentFeedViewController::longPressAction() {
    if (actionSheetHasShown) return;
    actionSheetHasShown = true;
    actionSheet = std::make_shared<UIActionSheet>("", self<QMTalentFeedViewController>(), std::string("取消"), std::string("保存到相册"));
    actionSheet->showInView(view());
}

void QMTalentFeedViewController::actionSheetClickedButtonAtIndex(UIActionSheet&, NSInteger buttonIndex) {
    actionSheetHasShown = false;
    if (buttonIndex != 0) return;
    auto image = UIView_Snapshot::snapshotImage(contentView);
    // The hint follows the album's answer: a refused write is not reported as saved.
    std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(
        image, guarded(this, [](auto& card, const std::string&, const std::optional<NSError>& error) {
            card.showHUDHintWithText(QMLocalization::stringForKey(error ? "common_saveImageFailure" : "common_saveImageSuccess"));
        }));
}

// --- application form ---

namespace {

std::shared_ptr<QMDiskCacheManager> personAuthCache() {
    static auto cache = std::make_shared<QMDiskCacheManager>("personAuth");
    return cache;
}

}  // namespace

std::shared_ptr<QMAlertSheetWindow> QMAlertSheetWindow::sharedWindow() {
    static std::shared_ptr<QMAlertSheetWindow> window = std::make_shared<QMAlertSheetWindow>();
    return window;
}

QMAlertSheetWindow::QMAlertSheetWindow() : UIWindow(UIScreen::mainScreen()->bounds()) {
    windowLevel = UIWindowLevelAlert - 1;
    setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    const auto bounds = UIScreen::mainScreen()->bounds();
    backImageView = std::make_shared<UIImageView>(CGRect{0, 30, bounds.size.width, bounds.size.height * 3 / 5});
    backImageView->setImage(UIImage::imageNamed("authentication_img_upload"));
    backImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    rootVC = std::make_shared<UIViewController>();
    rootVC->view()->setFrame(bounds);
    rootVC->view()->setBackgroundColor(UIColor::clearColor());
    setRootViewController(rootVC);
}

void QMAlertSheetWindow::showWithIndex(long slot, Success success, Failure failure) {
    addSubview(backImageView);
    auto delegate = UIApplication::sharedApplication().delegate();
    auto main = delegate && delegate->window() ? delegate->window() : UIApplication::sharedApplication().keyWindow();
    if (main && main.get() != this) appKeyWindow = main;
    successBlock = std::move(success);
    uploadFailBlock = std::move(failure);
    index = slot;
    setHidden(false);
    makeKeyAndVisible();
    actionSheet = std::make_shared<UIActionSheet>("", self<QMAlertSheetWindow>(), std::string("取消"), std::nullopt,
                                                  std::vector<std::string>{QMLocalization::stringForKey("person_choosePhoto"),
                                                                           QMLocalization::stringForKey("person_takePhoto")});
    actionSheet->showInView(rootVC->view());
}

void QMAlertSheetWindow::dismiss() {
    for (const auto& sub : std::vector<std::shared_ptr<UIView>>(subviews())) {
        if (sub != rootVC->view()) sub->removeFromSuperview();
    }
    resignKeyWindow();
}

void QMAlertSheetWindow::resignKeyWindow() {
    for (const auto& sub : subviews()) {
        if (sub != rootVC->view()) return;
    }
    UIWindow::resignKeyWindow();
    if (auto app = appKeyWindow.lock()) app->makeKeyAndVisible();
    setHidden(true);
}

void QMAlertSheetWindow::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    dismiss();
    if (buttonIndex == sheet.cancelButtonIndex) return;
    if (buttonIndex == 0) LocalPhoto();
    else if (buttonIndex == 1) takePhoto();
}

void QMAlertSheetWindow::presentPicker(UIImagePickerControllerSourceType source) {
    auto app = appKeyWindow.lock();
    auto root = app ? app->rootViewController() : nullptr;
    if (!root) return;
    while (root->presentedViewController()) root = root->presentedViewController();
    auto picker = UIImagePickerController::create();
    picker->setSourceType(source);
    picker->setDelegate(self<QMAlertSheetWindow>());
    root->presentViewController(picker, true);
}

void QMAlertSheetWindow::LocalPhoto() { presentPicker(UIImagePickerControllerSourceTypePhotoLibrary); }

void QMAlertSheetWindow::takePhoto() {
    if (DeviceCamera::authorizationStatusForMediaType(AVMediaTypeVideo) != AVAuthorizationStatusAuthorized) {
        DeviceCamera::requestAccessForMediaType(AVMediaTypeVideo, [](bool) {});
        showHUDHintWithText("请到\"设置\"-\"隐私\"-\"相机\"开启权限");
        return;
    }
    if (!DeviceCamera::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) {
        Log::info("该设备无摄像头");
        return;
    }
    presentPicker(UIImagePickerControllerSourceTypeCamera);
}

void QMAlertSheetWindow::showHUDHintWithText(const std::string& text) {
    auto app = appKeyWindow.lock();
    auto root = app ? app->rootViewController() : nullptr;
    if (!root) return;
    auto hud = ProgressHUD::showHUDAddedTo(root->view(), true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText(text);
    hud->removeFromSuperViewOnHide = true;
    hud->hide(true, 2);
}

void QMAlertSheetWindow::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                            const UIImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true);
    imageUpload(info.originalImage, index, successBlock, uploadFailBlock);
}

std::string QMAlertSheetWindow::dateString() { return NSDateFormatter::format(Clock::now(), "yyyy-MM-dd"); }

std::string QMAlertSheetWindow::timetervalString() { return format("%lld", static_cast<long long>(Clock::now())); }

void QMAlertSheetWindow::imageUpload(const std::shared_ptr<UIImage>& image, long index, Success success, Failure failure) {
    const auto data = UIImageJPEGRepresentation(image, 0.4);
    const std::string date = dateString();
    const std::string seconds = timetervalString();
    const std::string fileName = format("talent_%@_%@%ld.jpg", QMLoginUser::userID().value_or(""), seconds, index);
    const std::string key = format("%@/%@", date, fileName);
    auto cache = personAuthCache();
    const auto path = cache->writeFileToCacheDirWithdata(data, fileName);
    if (!path) return;
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        *path, key, QMLoginUser::uploadPicToken().value_or(""), nullptr,
        [cache, path = *path, image, success, failure](std::shared_ptr<QNResponseInfo> info, const std::string& key, const Json& response) {
            // The cached copy goes either way: a failed upload leaves nothing behind in "personAuth".
            cache->deleteFile(path);
            if (info && info->isOK()) {
                Log::info("上传图片成功:%@", key);
                if (success) dispatch_async(dispatch_get_main_queue(), [success, key, response, image] { success(key, response, image); });
            } else {
                Log::info("上传图片失败：%@", compactJSON(response));
                if (failure) failure(key, response);
            }
        });
}

void QMCommitAuthDataTableViewController::viewDidLoad() {
    QMTalentStaticTableViewController::viewDidLoad();
    setUpStaticTable();
    const auto css = QMStyleSheet::currentStyleSheet();
    const double width = view()->bounds().size.width;
    auto row = [&](double height) { return addRow(height)->contentView(); };
    // A field reaches the row's right margin, or stops short of the button beside it; it is
    // set in the caption's font, so that its placeholder shows whole on the narrowest phone.
    auto field = [&](const std::shared_ptr<UIView>& r, const char* caption, const char* placeholder, bool besideButton) {
        auto label = std::make_shared<UILabel>(CGRect{15, 0, 90, 50});
        label->setText(caption);
        label->setFont(css->fontOfH3);
        label->setTextColor(css->color_3);
        r->addSubview(label);
        auto text = std::make_shared<UITextField>(CGRect{105, 5, width - (besideButton ? 220 : 120), 40});
        text->setFont(css->fontOfH3);
        text->textColor = css->color_3;
        text->placeholder = placeholder;
        r->addSubview(text);
        return text;
    };
    auto r0 = row(50);
    myinfoLable = std::make_shared<UILabel>(CGRect{15, 0, width - 30, 50});
    myinfoLable->setFont(css->fontOfH3);
    r0->addSubview(myinfoLable);
    nameTextField = field(row(50), "2，真实姓名", "身份证上的姓名", false);
    auto r2 = row(130);
    auto caption = std::make_shared<UILabel>(CGRect{15, 0, width - 30, 36});
    caption->setText("3，证件照（1-3张）");
    caption->setFont(css->fontOfH3);
    caption->setTextColor(css->color_3);
    r2->addSubview(caption);
    std::shared_ptr<UIImageView>* slots[] = {&userImageView1, &userImageView2, &userImageView3};
    std::shared_ptr<UIButton>* closes[] = {&closeButton1, &closeButton2, &closeButton3};
    auto self = this->self<QMCommitAuthDataTableViewController>();
    for (long i = 0; i < 3; ++i) {
        auto slot = std::make_shared<UIImageView>(CGRect{15 + i * 95.0, 38, 85, 85});
        slot->contentMode = UIViewContentMode::ScaleAspectFill;
        slot->setClipsToBounds(true);
        addDfualtImage(slot, i + 1);
        r2->addSubview(slot);
        *slots[i] = slot;
        auto close = UIButton::buttonWithType(UIButtonType::Custom);
        close->setFrame(CGRect{15 + i * 95.0 + 65, 38, 20, 20});
        close->setImage(UIImage::imageNamed("common_activity_close"));
        close->tag = i + 1;
        close->setHidden(true);
        const long tag = i + 1;
        std::weak_ptr<QMCommitAuthDataTableViewController> weak = self;
        close->addTargetAction(TargetAction::block([weak, tag] {
                                   if (auto form = weak.lock()) form->deleteImage(tag);
                               }),
                               UIControlEventTouchUpInside);
        r2->addSubview(close);
        *closes[i] = close;
    }
    auto r3 = row(50);
    phoneTextField = field(r3, "4，手机号", "常用手机号", true);
    phoneTextField->tag = 1;
    phoneTextField->delegate = std::static_pointer_cast<UITextFieldDelegate>(self);
    getMobileCode = UIButton::buttonWithType(UIButtonType::Custom);
    getMobileCode->setFrame(CGRect{width - 110, 10, 95, 30});
    getMobileCode->titleLabel()->setFont(css->fontOfH4);
    r3->addSubview(getMobileCode);
    codeTextField = field(row(50), "5，验证码", "短信验证码", false);
    auto r5 = addRow(80, 0, false)->contentView();
    commitButton = UIButton::buttonWithType(UIButtonType::Custom);
    commitButton->setFrame(CGRect{15, 20, width - 30, 44});
    commitButton->setTitle(std::string("提交审核"));
    r5->addSubview(commitButton);
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColorForXib(getMobileCode);
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColorForXib(commitButton);
    getMobileCode->setEnabled(false);
    imageDic.clear();
}

// An empty photo slot: the upload placeholder, and a tap that adds a photo to that slot.
void QMCommitAuthDataTableViewController::addDfualtImage(const std::shared_ptr<UIImageView>& slot, long tag) {
    slot->tag = tag;
    slot->setImage(UIImage::imageNamed("authentication_img_uploadimg"));
    slot->userInteractionEnabled = true;
    slot->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::block(guarded(this, [tag](QMCommitAuthDataTableViewController& form) {
        form.addPhoto(tag);
    }))));
}

void QMCommitAuthDataTableViewController::scrollViewWillBeginDecelerating(UIScrollView&) { hideKeyBorad(); }

void QMCommitAuthDataTableViewController::hideKeyBorad() {
    for (const auto& field : {nameTextField, phoneTextField, codeTextField}) field->endEditing(true);
}

bool QMCommitAuthDataTableViewController::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange, const std::string&) {
    // As the form always did: the text before the edit decides.
    if (textField.tag == 1) getMobileCode->setEnabled(Utf16::length(textField.text()) > 9);
    return true;
}

void QMCommitAuthDataTableViewController::addPhoto(long slot) {
    view()->endEditing(true);
    std::shared_ptr<UIButton> closes[] = {closeButton1, closeButton2, closeButton3};
    if (slot < 1 || slot > 3) return;
    if (!closes[slot - 1]->isHidden()) {
        std::vector<std::string> addresses;
        for (const auto& [key, upload] : imageDic) addresses.push_back(format("%@%@", QMLoginUser::imageURL().value_or(""), upload));
        reviewPhotos(addresses, slot);
        return;
    }
    QMAlertSheetWindow::sharedWindow()->showWithIndex(
        slot,
        guarded(this, [slot](QMCommitAuthDataTableViewController& form, const std::string& key, const Json&, const std::shared_ptr<UIImage>& image) {
            form.fillSlot(slot, key, image);
        }),
        [](const std::string&, const Json&) {});
}

void QMCommitAuthDataTableViewController::reviewPhotos(const std::vector<std::string>& addresses, long slot) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& address : addresses) {
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = address;
        photos.push_back(photo);
    }
    if (photos.empty()) return;
    long start = slot - 1;
    if (start >= static_cast<long>(photos.size())) start = slot - 2;
    start = std::clamp<long>(start, 0, static_cast<long>(photos.size()) - 1);
    auto viewer = std::make_shared<QMPhotosViewerViewController>(photos, static_cast<unsigned long>(start));
    auto nav = parentViewController() ? parentViewController()->navigationController() : navigationController();
    if (nav) nav->pushViewController(viewer, true);
}

void QMCommitAuthDataTableViewController::deleteImage(long slot) {
    std::shared_ptr<UIImageView> views[] = {userImageView1, userImageView2, userImageView3};
    std::shared_ptr<UIButton> closes[] = {closeButton1, closeButton2, closeButton3};
    if (slot < 1 || slot > 3) return;
    views[slot - 1]->setImage(UIImage::imageNamed("authentication_img_uploadimg"));
    closes[slot - 1]->setHidden(true);
    imageDic.erase(std::to_string(slot));
}

void QMCommitAuthDataTableViewController::fillSlot(long slot, const std::string& key, const std::shared_ptr<UIImage>& image) {
    std::shared_ptr<UIImageView> views[] = {userImageView1, userImageView2, userImageView3};
    std::shared_ptr<UIButton> closes[] = {closeButton1, closeButton2, closeButton3};
    if (slot < 1 || slot > 3) return;
    views[slot - 1]->setImage(image);
    closes[slot - 1]->setHidden(false);
    imageDic[std::to_string(slot)] = key;
}

std::vector<std::string> QMCommitAuthDataTableViewController::photoKeys() const {
    std::vector<std::string> keys;
    for (const char* slot : {"1", "2", "3"}) {
        auto found = imageDic.find(slot);
        if (found != imageDic.end()) keys.push_back(found->second);
    }
    return keys;
}

QMCommitMyAuthDataViewController::~QMCommitMyAuthDataViewController() {
    if (timer) timer->invalidate();
}

std::optional<std::string> QMCommitMyAuthDataViewController::stringTrimWhiteSpaceWithSourceString(const std::string& text) {
    // Every Unicode blank counts, the full-width space of Chinese input included.
    return NSString_Enhanced::stringToTrimWhiteSpace(text);
}

void QMCommitMyAuthDataViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    addrightButton();
    setTitle("我要认证");
    isWhole = false;
    childTableViewController = std::make_shared<QMCommitAuthDataTableViewController>();
    addChildViewController(childTableViewController);
    childTableViewController->view()->setFrame(view()->bounds());
    view()->insertSubview(childTableViewController->view(), 0);
    childTableViewController->didMoveToParentViewController(self<QMCommitMyAuthDataViewController>());
    auto self = this->self<QMCommitMyAuthDataViewController>();
    childTableViewController->getMobileCode->addTarget(self, &QMCommitMyAuthDataViewController::queryCheckNumber,
                                                       UIControlEventTouchUpInside);
    childTableViewController->getMobileCode->setTitle(std::string("获取验证码"), UIControlStateNormal);
    childTableViewController->commitButton->addTarget(self, &QMCommitMyAuthDataViewController::commitForAuth,
                                                      UIControlEventTouchUpInside);
    modefyMyinfo();
    updateInfoForIsWhole();
    dataForTime();
}

void QMCommitMyAuthDataViewController::addrightButton() {
    addTalentHelpButton(*this, guarded(this, [](QMCommitMyAuthDataViewController& screen) {
        screen.gotoAboutViewController();
    }));
}

void QMCommitMyAuthDataViewController::gotoAboutViewController() { pushTalentAbout(*this); }

// The line that asks for a complete profile opens the profile editor.
void QMCommitMyAuthDataViewController::modefyMyinfo() {
    childTableViewController->myinfoLable->userInteractionEnabled = true;
    childTableViewController->myinfoLable->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::block(guarded(this, [](QMCommitMyAuthDataViewController& screen) {
        screen.pushToNewUserInfoEditViewController();
    }))));
}

void QMCommitMyAuthDataViewController::pushToNewUserInfoEditViewController() {
    MobClick::event("me_talent_icon_verify_complete");
    auto edit = QMRouter::to<QMProfileRoutes>()->profileEditor();
    if (!edit) return;
    edit->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(edit, true);
}

void QMCommitMyAuthDataViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (childTableViewController) updateInfoForIsWhole();
}

void QMCommitMyAuthDataViewController::isWholeMyinfo() {
    const auto present = [](const std::optional<std::string>& v) { return v && !v->empty(); };
    const auto birthday = QMLoginUser::birthday();
    isWhole = present(QMLoginUser::avatar()) && present(QMLoginUser::nickname()) && present(QMLoginUser::peiyinNumber()) &&
              QMLoginUser::sex() != 0 && present(birthday) && *birthday != "0000-00-00" && present(QMLoginUser::signature()) &&
              QMLoginUser::userStationInfoIdentity() != 0;
}

void QMCommitMyAuthDataViewController::updateInfoForIsWhole() {
    isWholeMyinfo();
    const auto css = QMStyleSheet::currentStyleSheet();
    auto& label = childTableViewController->myinfoLable;
    if (isWhole) {
        label->setText("1，您的资料完成度已达到100%");
        return;
    }
    NSAttributedString text("1，您的资料完成度不到100%，", NSStringAttributes{.font = css->fontOfH3, .foregroundColor = css->color_3});
    NSStringAttributes link{.font = css->fontOfH3, .foregroundColor = css->color_1};
    link.underlineStyle = NSUnderlineStyle::Single;
    text.appendAttributedString(NSAttributedString("去完善", link));
    label->setAttributedText(text);
}

void QMCommitMyAuthDataViewController::dataForTime() {
    timer = NSTimer::scheduledTimer(1, true, guarded(this, [](auto& screen, auto&&...) { screen.updateButtonText(); }));
    timer->setFireDate(NSTimer::distantFuture());
    timeCount = 60;
}

void QMCommitMyAuthDataViewController::updateButtonText() {
    auto& button = childTableViewController->getMobileCode;
    if (timeCount > 0) {
        button->setEnabled(false);
        button->setTitle(format("(%ld)重新获取", timeCount), UIControlStateNormal);
    } else if (timeCount == 0) {
        timer->setFireDate(NSTimer::distantFuture());
        button->setEnabled(true);
        button->setTitle(std::string("获取验证码"), UIControlStateNormal);
    }
    --timeCount;
}

void QMCommitMyAuthDataViewController::queryCheckNumber() {
    auto& button = childTableViewController->getMobileCode;
    button->setEnabled(false);
    timeCount = 60;
    // At once "(60)", then a step every second.
    timer->fire();
    timer->setFireDate(Clock::now() + 1);
    const auto phone = stringTrimWhiteSpaceWithSourceString(childTableViewController->phoneTextField->text()).value_or("");
    QMRequest::send(QMNetEndpoints::mobileCode.whole(), QMParams::json(QMNetEndpoints::MobileCodeParams{phone, 1, 0}),
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            if (reply.status != 0) screen.showHUDHintWithText("短信已经发送，请注意查收");
            else screen.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            // Nothing was sent: the countdown stops and the code can be asked for again.
            screen.timer->setFireDate(NSTimer::distantFuture());
            screen.timeCount = 60;
            screen.childTableViewController->getMobileCode->setEnabled(true);
            screen.childTableViewController->getMobileCode->setTitle(std::string("获取验证码"), UIControlStateNormal);
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

void QMCommitMyAuthDataViewController::commitForAuth() {
    MobClick::event("me_talent_icon_verify_review");
    const auto& form = *childTableViewController;
    const auto phone = stringTrimWhiteSpaceWithSourceString(form.phoneTextField->text());
    const auto name = stringTrimWhiteSpaceWithSourceString(form.nameTextField->text());
    const auto code = stringTrimWhiteSpaceWithSourceString(form.codeTextField->text());
    if (!isWhole) return showHUDHintWithText("请去完善你的资料");
    QMActivityEndpoints::ApplyParams params{QMActivityEndpoints::TalentUserParams::current(), {}, {}, {}, {}};
    if (!name) return showHUDHintWithText("请填写真实姓名");
    if (Utf16::length(*name) > 10) return showHUDHintWithText("请填写合法的真实姓名");
    params.realName = *name;
    const auto keys = form.photoKeys();
    if (keys.empty()) return showHUDHintWithText("请上传证件照照片");
    std::string joined;
    for (const auto& key : keys) joined += (joined.empty() ? "" : ",") + key;
    params.photoKey = joined;
    if (!phone) return showHUDHintWithText("请填写手机号");
    params.mobile = *phone;
    if (!code) return showHUDHintWithText("请填写验证码");
    params.code = *code;
    startProgressHUD();
    QMActivityEndpoints::apply.send(params,
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.status != 0) {
                screen.showHUDHintWithText("提交成功");
                if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
            } else {
                screen.showHUDHintWithText(reply.msg.value_or(""));
            }
            screen.childTableViewController->getMobileCode->setEnabled(true);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.childTableViewController->getMobileCode->setEnabled(true);
            // The busy indicator goes first, so that it does not take the hint with it.
            screen.stopProgressHUD();
            screen.showHUDHintWithText("提交失败，请重试");
        }));
}
