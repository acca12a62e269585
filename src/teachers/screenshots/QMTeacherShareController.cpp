#include "src/teachers/screenshots/QMTeacherShareController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/foundation/controls/QMLineLayout.h"
#include "src/foundation/controls/QMPhotoCell.h"

#include <algorithm>
#include <cmath>

namespace {

struct Band {
    long long from;
    const char* picture;
    const char* text;
};

// From the call's length to its band picture and level text.
const Band kBands[] = {
    {600, "img5.png", "＃全民口语逼格大战＃%@的口语逼格力突破10000点，击败了98%@的好友，测爆测量仪！敢不敢来挑战?"},
    {480, "img4.png", "＃全民口语逼格大战＃%@的口语逼格力突破9000点，击败了90%@的好友，震慑Brastel！敢不敢来挑战?"},
    {360, "img3.png", "＃全民口语逼格大战＃%@的口语逼格力突破8000点，击败了80%@的好友，直逼Quandiv！敢不敢来挑战?"},
    {240, "img2.png", "＃全民口语逼格大战＃%@的口语逼格力突破7000点，击败了70%@的好友，强的没朋友！敢不敢来挑战?"},
    {0, "img1.png", "＃全民口语逼格大战＃%@的口语逼格力突破6000点，击败了60%@的好友，稳超Yorvel！敢不敢来挑战?"},
};

const Band* bandFor(long long seconds) {
    for (const auto& band : kBands)
        if (seconds >= band.from) return &band;
    return nullptr;
}

// A picture name: a file path when longer than 9 characters, else a picture of the app.
std::shared_ptr<UIImage> pictureNamed(const std::string& name) {
    return name.size() > 9 ? UIImage::imageWithContentsOfFile(name) : UIImage::imageNamed(name);
}

struct Channel {
    long type;
    const char* word;
};

std::optional<Channel> channelFor(long buttonTag) {
    switch (buttonTag) {
    case 1: return Channel{4, "friendgroup"};
    case 2: return Channel{3, "wechat"};
    case 3: return Channel{5, "weibo"};
    case 4: return Channel{7, "QQqzone"};
    case 5: return Channel{6, "QQ"};
    default: return std::nullopt;
    }
}

std::shared_ptr<UILabel> makeLabel(const std::string& text, const UIFontPtr& font, const UIColor& colour) {
    auto l = std::make_shared<UILabel>();
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    l->sizeToFit();
    return l;
}

void centreX(const std::shared_ptr<UIView>& v, CGFloat middle, CGFloat y) {
    const CGSize s = v->frame().size;
    v->setFrame({middle - s.width / 2, y, s.width, s.height});
}

CGFloat bottomOf(const std::shared_ptr<UIView>& v) { return v->frame().origin.y + v->frame().size.height; }

}  // namespace

QMTeacherShareController::QMTeacherShareController() = default;

std::optional<std::string> QMTeacherShareController::bandPictureForTime(long long seconds) {
    const Band* band = bandFor(seconds);
    return band ? std::optional<std::string>(band->picture) : std::nullopt;
}

std::string QMTeacherShareController::levelTextForTime(long long seconds, const std::string& name) {
    const Band* band = bandFor(seconds);
    return band ? format(band->text, name, "%") : std::string();
}

void QMTeacherShareController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("分享");
    css = QMStyleSheet::currentStyleSheet();
    screenShotsArray.clear();
    isShowArray.clear();
    seletedArray.clear();
    shareImageView = std::make_shared<UIImageView>();
    lastCount = 0;
    imageWidth = 0.432 * UIScreen::mainScreen()->bounds().size.width;
    getImages();
    setupView();
}

void QMTeacherShareController::getImages() {
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    const auto entries = NSFileManager::defaultManager()->contentsOfDirectoryAtPath(folder).value_or(std::vector<std::string>{});
    if (!entries.empty()) MobClick::event("Video_call_screenshot");
    for (const auto& name : entries) screenShotsArray.push_back(format("%@/%@", folder, name));
    if (auto band = bandPictureForTime(totalTime)) screenShotsArray.push_back(*band);
    if (!screenShotsArray.empty()) shareImageView->setImage(pictureNamed(screenShotsArray.front()));
    for (std::size_t i = 0; i < screenShotsArray.size(); ++i) {
        isShowArray.push_back(i == 0 ? 1 : 0);
        seletedArray.push_back(i == 0 ? 1 : 0);
    }
}

void QMTeacherShareController::setupView() {
    view()->setBackgroundColor(UIColor::colorWithRed(235 / 255.0, 235 / 255.0, 235 / 255.0, 1));
    scrollView = std::make_shared<UIScrollView>(view()->bounds());
    markView(*scrollView, QMTeacherShareIds::scroll);
    scrollView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView->showsVerticalScrollIndicator = false;
    view()->addSubview(scrollView);

    auto close = std::make_shared<UIButton>(CGRect{0, 0, 22, 22});
    close->setBackgroundImage(UIImage::imageNamed("common_close"), UIControlStateNormal);
    close->addTarget(self<QMTeacherShareController>(), &QMTeacherShareController::clickToClose, UIControlEventTouchDown);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(close));

    firstLabel = makeLabel("你在课程中所截图片都在这里啦", css->fontOfH3, css->color_3);
    secondLabel = makeLabel("快来选一张分享吧~", css->fontOfH3, css->color_3);
    scrollView->addSubview(firstLabel);
    scrollView->addSubview(secondLabel);

    contrainerView = std::make_shared<UIView>();
    contrainerView->setBackgroundColor(UIColor::clearColor());
    scrollView->addSubview(contrainerView);

    pageControl = std::make_shared<UIPageControl>();
    markView(*pageControl, QMTeacherShareIds::dots);
    pageControl->pageIndicatorTintColor = css->color_7;
    pageControl->currentPageIndicatorTintColor = css->color_1;
    pageControl->setNumberOfPages(NSInteger(screenShotsArray.size()));
    scrollView->addSubview(pageControl);
    picrtureLabel = makeLabel(format("1/%lu", (unsigned long)screenShotsArray.size()), css->fontOfH3, css->color_3);
    markView(*picrtureLabel, QMTeacherShareIds::counter);
    scrollView->addSubview(picrtureLabel);
    const bool counter = screenShotsArray.size() > 10;
    pageControl->setHidden(counter);
    picrtureLabel->setHidden(!counter);

    shareBackView = std::make_shared<UIView>();
    shareBackView->setBackgroundColor(UIColor_Hex::colorWithHexString("ffda0b"));
    scrollView->addSubview(shareBackView);
    levelLabel = makeLabel(levelTextForTime(totalTime, nickName), css->fontOfH3, css->color_3);
    markView(*levelLabel, QMTeacherShareIds::level);
    levelLabel->setNumberOfLines(3);
    levelLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    shareBackView->addSubview(levelLabel);
    niubiImageView = std::make_shared<UIImageView>(UIImage::imageNamed("share_img_nb"));
    scrollView->addSubview(niubiImageView);   // over the card's top-left corner

    bottomView = std::make_shared<UIView>();
    bottomView->setBackgroundColor(UIColor::whiteColor());
    scrollView->addSubview(bottomView);
    yuanImage = std::make_shared<UIImageView>(UIImage::imageNamed("share_bottom"));
    bottomView->addSubview(yuanImage);
    shareLabel = makeLabel("分享至", css->fontOfH3, css->color_3);
    bottomView->addSubview(shareLabel);

    struct ButtonSpec {
        std::shared_ptr<UIButton>* button;
        std::shared_ptr<UILabel>* label;
        long tag;
        const char* image;
        const char* text;
        UIViewId<UIButton> buttonId;
        UIViewId<UILabel> labelId;
    };
    const ButtonSpec buttons[] = {
        {&friendBtn, &friendLabel, 1, "share_btn_moments", "朋友圈", QMTeacherShareIds::momentsButton, QMTeacherShareIds::momentsLabel},
        {&weChatBtn, &weChatLabel, 2, "share_btn_wechat", "微信", QMTeacherShareIds::weChatButton, QMTeacherShareIds::weChatLabel},
        {&weiboBtn, &weiboLabel, 3, "share_btn_weibo", "新浪微博", QMTeacherShareIds::weiboButton, QMTeacherShareIds::weiboLabel},
        {&qqZoneBtn, &qqZoneLabel, 4, "share_btn_qzone", "QQ空间", QMTeacherShareIds::qqZoneButton, QMTeacherShareIds::qqZoneLabel},
        {&qqBtn, &qqLabel, 5, "share_btn_qq", "QQ", QMTeacherShareIds::qqButton, QMTeacherShareIds::qqLabel},
    };
    for (const auto& entry : buttons) {
        auto button = std::make_shared<UIButton>();
        markView(*button, entry.buttonId);
        button->setImage(UIImage::imageNamed(entry.image), UIControlStateNormal);
        button->tag = entry.tag;
        button->addTarget(self<QMTeacherShareController>(), &QMTeacherShareController::clickToShare, UIControlEventTouchUpInside);
        bottomView->addSubview(button);
        *entry.button = button;
        *entry.label = makeLabel(entry.text, css->fontOfH4, css->color_3);
        markView(**entry.label, entry.labelId);
        bottomView->addSubview(*entry.label);
    }
    setupMasory();
}

void QMTeacherShareController::setupMasory() {
    auto layout = std::make_shared<QMLineLayout>();
    collectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    markView(*collectionView, QMTeacherShareIds::pictures);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->registerClass<QMPhotoCell>("photo");
    collectionView->setDataSourceAndDelegate(self<QMTeacherShareController>());
    contrainerView->addSubview(collectionView);
    layoutContent(scrollView->bounds().size.height);
}

void QMTeacherShareController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (scrollView && collectionView) layoutContent(scrollView->bounds().size.height);
}

// The carousel is 0.408 of the screen's height, but no taller than leaves the share panel's
// bottom at the foot of the `visible` height: the screen's height less the bars above it, so
// that the share buttons are on the screen on a short phone too.
void QMTeacherShareController::layoutContent(CGFloat visible) {
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    const CGFloat W = screen.width, H = screen.height;
    const CGFloat middle = W / 2;

    centreX(firstLabel, middle, 17);
    centreX(secondLabel, middle, bottomOf(firstLabel) + 8);
    // Below the carousel: the dots (10 + 10), the card (22 + 101) and the panel (27 + 135).
    const CGFloat top = bottomOf(secondLabel) + 20, beneath = 10 + 10 + 22 + 101 + 27 + 135;
    const CGFloat full = std::floor(H * 0.408);
    const CGFloat carousel = std::max<CGFloat>(std::min(full, std::floor(visible - top - beneath)), 100);
    contrainerView->setFrame({0, top, W, carousel});
    // A lower carousel narrows its items in proportion, so a screenshot keeps its shape instead
    // of being cut to a wide strip.
    imageWidth = std::floor(0.432 * W * std::min<CGFloat>(1, carousel / std::max<CGFloat>(full, 1)));
    if (auto layout = std::dynamic_pointer_cast<UICollectionViewFlowLayout>(collectionView->collectionViewLayout());
        layout && (layout->itemSize.width != imageWidth || layout->itemSize.height != carousel)) {
        layout->itemSize = {imageWidth, carousel};
        layout->invalidateLayout();
    }
    if (collectionView->frame() != contrainerView->bounds()) collectionView->setFrame(contrainerView->bounds());

    const CGFloat below = bottomOf(contrainerView) + 10;
    const CGSize dots = pageControl->sizeForNumberOfPages(pageControl->numberOfPages());
    pageControl->setFrame({middle - dots.width / 2, below, dots.width, 10});
    centreX(picrtureLabel, middle, below);

    const CGFloat cardTop = bottomOf(pageControl) + 22;
    shareBackView->setFrame({10, cardTop, W - 20, 101});
    levelLabel->setFrame({15, 15, W - 50, 101 - 30});
    niubiImageView->setFrame({15, cardTop + 23 - 45, 65, 45});

    bottomView->setFrame({0, bottomOf(shareBackView) + 27, W, 135});
    yuanImage->setFrame({0, 0, W, 16});
    centreX(shareLabel, middle, 16);
    const CGFloat gap = (W - 230) / 4;
    const CGFloat buttonTop = bottomOf(shareLabel) + 15;
    const std::shared_ptr<UIButton> row[] = {friendBtn, weChatBtn, weiboBtn, qqZoneBtn, qqBtn};
    const std::shared_ptr<UILabel> names[] = {friendLabel, weChatLabel, weiboLabel, qqZoneLabel, qqLabel};
    for (int i = 0; i < 5; ++i) {
        row[i]->setFrame({15 + i * (40 + gap), buttonTop, 40, 40});
        centreX(names[i], 15 + i * (40 + gap) + 20, buttonTop + 40 + 15);
    }
    scrollView->setContentSize({W, bottomOf(bottomView)});
}

void QMTeacherShareController::clickToClose() {
    auto nav = navigationController();
    if (!nav) return;
    nav->popViewControllerAnimated(true);
    // A stack presented as a whole closes as a whole; one that was pushed stays.
    if (nav->presentingViewController()) nav->dismissViewControllerAnimated(false);
}

// ---- carousel ----

NSInteger QMTeacherShareController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(screenShotsArray.size());
}

std::shared_ptr<UICollectionViewCell> QMTeacherShareController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMPhotoCell>(cv.dequeueReusableCellWithReuseIdentifier("photo", ip));
    const std::size_t i = std::size_t(ip.item());
    if (!cell || i >= screenShotsArray.size()) return cell;
    cell->setImageName(screenShotsArray[i]);
    const bool chosen = seletedArray[i] == 1;
    cell->selectedBtn->setSelected(chosen);
    cell->photoView->layer().borderColor = css->color_1;
    cell->photoView->layer().borderWidth = chosen ? 2 : 0;
    cell->selectedPicture = guarded(this, [i](QMTeacherShareController& s, QMPhotoCell& picked) {
        std::fill(s.seletedArray.begin(), s.seletedArray.end(), 0);
        if (i < s.seletedArray.size()) s.seletedArray[i] = picked.selectedBtn->isSelected() ? 1 : 0;
        s.shareImageView->setImage(picked.photoView->image());
        s.collectionView->reloadData();
    });
    cell->hideBackView(isShowArray[i] == 1);
    return cell;
}

void QMTeacherShareController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    Log::debug("share picture %@", long(ip.item()));
}

void QMTeacherShareController::scrollViewDidScroll(UIScrollView& sv) {
    if (!collectionView || &sv != collectionView.get() || screenShotsArray.empty()) return;
    // No pause here: the handler runs on every scroll step of the main thread.
    const long count = long(screenShotsArray.size());
    long c = long(std::floor((sv.contentOffset().x + 3) / (imageWidth + 10)));
    c = std::clamp(c, 0L, count - 1);
    pageControl->setCurrentPage(c);
    picrtureLabel->setText(format("%lu/%lu", (unsigned long)(c + 1), (unsigned long)count));
    picrtureLabel->sizeToFit();
    centreX(picrtureLabel, view()->bounds().size.width / 2, picrtureLabel->frame().origin.y);
    if (c != lastCount) {
        if (lastCount >= 0 && lastCount < count) isShowArray[std::size_t(lastCount)] = 0;
        isShowArray[std::size_t(c)] = 1;
        collectionView->reloadData();
        lastCount = c;
    }
}

// ---- the share step ----

void QMTeacherShareController::clickToShare(const std::shared_ptr<UIButton>& button) {
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText("网络异常，请检查网络");
        return;
    }
    tag = button ? button->tag : 0;
    // Without a chosen picture nothing could be uploaded: say so instead of staying silent.
    if (!shareImageView->image()) {
        showHUDHintWithText("分享失败");
        return;
    }
    const long pressed = tag;
    auto upload = std::make_shared<QMImageUploadUtils>("");
    upload->setToUploadImage(QMImageUploadUtils::compressedImage(shareImageView->image(), 0));
    upload->setUploadFileName(format("%@.png", QMImageUploadUtils::dateString()));
    // The utility is kept until its upload ends, so that it removes its cached copy.
    upload->uploadImageToQiNiuWithInstallData(
        nullptr, nullptr,
        [weak = weak_from_this(), upload, pressed](const std::string& key, const Json&) {
            (void)upload;
            if (auto s = std::dynamic_pointer_cast<QMTeacherShareController>(weak.lock())) s->uploadNewImage(key, true, pressed);
        },
        [weak = weak_from_this(), upload](const std::string&, const Json&) {
            (void)upload;
            if (auto s = std::dynamic_pointer_cast<QMTeacherShareController>(weak.lock())) s->showHUDHintWithText("分享失败");
        });
}

void QMTeacherShareController::uploadNewImage(const std::string& key, bool isForgineTeacher, long buttonTag) {
    startLoadingView();
    const QMTeacherEndpoints::ScreenPicParams params{QMLoginUser::userID().value_or(""), cid, key};
    const auto& endpoint = isForgineTeacher ? QMTeacherEndpoints::foreignScreenPic : QMTeacherEndpoints::voiceScreenPic;
    endpoint.send(params, guarded(this, [buttonTag](QMTeacherShareController& s, const QMReply<QMRawData>& reply) {
                      s.stopLoadingView();
                      if (reply.ok()) s.shareTo(buttonTag);
                      else s.showHUDHintWithText("分享失败");
                  }));
}

void QMTeacherShareController::shareTo(long buttonTag) {
    const auto channel = channelFor(buttonTag);
    if (channel) MobClick::event("Teacher_foreignerteacher_comment", std::map<std::string, std::string>{{"S", channel->word}});
    if (!shareContent) shareContent = std::make_shared<QMCommonShareContent>();
    shareContent->title = "测测你的口语逼格力";
    shareContent->desc = levelLabel ? levelLabel->text() : std::string();
    if (!channel) return;
    const long type = channel->type;
    QMCommonShare::sharedInstance()->shareContent(
        shareContent, type, guarded(this, [type](QMTeacherShareController& s, long state, const std::string&) {
            if (state == 2) {
                s.showHUDHintWithText("分享失败");
            } else if (state == 4) {
                if (type == 3 || type == 4) s.showHUDHintWithText("尚未安装微信，无法分享");
                else if (type == 5) s.showHUDHintWithText("尚未安装微博，无法分享");
                else s.showHUDHintWithText("尚未安装QQ，无法分享");
            }
        }));
}
