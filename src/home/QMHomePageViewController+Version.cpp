// The home page's version check, textbook guide and rating prompt.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/home/QMHomePageViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMNetKeys.h"

#include <cmath>

namespace {
constexpr const char* kVersionGuideMyAlbumKey = "kFirstInstallHomePageGuideMyAlbum";
constexpr const char* kVersionUseAlertIsShowKey = "kAppUseAlertIsShow";
constexpr const char* kVersionCommentTipDidShowKey = "kAppUseTimeCommentTipDidShow";
constexpr const char* kVersionPassVersionKey = "passVersion";
}  // namespace

void QMHomePageViewController::openAppStorePage() {
    UIApplication::sharedApplication().openURL(QMAppSettings::text("appStoreURL"));
}

void QMHomePageViewController::checkUpdateVersion() {
    QMRequest::send(
        QMAppEndpoints::version, QMParams::json(QMAppEndpoints::VersionParams{}),
        guarded(this, [](auto& page, const QMReply<QMUpdateHomeVersionModel>& result) {
            auto reply = result.model;
            if (!result.ok() || !reply || !reply->versonModel) return;
            const auto& v = *reply->versonModel;
            auto defaults = NSUserDefaults::standardUserDefaults();
            const long long offset = longLongValue(v.timeStamp) - static_cast<long long>(std::trunc(Clock::now()));
            defaults->setObject(offset, kSeverClientTimeStampKey);
            defaults->setObject(v.notReviewStatus.is_null() ? Json(0) : v.notReviewStatus, "kQMAppNotReviewStatusKey");
            defaults->synchronize();
            NSNotificationCenter::defaultCenter().post("kAppFeaturesNeedShowDidChangeNotification");

            const float server = floatValue(v.versionCode.value_or(""));
            const float local = floatValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("versionCode"));
            if (!(server > local)) return;
            const std::string info = v.info.value_or("");
            if (!isNull(v.isKeyupdate) && integerValue(v.isKeyupdate) >= 1) {
                UIAlertView_Blocks::showWithTitle("本次版本为重要更新，旧版本可能会引起无法使用和崩溃错误，请您更新", info, std::nullopt,
                                                  {"更新"}, guarded(&page, [](auto& again, UIAlertView&, NSInteger) {
                                                      again.openAppStorePage();
                                                      again.checkUpdateVersion();
                                                  }));
                return;
            }
            // "不再提示" passes this version: its optional alert is not offered again.
            const std::string version = v.version.value_or("");
            if (!version.empty() && defaults->stringForKey(kVersionPassVersionKey) == version) return;
            UIAlertView_Blocks::showWithTitle("检测到新版本", info, std::string("不再提示"), {"更新"},
                                              guarded(&page, [version](auto& again, UIAlertView& alert, NSInteger index) {
                                                  if (index == alert.cancelButtonIndex) {
                                                      auto store = NSUserDefaults::standardUserDefaults();
                                                      store->setObject(version, kVersionPassVersionKey);
                                                      store->synchronize();
                                                  } else {
                                                      again.openAppStorePage();
                                                  }
                                              }));
        }),
        nullptr);
}

void QMHomePageViewController::showCommentAlert() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (!defaults->boolForKey(kVersionUseAlertIsShowKey) || defaults->boolForKey(kVersionCommentTipDidShowKey)) return;
    UIAlertView_Blocks::showWithTitle("", "程序猿哥哥没日没夜开发，客官给个五星好评吧(^o^)/~", std::string("好评一下"), {"残忍拒绝"},
                                      guarded(this, [](auto& page, UIAlertView& alert, NSInteger index) {
                                          if (index == alert.cancelButtonIndex) {
                                              MobClick::event("praise_determine");
                                              page.openAppStorePage();
                                          } else {
                                              MobClick::event("praise_cancel");
                                          }
                                      }));
    defaults->setBool(true, kVersionCommentTipDidShowKey);
    defaults->synchronize();
}

void QMHomePageViewController::initGuideView() {
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(kVersionGuideMyAlbumKey)) showMyCourseGuideView();
}

void QMHomePageViewController::showMyCourseGuideView() {
    if (myCourseGuideImageView) myCourseGuideImageView->removeFromSuperview();
    myCourseGuideImageView = std::make_shared<UIImageView>(UIImage::imageNamed("prompt_img_textbook"));
    myCourseGuideImageView->setFrame({0, 0, 190, 67});
    myCourseGuideImageView->setCenter(
        {UIScreen::mainScreen()->bounds().size.width / 2, view()->bounds().size.height - kMyCourseGuideCentreAboveBottom});
    myCourseGuideImageView->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMHomePageViewController>(), &QMHomePageViewController::onTapMyCourseGuideView);
    myCourseGuideImageView->addGestureRecognizer(tap);
    view()->insertSubviewAbove(myCourseGuideImageView, collectionView);
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void QMHomePageViewController::onTapMyCourseGuideView() {
    hideMyCourseGuideView();
    const auto& ip = viewModel->myAlbumIndexPath;
    if (ip && ip->section < viewModel->numberOfSections())
        collectionView->scrollToItemAtIndexPath(*ip, UICollectionViewScrollPositionBottom, true);
}

void QMHomePageViewController::hideMyCourseGuideView() {
    if (!myCourseGuideImageView) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, kVersionGuideMyAlbumKey);
    defaults->synchronize();
    myCourseGuideImageView->removeFromSuperview();
    myCourseGuideImageView = nullptr;
    view()->setNeedsLayout();
}
