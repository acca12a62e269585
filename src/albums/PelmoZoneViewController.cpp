#include "src/albums/PelmoZoneViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/albums/NewMoreCourseViewController.h"
#include "src/albums/PelmoZoneCells.h"
#include "src/albums/PelmoZoneTopsViewController.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMEndpoint.h"

#include <cctype>
#include <cmath>

const PelmoZoneViewController::ZoneClass PelmoZoneViewController::kClasses[kClassCount] = {
    {"晨读班@2x.png", 1, "晨读班"},          {"集训营@2x.png", 2, "集训营"},
    {"初级课程@2x.png", 3, "初级课程"},      {"中级课程@2x.png", 4, "中级课程"},
    {"高级课程1@2x.png", 5, "高级课程1.0"},  {"高级课程2@2x.png", 7, "高级课程2.0"},
    {"影视课程1@2x.png", 6, "影视课程 1.0"}, {"影视课程2@2x.png", 8, "影视课程 2.0"},
};

namespace {
constexpr const char* kWaitText = "请稍等...";
// A class's courses ("pelmo", "rows"), the whole reply.
constexpr QMEndpoint<QMJsonParams, QMRawData> pelmoClassCourses = QMHomeEndpoints::courseList.whole();
CGFloat pelmoScreenWidth() { return std::floor(UIScreen::mainScreen()->bounds().size.width); }
}  // namespace

std::string PelmoZoneViewController::hotline() { return QMAppSettings::text("pelmoHotline"); }

std::string PelmoZoneViewController::hotlineDigits() {
    std::string digits;
    for (char c : hotline())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

std::string PelmoZoneViewController::rightsNotice() { return QMAppSettings::text("pelmoRightsNotice"); }
std::string PelmoZoneViewController::webSite() { return QMAppSettings::text("pelmoWebSite"); }

PelmoZoneViewController::PelmoZoneViewController()
    : sliders_(std::make_unique<Json>(Json::array())), classes_(std::make_unique<Json>(Json::array())) {}

PelmoZoneViewController::~PelmoZoneViewController() = default;

Json& PelmoZoneViewController::_slidersArray() { return *sliders_; }
Json& PelmoZoneViewController::_classesArray() { return *classes_; }

void PelmoZoneViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    curentClassID = 1000;
    get_pelmoZonePageData();
    flowLayout = std::make_shared<UICollectionViewFlowLayout>();
    flowLayout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    flowLayout->minimumInteritemSpacing = 0.1;
    flowLayout->minimumLineSpacing = 1;
    flowLayout->headerReferenceSize = {50, 1};
    _collectionView = std::make_shared<UICollectionView>(view()->bounds(), flowLayout);
    _collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    _collectionView->registerClass("cvCell", [](const std::string&) { return PelmoZoneCell::create({0, 0, 187, 111}); });
    _collectionView->registerClass("BarnerCell", [](const std::string&) { return BarnerCell::create({0, 0, pelmoScreenWidth(), 150}); });
    _collectionView->registerClass("ContactUsCell", [](const std::string&) { return ContactUsCell::create({0, 0, pelmoScreenWidth(), 50}); });
    _collectionView->registerSupplementaryClass(UICollectionElementKindSectionHeader, "header",
                                                [](const std::string&) { return std::make_shared<UICollectionReusableView>(); });
    _collectionView->setBackgroundColor(UIColor::clearColor());
    _collectionView->delaysContentTouches = false;
    _collectionView->setClipsToBounds(true);
    _collectionView->setDataSourceAndDelegate(self<PelmoZoneViewController>());
    view()->addSubview(_collectionView);

    setTitle("");
    segmentControl_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Pelmo课程", "Pelmo榜单"});
    segmentControl_->setSelectedSegmentIndex(0);
    segmentControl_->addTarget(self<PelmoZoneViewController>(), &PelmoZoneViewController::segmentChangedValue, UIControlEventValueChanged);
    navigationItem()->setTitleView(segmentControl_);
    initCallView();
}

void PelmoZoneViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    segmentControl_->setSelectedSegmentIndex(0);
}

void PelmoZoneViewController::segmentChangedValue() {
    if (segmentControl_->selectedSegmentIndex() != 1) return;
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<PelmoZoneTopsViewController>(), false);
}

void PelmoZoneViewController::initCallView() {
    const CGFloat W = pelmoScreenWidth(), H = view()->bounds().size.height;
    callBar = std::make_shared<UIView>(CGRect{0, H - 60, W, 60});
    callBar->autoresizingMask = UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth;
    callBar->setBackgroundColor(UIColor::colorWithRed(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    view()->addSubview(callBar);
    auto label = [&](CGFloat y, const std::string& text, CGFloat size) {
        auto l = std::make_shared<UILabel>(CGRect{(W - 100) / 2, y, 100, 30});
        l->autoresizingMask = UIViewAutoresizingFlexibleTopMargin;
        l->setText(text);
        l->setFont(UIFont::systemFontOfSize(size));
        l->setTextAlignment(NSTextAlignment::Center);
        l->adjustsFontSizeToFitWidth = true;
        view()->addSubview(l);
        return l;
    };
    hotlineLabel = label(H - 55, hotline(), 15);
    noticeLabel = label(H - 35, rightsNotice(), 11);
    callButton = UIButton::buttonWithType(UIButtonType::Custom);
    callButton->setFrame({0, H - 50, W, 50});
    callButton->autoresizingMask = UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth;
    callButton->addTarget(self<PelmoZoneViewController>(), &PelmoZoneViewController::callBtnTapped, UIControlEventTouchUpInside);
    view()->addSubview(callButton);
}

void PelmoZoneViewController::callBtnTapped() {
    if (!callWebView) {
        callWebView = std::make_shared<UIWebView>(CGRect{0, 0, 0, 0});
        callWebView->setHidden(true);
        view()->addSubview(callWebView);
    }
    callWebView->loadRequest(NSURLRequest::requestWithURL("tel:" + hotlineDigits()));
}

// --- page data ---

void PelmoZoneViewController::get_pelmoZonePageData() {
    StatusHUD::showWithStatus(kWaitText);
    QMAlbumEndpoints::pelmoIndex.send(
        QMNoParams{},
        guarded(this, [](auto& zone, const QMReply<QMRawData>& reply) {
            StatusHUD::dismiss();
            const Json& page = reply.json();
            if (!reply.ok() || !page.is_object()) return;
            if (page.contains("sliders")) zone._slidersArray() = jsonAt(page, "sliders");
            if (page.contains("classes")) zone._classesArray() = jsonAt(page, "classes");
            zone._collectionView->reloadData();
        }),
        guarded(this, [](auto& zone, const QMNetReply&) {
            StatusHUD::dismiss();
            zone.showHUDError();
        }));
}

// --- classes ---

void PelmoZoneViewController::getPelmoCourseListByClassID(int classID, const std::string& className) {
    curentClassID = classID;
    StatusHUD::showWithStatus(kWaitText);
    QMRequest::send(
        pelmoClassCourses, QMParams::json(QMAlbumEndpoints::PelmoClassCoursesParams{std::to_string(classID), 150}),
        guarded(this, [classID, className](auto& zone, const QMReply<QMRawData>& reply) {
            StatusHUD::dismiss();
            const Json& object = reply.json();
            if (object.is_object() && object.contains("status") && reply.status == 0) {
                // A locked class: the alert takes the class code, checked by its second button.
                auto alert = std::make_shared<UIAlertView>("", reply.msg.value_or(""), zone.template self<PelmoZoneViewController>(),
                                                           std::string("取消"), std::vector<std::string>{"确定"});
                alert->alertViewStyle = UIAlertViewStyle::PlainTextInput;
                zone.verifyCodeFeild = alert->textFieldAtIndex(0);
                alert->show();
                return;
            }
            if (!object.is_object() || !jsonAt(object, "data").is_array()) return;
            auto list = std::make_shared<NewMoreCourseViewController>();
            list->setTitle(className);
            list->pelmo_id = std::to_string(classID);
            if (auto nav = zone.navigationController()) nav->pushViewController(list, true);
        }),
        guarded(this, [](auto& zone, const QMNetReply&) {
            StatusHUD::dismiss();
            zone.showHUDError();
        }));
}

void PelmoZoneViewController::alertViewClickedButtonAtIndex(UIAlertView&, NSInteger buttonIndex) {
    if (buttonIndex != 1) return;
    // Checked once the alert has gone, so the busy HUD stands over the zone and not the alert.
    const std::string code = verifyCodeFeild ? verifyCodeFeild->text() : std::string();
    dispatch_main_async(guarded(this, [code](auto& zone) { zone.verifyCheckCode(code, zone.curentClassID); }));
}

void PelmoZoneViewController::verifyCheckCode(const std::string& code, int classID) {
    StatusHUD::showWithStatus(kWaitText);
    QMAlbumEndpoints::pelmoCheckCode.send(
        QMAlbumEndpoints::CheckCodeParams{std::to_string(classID), code},
        guarded(this, [classID](auto& zone, const QMReply<QMRawData>& reply) {
            StatusHUD::dismiss();
            const Json& object = reply.json();
            if (!object.is_object() || !object.contains("status")) return;
            if (reply.ok()) {
                auto alert = std::make_shared<UIAlertView>("提示", "恭喜，您已验证成功，可以直接进入学习了", nullptr, std::string("取消"));
                alert->addButtonWithTitle("进入", guarded(&zone, [classID](auto& screen) { screen.getPelmoCourseListByClassID(classID, "课程"); }));
                alert->show();
            } else if (reply.status == 0) {
                std::make_shared<UIAlertView>("提示", reply.msg.value_or(""), nullptr, std::string("确定"))->show();
            } else if (reply.status == -1) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            }
        }),
        guarded(this, [](auto& zone, const QMNetReply&) {
            StatusHUD::dismiss();
            zone.showHUDError();
        }));
}

// --- banners ---

void PelmoZoneViewController::barnerDidSelectItemAtIndex(int index) {
    if (index < 0 || !_slidersArray().is_array() || index >= static_cast<int>(_slidersArray().size())) return;
    const Json& href = jsonAt(_slidersArray()[static_cast<std::size_t>(index)], "href");
    const std::string link = href.is_string() ? href.get<std::string>() : std::string();
    UIApplication::sharedApplication().openURL(NSString_plus::isKindOfURL(link) ? link : webSite());
}

// --- grid ---

NSInteger PelmoZoneViewController::numberOfSectionsInCollectionView(UICollectionView&) { return 2; }

NSInteger PelmoZoneViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    return section == 0 ? 1 : kClassCount;
}

std::optional<CGSize> PelmoZoneViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                         const NSIndexPath& ip) {
    const CGFloat W = pelmoScreenWidth();
    if (ip.section == 0) return CGSize{W, 150};
    if (ip.section == 1) {
        const CGFloat w = (W - 1) * 0.5;
        return CGSize{w, w / 160 * 95};
    }
    return CGSize{W, 50};
}

std::shared_ptr<UICollectionViewCell> PelmoZoneViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    if (ip.section == 0) {
        auto banner = std::dynamic_pointer_cast<BarnerCell>(cv.dequeueReusableCellWithReuseIdentifier("BarnerCell", ip));
        if (!banner) return banner;
        if (_slidersArray().is_array() && !_slidersArray().empty()) banner->barnerDataArray = _slidersArray();
        banner->layoutSubviews();
        banner->tapBlock = guarded(this, [](auto& zone, int index) { zone.barnerDidSelectItemAtIndex(index); });
        banner->titlelable->setBackgroundColor(UIColor::clearColor());
        banner->titlelable->setTextColor(UIColor::clearColor());
        return banner;
    }
    auto cell = std::dynamic_pointer_cast<PelmoZoneCell>(cv.dequeueReusableCellWithReuseIdentifier("cvCell", ip));
    if (!cell) return cell;
    cell->clearData();
    cell->setTag(ip.item());
    return cell;
}

std::shared_ptr<UICollectionReusableView> PelmoZoneViewController::collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv,
                                                                                                                const std::string& kind,
                                                                                                                const NSIndexPath& ip) {
    return cv.dequeueReusableSupplementaryViewOfKind(kind, "header", ip);
}

void PelmoZoneViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, false);
    if (ip.section != 1) return;
    auto cell = cv.cellForItemAtIndexPath(ip);
    const NSInteger row = cell ? cell->tag : ip.item();
    if (row < 0 || row >= kClassCount) return;
    getPelmoCourseListByClassID(kClasses[row].classID, kClasses[row].name);
}
