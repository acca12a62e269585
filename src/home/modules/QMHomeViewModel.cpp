#include "src/home/modules/QMHomeViewModel.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/QMVIPAreaHomeViewController.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/home/cells/QMHomeTeachingCoverCollectionViewCell.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMHomeSectionViews.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMEndpoint.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMRanksRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cmath>

namespace {
// An album looked up at the address a banner gives (the whole reply, the album in "data" or
// the reply itself).
constexpr QMEndpoint<QMJsonParams, QMRawData> albumLookup{"", QMHTTPMethod::GET, QMReplyCache::None, QMReplyForm::Whole};

constexpr const char* kHeaderID = "QMHomeCollectionViewSectionHeaderView";
constexpr const char* kFooterID = "QMHomeCollectionViewSectionFooterView";

CGFloat vmScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

template <class T>
std::vector<std::shared_ptr<Object>> vmObjects(const std::vector<std::shared_ptr<T>>& items) {
    return {items.begin(), items.end()};
}

std::string vmFormat(const char* format, const std::string& a, const std::string& b) {
    std::string out = format;
    out.replace(out.find("%@"), 2, a);
    out.replace(out.find("%@"), 2, b);
    return out;
}

}  // namespace

std::shared_ptr<QMHomeViewModel> QMHomeViewModel::create(const std::shared_ptr<UICollectionView>& collectionView,
                                                         const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
                                                         const std::shared_ptr<UIViewController>& delegate) {
    auto model = std::make_shared<QMHomeViewModel>();
    model->setUp(collectionView, info, delegate);
    return model;
}

void QMHomeViewModel::setUp(const std::shared_ptr<UICollectionView>& view, const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
                            const std::shared_ptr<UIViewController>& owner) {
    delegate = owner;
    collectionView = view;
    sectionModels = info;
    itemSize = itemSizeForScreenWidth(vmScreenWidth());
}

CGSize QMHomeViewModel::itemSizeForScreenWidth(CGFloat screenWidth) {
    const CGFloat w = std::floor((screenWidth - 1) * 0.5) - 1;
    return {w, w * 0.53125 + 45};
}

std::map<std::string, QMHomeViewModel::CellEntry> QMHomeViewModel::cellInfo() const {
    const CGFloat W = vmScreenWidth();
    const CGFloat w = itemSize.width, h = itemSize.height;
    const CGSize showSize{w, std::floor((W - 1) * 0.5) * 0.53125 + 55};
    return {
        {"slider", {"QMHomeBannerCollectionViewCell", {W, W * 0.53125}}},
        {"channel", {"QMHomeChannelCollectionViewCell", {W, 83}}},
        {"best_show", {"QMHomeBestShowCollectionViewCell", showSize}},
        {"show", {"QMHomeBestShowCollectionViewCell", showSize}},
        {"course", {"QMHomeCourseCollectionViewCell", {w, h}}},
        {"month_hot_course", {"QMHomeCourseCollectionViewCell", {w, h}}},
        {"album", {"QMHomeAlbumCollectionViewCell", {w, h}}},
        {"my_album", {"QMHomeTeachingCoverCollectionViewCell", {W, W * 0.53125}}},
        {"pelmo", {"QMHomePelmoCollectionViewCell", {W, W * 230 / 600}}},
    };
}

void QMHomeViewModel::registerViews(UICollectionView& cv) {
    using Base = QMHomeBaseCollectionViewCell;
    Base::registerIn<QMHomeBaseCollectionViewCell>(cv, "QMHomeBaseCollectionViewCell");
    Base::registerIn<QMHomeBestShowCollectionViewCell>(cv, "QMHomeBestShowCollectionViewCell");
    Base::registerIn<QMHomeCourseCollectionViewCell>(cv, "QMHomeCourseCollectionViewCell");
    Base::registerIn<QMHomeBannerCollectionViewCell>(cv, "QMHomeBannerCollectionViewCell");
    Base::registerIn<QMHomeChannelCollectionViewCell>(cv, "QMHomeChannelCollectionViewCell");
    Base::registerIn<QMHomePelmoCollectionViewCell>(cv, "QMHomePelmoCollectionViewCell");
    Base::registerIn<QMHomeAlbumCollectionViewCell>(cv, "QMHomeAlbumCollectionViewCell");
    Base::registerIn<QMHomeTeachingCoverCollectionViewCell>(cv, "QMHomeTeachingCoverCollectionViewCell");
    cv.registerSupplementaryClass(UICollectionElementKindSectionHeader, kHeaderID,
                                  [](const std::string&) { return QMHomeCollectionViewSectionHeaderView::create(); });
    cv.registerSupplementaryClass(UICollectionElementKindSectionFooter, kFooterID,
                                  [](const std::string&) { return QMHomeCollectionViewSectionFooterView::create(); });
}

std::shared_ptr<QMHomeSectionModel> QMHomeViewModel::sectionAt(NSInteger section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    return sectionModels[static_cast<std::size_t>(section)];
}

NSInteger QMHomeViewModel::numberOfItemsInSection(NSInteger section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    auto items = itemsForSection(section);
    return items ? static_cast<NSInteger>(items->size()) : 0;
}

std::optional<std::vector<std::shared_ptr<Object>>> QMHomeViewModel::itemsForSection(NSInteger section) const {
    auto model = sectionAt(section);
    if (!model) return std::nullopt;
    const std::string& m = model->module;
    if (m == "slider" || m == "channel" || m == "my_album" || m == "pelmo")
        return std::vector<std::shared_ptr<Object>>{model};
    if (m == "best_show") return vmObjects(model->bestShows);
    if (m == "show") return vmObjects(model->shows);
    if (m == "course") return vmObjects(model->courses);
    if (m == "month_hot_course") return vmObjects(model->monthHotCourses);
    if (m == "album") return vmObjects(model->albums);
    return std::nullopt;
}

std::shared_ptr<Object> QMHomeViewModel::itemForIndexPath(const NSIndexPath& ip) const {
    auto items = itemsForSection(ip.section);
    if (!items || ip.item() < 0 || ip.item() >= static_cast<NSInteger>(items->size())) return nullptr;
    return (*items)[static_cast<std::size_t>(ip.item())];
}

std::shared_ptr<UICollectionViewCell> QMHomeViewModel::cellForItemAtIndexPath(const NSIndexPath& ip) {
    auto section = sectionAt(ip.section);
    auto cv = collectionView.lock();
    if (!section || !cv) return nullptr;
    const auto table = cellInfo();
    const auto entry = table.find(section->module);
    if (entry == table.end()) return cv->dequeueReusableCellWithReuseIdentifier("QMHomeBaseCollectionViewCell", ip);
    auto cell = cv->dequeueReusableCellWithReuseIdentifier(entry->second.identifier, ip);
    auto item = itemForIndexPath(ip);
    if (section->module == "album") {
        if (auto album = std::dynamic_pointer_cast<QMHomeAlbumCollectionViewCell>(cell)) {
            album->setAlbumMarkHidden(false);
            album->setIsAlbum(true);
        }
    }
    if (auto home = std::dynamic_pointer_cast<QMHomeBaseCollectionViewCell>(cell)) home->updateCellInfo(item);
    configureCellCallbacks(cell, section);
    return cell;
}

void QMHomeViewModel::configureCellCallbacks(const std::shared_ptr<UICollectionViewCell>& cell,
                                             const std::shared_ptr<QMHomeSectionModel>& section) {
    if (auto banner = std::dynamic_pointer_cast<QMHomeBannerCollectionViewCell>(cell)) {
        std::weak_ptr<QMHomeBannerCollectionViewCell> weakBanner = banner;
        banner->cellSelectedBlock = guarded(this, [weakBanner](auto& model, const std::shared_ptr<QMHomeBaseCollectionViewCell>&,
                                                               const std::shared_ptr<Object>& item) {
            auto shown = weakBanner.lock();
            model.bannerTapped(shown ? shown->bannerPage : 0, item);
        });
    } else if (auto best = std::dynamic_pointer_cast<QMHomeBestShowCollectionViewCell>(cell)) {
        best->setModule(section->module);
        best->touchAvatarBlock = guarded(this, [](auto& model, const std::shared_ptr<QMHomeShowRecommendModel>& work,
                                                  const std::string& module) {
            if (work) model.showPersonHomePageWithUID(work->uid, module);
        });
    } else if (auto channel = std::dynamic_pointer_cast<QMHomeChannelCollectionViewCell>(cell)) {
        channel->clickChannelEntranceBlock = guarded(
            this, [](auto& model, const std::shared_ptr<QMHomeChannelEntranceModel>& entrance) { model.entranceChannelWithModel(entrance); });
    }
}

std::shared_ptr<UICollectionReusableView> QMHomeViewModel::viewForSupplementaryElementOfKind(const std::string& kind,
                                                                                            const NSIndexPath& ip) {
    auto cv = collectionView.lock();
    auto section = sectionAt(ip.section);
    if (!cv || !section) return nullptr;
    if (kind == UICollectionElementKindSectionHeader) {
        auto header = cv->dequeueReusableSupplementaryViewOfKind(kind, kHeaderID, ip);
        configureHeader(header, section, ip);
        return header;
    }
    if (kind == UICollectionElementKindSectionFooter) {
        auto footer = std::dynamic_pointer_cast<QMHomeCollectionViewSectionFooterView>(
            cv->dequeueReusableSupplementaryViewOfKind(kind, kFooterID, ip));
        if (!footer) return nullptr;
        footer->identifier = section->identifier;
        footer->module = section->module;
        footer->indexPath = ip;
        const auto& m = section->module;
        footer->setHideContentView(m == "my_album" || m == "pelmo" || m == "channel");
        footer->touchMoreButtonBlock = guarded(this, [](auto& model, const NSIndexPath& at, const std::string&, const std::string&) {
            if (auto tapped = model.sectionAt(at.section)) model.onMoreButtonForSectionModel(tapped);
        });
        footer->touchRefreshButtonBlock = guarded(this, [](auto& model, const NSIndexPath& at, const std::string& module,
                                                          const std::string& identifier) {
            model.onRefreshButtonAction(module, identifier, at);
        });
        return footer;
    }
    return nullptr;
}

void QMHomeViewModel::configureHeader(const std::shared_ptr<Object>& view, const std::shared_ptr<QMHomeSectionModel>& section,
                                      const NSIndexPath& ip) {
    auto header = std::dynamic_pointer_cast<QMHomeCollectionViewSectionHeaderView>(view);
    if (!header) return;
    auto css = QMStyleSheet::currentStyleSheet();
    header->setBackgroundColor(UIColor::whiteColor());
    header->titleLabel->setTextColor(css->colorOfDarkerText);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(header->iconImageView, section->icon, header->iconImageView->bounds().size);
    header->titleLabel->setText(section->title);
    header->headerModule = section->module;
    header->indexPath = ip;
    header->rankImageView->setHidden(true);
    header->arrowImageView->setHidden(true);
    header->moreButton->setHidden(true);
    header->headerActionBlock = nullptr;
    if (section->module != "my_album") return;
    if (!section->myAlbums.empty()) {
        header->arrowImageView->setImage(UIImage::imageNamed("home_icon_skip_gray"));
        header->arrowImageView->setHidden(false);
        header->moreButton->setHidden(false);
        header->moreButton->setTitle("查看更多", UIControlStateNormal);
        header->moreButton->setTitleColor(css->color_5, UIControlStateNormal);
        const std::string categoryID = section->identifier;
        header->headerActionBlock = guarded(this, [categoryID](auto& model, const NSIndexPath&, const std::string&) {
            model.showMoreTeachingMeterialListWithCategoryID(categoryID);
        });
    }
    if (hideMyAlbumGuideViewBlock) hideMyAlbumGuideViewBlock();
}

CGSize QMHomeViewModel::sizeForItemAtIndexPath(const NSIndexPath& ip) const {
    auto section = sectionAt(ip.section);
    if (!section) return CGSizeZero;
    const auto table = cellInfo();
    const auto entry = table.find(section->module);
    return entry == table.end() ? CGSizeZero : entry->second.size;
}

UIEdgeInsets QMHomeViewModel::insetForSectionAtIndex(NSInteger section) const {
    auto model = sectionAt(section);
    if (model && model->module == "slider") return {0, 1, 1, 1};
    return {0, 0, 0, 0};
}

CGSize QMHomeViewModel::referenceSizeForHeaderInSection(NSInteger section) const {
    auto model = sectionAt(section);
    if (!model || model->module == "slider" || model->module == "channel") return CGSizeZero;
    return {vmScreenWidth(), 45};
}

CGSize QMHomeViewModel::referenceSizeForFooterInSection(NSInteger section) const {
    auto model = sectionAt(section);
    if (!model || model->module == "slider") return CGSizeZero;
    const auto& m = model->module;
    if (m == "channel" || m == "my_album" || m == "pelmo") return {vmScreenWidth(), 10};
    return {vmScreenWidth(), 55};
}

void QMHomeViewModel::onRefreshButtonAction(const std::string& module, const std::string& identifier, const NSIndexPath& ip) {
    MobClick::event(vmFormat("home_video_%@_%@", module, identifier), {{"videoId", "video_change"}});
    QMHomeEndpoints::homeModuleRefresh.send(
        QMHomeEndpoints::ModuleRefreshParams{module, identifier},
        guarded(this, [ip](auto& model, const QMReply<QMHomeSectionModel>& reply) {
            auto fresh = reply.model;
            if (!reply.ok() || !fresh) return;
            dispatch_async(dispatch_get_main_queue(), guarded(&model, [ip, fresh](auto& again) {
                if (ip.section < 0 || ip.section >= again.numberOfSections()) return;
                again.sectionModels[static_cast<std::size_t>(ip.section)] = fresh;
                if (auto cv = again.collectionView.lock()) cv->reloadData();
            }));
        }),
        nullptr);
}

// --- what taps open ---

void QMHomeViewModel::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    auto host = delegate.lock();
    if (!host || !screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = host->navigationController()) nav->pushViewController(screen, animated);
}

bool QMHomeViewModel::showLoginIfNeeded() {
    if (QMLoginManager::sharedManager().hasLogin()) return false;
    if (auto host = delegate.lock()) QMLoginManager::sharedManager().showLoginViewSinceController(host);
    return true;
}

void QMHomeViewModel::sendItemEvent(const std::shared_ptr<QMHomeSectionModel>& section, const std::string& videoId) {
    const std::string id = section->identifier.empty() ? "0" : section->identifier;
    MobClick::event(vmFormat("home_video_%@_%@", section->module, id), {{"videoId", videoId}});
}

void QMHomeViewModel::didSelectItemForIndexPath(const NSIndexPath& ip) {
    auto section = sectionAt(ip.section);
    if (!section) return;
    const std::string videoN = "video" + std::to_string(ip.item() + 1);
    sendItemEvent(section, videoN);
    auto item = itemForIndexPath(ip);
    const std::string& m = section->module;
    if (m == "best_show" || m == "show") {
        auto work = std::dynamic_pointer_cast<QMHomeShowRecommendModel>(item);
        if (!work) return;
        long fromPage = 0;
        if (section->title == "高手秀场") {
            MobClick::event(vmFormat("home_video_%@_%@", section->module, section->identifier), {{"videoId", videoN}});
            fromPage = 1;
        } else if (section->title == "最新配音") {
            MobClick::event("home_new_dubbing", {{"videoId", videoN}});
        }
        auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(work->identifier), fromPage, false);
        if (!detail) return;
        detail->setTitle(work->title);
        pushViewController(detail, true);
    } else if (m == "course" || m == "month_hot_course") {
        auto course = std::dynamic_pointer_cast<QMHomeCourseModel>(item);
        if (!course) return;
        QMMaterialEntry entry(course->identifier);
        entry.imageStr = course->pic;
        if (auto material = QMRouter::to<QMStudioRoutes>()->material(entry)) pushViewController(material, true);
    } else if (m == "album") {
        auto album = std::dynamic_pointer_cast<QMHomeCourseModel>(item);
        if (!album) return;
        openAlbum(album->identifier, album->albumTitle);
    } else if (m == "pelmo") {
        auto pelmo = QMRouter::to<QMAlbumsRoutes>()->pelmoZone();
        if (!pelmo) return;
        pelmo->setTitle("Pelmo地带");
        pelmo->view()->setBackgroundColor(UIColor::whiteColor());
        pushViewController(pelmo, true);
    } else if (m == "my_album") {
        if (!section->myAlbums.empty()) {
            const auto& first = section->myAlbums.front();
            const QMAlbumOpening opening{.albumId = first->identifier, .title = first->albumTitle, .isFromMyAlbum = true};
            if (auto album = QMRouter::to<QMAlbumsRoutes>()->album(opening)) pushViewController(album, true);
            return;
        }
        if (showLoginIfNeeded()) return;
        auto picker = std::make_shared<QMHomeMoreCourseListViewController>(QMMoreCourseTypeAlbum);
        picker->setTitle("选择教材");
        picker->isAddToMyAlbum = true;
        picker->currentLevel = currentLevel;
        picker->categoryId = section->identifier;
        picker->didAddToMyAlbumBlock = guarded(this, [section](auto& model, bool) {
            auto host = model.delegate.lock();
            if (host && host->navigationController()) host->navigationController()->popToRootViewControllerAnimated(false);
            if (auto reloading = std::dynamic_pointer_cast<QMHomeViewModelHost>(host)) reloading->refrehData();
            model.showMoreTeachingMeterialListWithCategoryID(section->identifier);
        });
        pushViewController(picker, true);
    }
}

void QMHomeViewModel::onMoreButtonForSectionModel(const std::shared_ptr<QMHomeSectionModel>& section) {
    if (!section) return;
    sendItemEvent(section, "video_more");
    const std::string& m = section->module;
    const std::string& title = section->title;
    if (m == "best_show") {
        pushViewController(QMRouter::to<QMRanksRoutes>()->bestShow(title), true);
        MobClick::event("home_video_more");
        return;
    }
    if (m == "show") {
        pushViewController(QMRouter::to<QMRanksRoutes>()->latestFeed(title), true);
        MobClick::event("home_newdub");
        return;
    }
    long kind = 0;
    std::string plain;
    if (m == "album") {
        kind = QMMoreCourseTypeAlbum;
        if (title == "动漫专区") plain = "home_cartoonspecial_more";
        else if (title == "专辑课程") plain = "home_alumb_course_more";
        else if (title == "经典教材") plain = "home_classic_coruse_more";
    } else if (m == "course") {
        kind = QMMoreCourseTypeCourse;
        if (title == "热门视频") plain = "home_hot_video_more";
        else if (title == "动漫配音") plain = "home_cartoon_more";
        else if (title == "听歌学习") plain = "home_song_learning_more";
        else if (title == "每日一句") plain = "home_oneday";
    } else if (m == "month_hot_course") {
        kind = QMMoreCourseTypeHotCourse;
        plain = "home_hot_video_more";
    } else {
        return;
    }
    auto list = std::make_shared<QMHomeMoreCourseListViewController>(kind);
    list->setTitle(title);
    list->categoryId = section->identifier;
    list->currentLevel = currentLevel;
    list->mobTypeString = plain;
    pushViewController(list, true);
    if (!plain.empty()) MobClick::event(plain);
}

void QMHomeViewModel::entranceChannelWithModel(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance) {
    if (!entrance) return;
    const std::string& m = entrance->module;
    if (m == "album") {
        showMoreCourseListCoureType(QMMoreCourseTypeAlbum, entrance->title, entrance->identifier);
    } else if (m == "course") {
        showMoreCourseListCoureType(QMMoreCourseTypeCourse, entrance->title, entrance->identifier);
    } else if (m == "vip_index") {
        sendChannelEvent("home_VIP");
        showVIPAreaViewController();
    } else if (m == "show_top") {
        sendChannelEvent("home_rankings");
        showRankListViewController();
    } else if (m == "activity") {
        sendChannelEvent("home_activities");
        if (auto activities = QMRouter::to<QMActivitiesRoutes>()->memberActivities()) pushViewController(activities, true);
    } else if (m == "sign") {
        if (showLoginIfNeeded()) return;
        sendChannelEvent("home_sign_in");
        showClockInViewController();
    } else if (m == "my_album") {
        showMoreTeachingMeterialListWithCategoryID(entrance->identifier);
    } else if (m == "h5entrance") {
        showWebViewControllerWithItem(entrance);
    }
}

void QMHomeViewModel::sendChannelEvent(const std::string& name) const { MobClick::event(name); }

void QMHomeViewModel::bannerTapped(int bannerPage, const std::shared_ptr<Object>& item) {
    auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(item);
    if (!advert) return;
    MobClick::event("home_banner", {{"clickword", "banner" + std::to_string(bannerPage + 1)}});
    parseSliderModel(advert);
}

void QMHomeViewModel::openAlbum(const std::string& albumID, const std::string& title) {
    if (auto album = QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = albumID, .title = title}))
        pushViewController(album, true);
}

void QMHomeViewModel::lookUpAlbumAt(const std::string& address) {
    // The lookup carries the user's token: the send refuses an address off the API server.
    QMRequest::send(albumLookup, {.url = address}, Json::object(),
                    guarded(this, [](auto& model, const QMReply<QMRawData>& result) {
                        const Json& reply = result.json();
                        const Json& data = jsonAt(reply, "data");
                        const Json& album = data.is_object() ? data : reply;
                        model.openAlbum(stringValue(jsonAt(album, "id")), stringValue(jsonAt(album, "title")));
                    }),
                    nullptr);
}

void QMHomeViewModel::parseSliderModel(const std::shared_ptr<QMAdvertisementModel>& advert) {
    if (!advert) return;
    const std::string& type = advert->mainType;
    if (type == "album") {
        if (advert->identifier) openAlbum(std::to_string(*advert->identifier), advert->title);
        else lookUpAlbumAt(advert->tintUrlString);
    } else if (type == "course") {
        if (auto material = QMRouter::to<QMStudioRoutes>()->material(advert->identifier ? std::to_string(*advert->identifier) : "")) {
            material->setTitle(advert->title);
            pushViewController(material, true);
        }
    } else if (type == "advert") {
        UIApplication::sharedApplication().openURL(advert->tintUrlString);
    } else if (type == "custom") {
        auto web = std::make_shared<QMCommonWebViewController>();
        web->urlString = advert->tintUrlString;
        web->titleStr = advert->title;
        web->needGoBack = true;
        web->needShare = advert->isShare.value_or(0) != 0;
        web->shareTitle = advert->title;
        web->shareUrl = advert->schemeUrl;
        web->shareMessage = advert->content;
        web->shareImageUrl = advert->shareImageUrlString;
        pushViewController(web, true);
    } else if (type == "app") {
        auto host = delegate.lock();
        auto tabs = host ? host->tabBarController() : nullptr;
        auto nav = tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()) : nullptr;
        QMActivityService::activityPushController(nav, advert->tintUrlString);
    } else if (type == "third_advert") {
        const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
        static const char* const kClicks[] = {"", "baidu", "tencent", "harmight", "xunfei"};
        if (code < 1 || code > 4) return;
        MobClick::event("home_banner_adver", {{"click", kClicks[code]}});
        if (code == 2) {
            auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(advert->thirdPartyModel);
            if (gdt) gdt->clickAd(std::dynamic_pointer_cast<GDTNativeAdData>(advert->thirdPartyAdsObject));
        } else if (code == 4) {
            auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(advert->thirdPartyModel);
            if (ifly) ifly->clickAd(std::dynamic_pointer_cast<IFLYNativeAdData>(advert->thirdPartyAdsObject));
        } else if (code == 3) {
            auto harmight = std::dynamic_pointer_cast<QMHarmightAds>(advert->thirdPartyModel);
            if (harmight) harmight->reportAdsClick();
            auto web = std::make_shared<QMCommonWebViewController>();
            web->titleStr = advert->title;
            if (auto data = std::dynamic_pointer_cast<QMHarmightResponseModel>(advert->thirdPartyAdsObject))
                if (data->adsModel && data->adsModel->bannerModel) web->urlString = data->adsModel->bannerModel->pageUrlString;
            pushViewController(web, true);
        }
    }
}

void QMHomeViewModel::showPersonHomePageWithUID(const std::string& uid, const std::string& module) {
    if (module == "best_show") MobClick::event("home_aceshow_avatar");
    else if (module == "show") MobClick::event("home_newdub_avatar");
    pushViewController(QMRouter::to<QMPeopleRoutes>()->personHomePage(uid), true);
}

void QMHomeViewModel::showMoreTeachingMeterialListWithCategoryID(const std::string& categoryID) {
    if (auto textbooks = QMRouter::to<QMAlbumsRoutes>()->textbooks(QMTextbooksOpening{.categoryId = categoryID}))
        pushViewController(textbooks, true);
}

void QMHomeViewModel::showMoreCourseListCoureType(long type, const std::string& title, const std::string& categoryID) {
    auto list = std::make_shared<QMHomeMoreCourseListViewController>(type);
    list->setTitle(title);
    list->currentLevel = currentLevel;
    list->categoryId = categoryID;
    pushViewController(list, true);
}

void QMHomeViewModel::showWebViewControllerWithItem(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance) {
    if (!entrance || entrance->urlString.empty()) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = entrance->urlString;
    web->titleStr = entrance->title;
    pushViewController(web, true);
}

void QMHomeViewModel::showVIPAreaViewController() { pushViewController(std::make_shared<QMVIPAreaHomeViewController>(), true); }

void QMHomeViewModel::showRankListViewController() { pushViewController(QMRouter::to<QMRanksRoutes>()->rankPage(std::nullopt), true); }

void QMHomeViewModel::showClockInViewController() {
    if (auto clockIn = QMRouter::to<QMActivitiesRoutes>()->clockIn()) pushViewController(clockIn, true);
}
