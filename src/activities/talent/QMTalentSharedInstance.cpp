#include "src/activities/talent/QMTalentSharedInstance.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMPersonAuthData.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"

namespace {

std::shared_ptr<QMTalentSharedInstance>& talentInstanceSlot() {
    static std::shared_ptr<QMTalentSharedInstance> instance;
    return instance;
}

constexpr double kCardWidth = 280, kCardHeight = 403;

void pushHidingTabBar(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& screen) {
    if (!from || !screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = from->navigationController()) nav->pushViewController(screen, true);
}

}  // namespace

// --- the card ---

std::shared_ptr<QMPersonalAuthView> QMPersonalAuthView::create() {
    auto card = std::make_shared<QMPersonalAuthView>();
    auto self = card;
    card->closeButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::close), UIControlEventTouchUpInside);
    return card;
}

QMPersonalAuthView::QMPersonalAuthView() : UIView(CGRect{0, 0, kCardWidth, kCardHeight}) {
    backView = std::make_shared<UIView>(CGRect{0, 30, kCardWidth, kCardHeight - 30});
    backView->setBackgroundColor(UIColor::whiteColor());
    addSubview(backView);
    authImageView = std::make_shared<UIImageView>(CGRect{(kCardWidth - 150) / 2, 0, 150, 150});
    authImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    authImageView->setImage(UIImage::imageNamed("popup_img_master_success"));
    addSubview(authImageView);
    titleLabel = std::make_shared<UILabel>(CGRect{15, 165, kCardWidth - 30, 24});
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setText("配音达人");
    addSubview(titleLabel);
    conLabel = std::make_shared<UILabel>(CGRect{20, 200, kCardWidth - 40, 110});
    conLabel->setNumberOfLines(0);
    addSubview(conLabel);
    authButton = UIButton::buttonWithType(UIButtonType::Custom);
    authButton->setFrame(CGRect{40, 325, kCardWidth - 80, 44});
    addSubview(authButton);
    closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    closeButton->setFrame(CGRect{kCardWidth - 40, 36, 34, 34});
    closeButton->setImage(UIImage::imageNamed("common_activity_close"));
    addSubview(closeButton);
}

void QMPersonalAuthView::commonSetUp() {
    const auto css = QMStyleSheet::currentStyleSheet();
    backView->layer().cornerRadius = 5;
    backView->setClipsToBounds(true);
    setBackgroundColor(UIColor::clearColor());
    titleLabel->setFont(css->fontOfH1);
    titleLabel->setTextColor(css->color_3);
    conLabel->setFont(css->fontOfH3);
    conLabel->setTextColor(css->color_5);
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColorForXib(authButton);
    authButton->layer().cornerRadius = 22;
}

std::string QMPersonalAuthView::conditionsText(const QMPersonalAuthModel& m, bool* met) {
    const bool shows = integerValue(m.talentShows) >= integerValue(m.talentLowerShows);
    const bool fans = integerValue(m.talentUserFans) >= integerValue(m.talentLowerFans);
    const bool follows = integerValue(m.talentFollows) >= integerValue(m.talentLowerFollows);
    if (met) *met = shows && fans && follows;
    std::string text = format("配音作品数不低于%ld......", integerValue(m.talentLowerShows)) + (shows ? "已完成\n" : "未完成\n");
    text += format("粉丝数不低于%ld.............", integerValue(m.talentLowerFans)) + (fans ? "已完成\n" : "未完成\n");
    text += format("关注数不低于%ld.............", integerValue(m.talentLowerFollows)) + (follows ? "已完成" : "未完成");
    return text;
}

void QMPersonalAuthView::personalAuthViewSetType(long state) {
    type = state;
    commonSetUp();
    const auto css = QMStyleSheet::currentStyleSheet();
    auto self = this->self<QMPersonalAuthView>();
    auto centred = [this](const std::string& text) {
        conLabel->setText(text);
        conLabel->setTextAlignment(NSTextAlignment::Center);
    };
    switch (state) {
    case 0: {
        bool met = false;
        const std::string text = authModel ? conditionsText(*authModel, &met) : conditionsText(QMPersonalAuthModel(), &met);
        if (met) MobClick::event("me_talent_icon_verify");
        authImageView->setImage(UIImage::imageNamed("popup_img_master_success"));
        titleLabel->setText("认证配音达人");
        NSAttributedString content(text, NSStringAttributes{.font = css->fontOfH3, .foregroundColor = css->color_5});
        const std::u16string units = content.utf16();
        const std::u16string mark = u"未完成";
        for (auto at = units.find(mark); at != std::u16string::npos; at = units.find(mark, at + mark.size()))
            content.addAttributes(NSStringAttributes{.foregroundColor = css->color_10}, NSRange{at, mark.size()});
        conLabel->setAttributedText(content);
        authButton->setTitle(std::string(met ? "我要认证" : "继续加油"));
        authButton->titleLabel()->setFont(css->fontOfBoldH2);
        authButton->setTitleColor(UIColor::whiteColor());
        if (met) authButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::toApplicationForm), UIControlEventTouchUpInside);
        else authButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::close), UIControlEventTouchUpInside);
        break;
    }
    case 1:
        MobClick::event("me_talent_icon_check");
        authImageView->setImage(UIImage::imageNamed("popup_img_master_ing"));
        titleLabel->setText("Mipo正在审核中！");
        centred("需要3到5个工作日的审核");
        authButton->setTitle(std::string("查看"));
        authButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::toReviewDetails), UIControlEventTouchUpInside);
        break;
    case 2: {
        MobClick::event("me_talent_icon_share");
        authImageView->setImage(UIImage::imageNamed("popup_img_master_success"));
        titleLabel->setText("恭喜您！您已经是配音达人！");
        centred("成为达人后要持续保持活跃度噢");
        authButton->setTitle(std::string("分享"));
        authButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::shareCertification), UIControlEventTouchUpInside);
        lbsService = std::make_shared<QMLBSService>();
        std::weak_ptr<QMPersonalAuthView> weak = self;
        lbsService->latitudeAndLongtitude(
            [weak](double lat, double lon) {
                if (auto card = weak.lock()) {
                    card->latitude = format("%f", lat);
                    card->longitude = format("%f", lon);
                }
            },
            [] {});
        break;
    }
    case 3: {
        MobClick::event("me_talent_icon_dubbing");
        authImageView->setImage(UIImage::imageNamed("popup_img_master_success"));
        titleLabel->setText("激活配音达人勋章");
        const long days = authModel ? integerValue(authModel->talentLightDay) - integerValue(authModel->talentLightSign) : 0;
        centred(format("再坚持连续配音%ld天，\n即可自动激活配音达人勋章！", days));
        authButton->setTitle(std::string("去配音"));
        authButton->addTargetAction(TargetAction::make(self, &QMPersonalAuthView::toDubbing), UIControlEventTouchUpInside);
        break;
    }
    default:
        break;
    }
}

void QMPersonalAuthView::close() {
    if (auto container = popAlertView.lock()) container->dismiss(false);
}

void QMPersonalAuthView::toApplicationForm() {
    auto screen = viewController.lock();
    auto form = QMPersonAuthData::instantiateViewControllerWithIdentifier("QMCommitMyAuthDataViewController");
    close();
    pushHidingTabBar(screen, form);
}

void QMPersonalAuthView::toReviewDetails() {
    auto screen = viewController.lock();
    auto review = QMPersonAuthData::instantiateViewControllerWithIdentifier("QMCheckTalentInfoViewController");
    QMPersonAuthData::setInfoModel(review, infoModel);
    close();
    pushHidingTabBar(screen, review);
}

void QMPersonalAuthView::toDubbing() {
    auto screen = viewController.lock();
    close();
    auto tabs = screen ? screen->tabBarController() : nullptr;
    if (tabs) {
        tabs->setSelectedIndex(0);
        for (const auto& tab : tabs->viewControllers()) {
            if (auto nav = std::dynamic_pointer_cast<UINavigationController>(tab)) nav->popToRootViewControllerAnimated(false);
        }
    } else if (screen && screen->navigationController()) {
        screen->navigationController()->popToRootViewControllerAnimated(false);
    }
}

void QMPersonalAuthView::shareCertification() {
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = "#英语Tovimo最新达人诞生了！#";
    content->desc = format("%@的配音受众多粉丝喜爱，荣获配音达人称号！", QMLoginUser::nickname().value_or(""));
    content->thumbnailData = UIImagePNGRepresentation(UIImage::imageNamed("popup_img_master_success"));
    content->webpageUrl = authModel ? authModel->talentShareUrl : std::string();
    const std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间"};
    std::vector<std::shared_ptr<UIImage>> images;
    for (const char* name : {"share_btn_wechat", "share_btn_moments", "share_btn_weibo", "share_btn_qq", "share_btn_qzone", "share_btn_topShow"})
        images.push_back(UIImage::imageNamed(name));
    auto defaults = NSUserDefaults::standardUserDefaults();
    const bool first = !defaults->boolForKey(kFirstInstall_Share_Talent);
    QMSharePanelItems items{"分享至", titles, images};
    items.feedRemark = first;
    std::weak_ptr<QMPersonalAuthView> weak = self<QMPersonalAuthView>();
    auto host = popAlertView.lock() ? std::static_pointer_cast<UIView>(popAlertView.lock()) : nullptr;
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, host, [weak, content, first](long index) {
        auto card = weak.lock();
        if (!card) return;
        card->shareView = nullptr;
        if (index < 0) {
            MobClick::event("user_interface_share", {{"S", "sharecancel"}});
            return;
        }
        QMCommonShare::sharedInstance()->shareContent(content, index + 3, [weak, first](long result, const std::string&) {
            auto again = weak.lock();
            auto screen = again ? std::dynamic_pointer_cast<QMCommonViewController>(again->viewController.lock()) : nullptr;
            auto hint = [&](const std::string& text) {
                if (screen) screen->showHUDHintWithText(text);
            };
            auto defaults = NSUserDefaults::standardUserDefaults();
            if (result == 4) {
                hint("您的手机不支持分享到该APP");
                return;
            }
            if (first && result == 0) {
                defaults->setBool(true, kFirstInstall_Share_Talent);
                hint("分享成功");
                QMActivityEndpoints::ReportShareParams params{QMActivityEndpoints::TalentUserParams::current(), {}, {}};
                if (again) {
                    params.longitude = again->longitude;
                    params.latitude = again->latitude;
                }
                std::weak_ptr<QMCommonViewController> weakScreen = screen;
                QMActivityEndpoints::reportShare.send(params,
                    [weakScreen](const QMReply<QMRawData>&) {
                        if (auto shown = weakScreen.lock()) shown->showHUDHintWithText("分享成功");
                    },
                    nullptr);
            } else if (!first && result == 1) {
                defaults->setBool(true, kFirstInstall_Share_Talent);
            }
        });
    });
}

// --- the check ---

std::shared_ptr<QMTalentSharedInstance> QMTalentSharedInstance::sharedInstance() {
    auto& slot = talentInstanceSlot();
    if (!slot) slot = std::make_shared<QMTalentSharedInstance>();
    return slot;
}

std::shared_ptr<UIView> QMTalentSharedInstance::popupView() const {
    auto container = popAlertView.lock();
    return container && container->isShowing() ? container->contentView() : nullptr;
}

void QMTalentSharedInstance::checkTalentWithViewControll(const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return;
    viewController = screen;
    auto common = std::dynamic_pointer_cast<QMCommonViewController>(screen);
    if (common) common->startProgressHUD();
    std::weak_ptr<QMCommonViewController> weakScreen = common;
    QMPersonalAuthSever::checkPersonalAuth(
        QMActivityEndpoints::TalentUserParams::current(),
        guarded(this, [weakScreen](auto& talent, const QMReply<QMPersonalAuthModel>& reply) {
            auto shown = weakScreen.lock();
            if (shown) shown->stopProgressHUD();
            const auto& msg = reply.msg;
            auto model = reply.model;
            // A refused reply still carries its data unmapped: its state opens all the same.
            if (!model && reply.json().is_object()) model = QMModelAdapter::modelOfClass<QMPersonalAuthModel>(reply.json());
            // Without data there is no state to show: a card for state 0 with zero counts would
            // offer a certification the user may not have earned.
            if (!model) {
                if (shown) shown->showHUDHintWithText(msg && !msg->empty() ? *msg : QMLocalization::stringForKey("HUDLoadFailed"));
                return;
            }
            talent.authModel = model;
            talent.showCard(integerValue(model->talentStauts));
        }),
        [weakScreen](const QMNetReply&) {
            if (auto shown = weakScreen.lock()) shown->stopProgressHUD();
        });
}

void QMTalentSharedInstance::showCard(long state) {
    auto screen = viewController.lock();
    if (!screen) return;
    auto card = QMPersonalAuthView::create();
    card->authModel = authModel;
    card->viewController = screen;
    auto container = std::make_shared<ModalContainerView>(card);
    container->setDimAlpha(0.5);
    card->popAlertView = container;
    popAlertView = container;
    card->personalAuthViewSetType(state);
    auto window = screen->view()->window();
    container->show(window ? std::static_pointer_cast<UIView>(window) : screen->view(), false);
}
