#include "src/activities/talent/QMTalentInfoScreens.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/device/ALAssetsLibrary.h"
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
#include "src/activities/talent/QMPersonAuthData.h"
#include "src/activities/talent/QMPersonalAuthSever.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/net/QMAPIGenerate.h"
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

void addTalentHelpButton(QMCommonViewController& screen) {
    auto help = UIButton::buttonWithType(UIButtonType::Custom);
    help->setFrame(CGRect{0, 0, 50, 45});
    help->setImage(UIImage::imageNamed("authentication_icon_question"));
    std::weak_ptr<QMCommonViewController> weak = screen.self<QMCommonViewController>();
    help->addTargetAction(TargetAction::block([weak] {
                              auto shown = weak.lock();
                              if (!shown) return;
                              MobClick::event("me_talent_icon_verify_help");
                              if (auto nav = shown->navigationController())
                                  nav->pushViewController(std::make_shared<QMTalentAboutViewController>(), true);
                          }),
                          UIControlEventTouchUpInside);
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

// --- the review table ---

void QMTalentInfoTableViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const auto css = QMStyleSheet::currentStyleSheet();
    const double width = view()->bounds().size.width;
    view()->setBackgroundColor(css->color_9);
    // Five rows: what was submitted, the name, the photos, the phone, the review note.
    const char* fixed[] = {"1，资料完成度已达到100%", "", "3，证件照：", "", "5，审核结果将通过消息通知您"};
    double y = 0;
    for (int i = 0; i < 5; ++i) {
        const double height = i == 2 ? 140 : 50;
        auto row = std::make_shared<UIView>(CGRect{0, y, width, height - 1});
        row->setBackgroundColor(UIColor::whiteColor());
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
        view()->addSubview(row);
        rows_.push_back(row);
        y += height;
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
    Json params = Json::object();
    params["uid"] = QMLoginUser::userID().value_or("");
    params["auth_token"] = QMLoginUser::authToken().value_or("");
    QMPersonalAuthSever::getTalentAuthInfo(
        params,
        guarded(this, [](auto& screen, long, const QMNetMessage&, const QMResponseData& data) {
            auto model = data.template modelAs<QMTalentInfoModel>();
            screen.infoModel = model;
            screen.updateTalenInfo(model);
        }),
        guarded(this, [](auto& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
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
    webView->setBackgroundColor(UIColor::whiteColor());
    view()->insertSubview(webView, 0);
    QMNetWorkManager::sharedInstance()->GET(
        QMAPIGenerate::sharedInstance()->API("basic_html5").value_or(""), false, Json::object(), nullptr,
        guarded(this, [](auto& screen, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status != 1) return;
            screen.loadUrl = stringValue(jsonAt(data.jsonValue(), "talent_help_url"));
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

// --- application form (least form) ---

void QMCommitMyAuthDataViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    addTalentHelpButton(*this);
    setTitle("我要认证");
}
