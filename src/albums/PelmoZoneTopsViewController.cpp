#include "src/albums/PelmoZoneTopsViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/GIFRefreshHeader.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cmath>
#include <cstdlib>

namespace {
UIColor topsRGB(int r, int g, int b, double a = 1) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a); }
CGFloat topsScreenWidth() { return std::floor(UIScreen::mainScreen()->bounds().size.width); }

void shadowed(CALayer& layer, CGSize offset, CGFloat radius, float opacity) {
    layer.shadowColor = UIColor::blackColor();
    layer.shadowOffset = offset;
    layer.shadowRadius = radius;
    layer.shadowOpacity = opacity;
}

std::shared_ptr<UILabel> countLabel(CGRect frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setTextColor(UIColor::grayColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Left);
    label->setClipsToBounds(false);
    label->userInteractionEnabled = false;
    return label;
}

}  // namespace

// --- the row ---

std::shared_ptr<TopShowCell> TopShowCell::create(CGRect frame) {
    auto cell = std::make_shared<TopShowCell>(frame);
    cell->build();
    return cell;
}

TopShowCell::TopShowCell(CGRect frame) : UICollectionViewCell(frame), attachData_(std::make_shared<Json>()) {}

Json& TopShowCell::attachData() { return *attachData_; }

UIColor TopShowCell::rankColor(long rank) {
    switch (rank) {
        case 1: return topsRGB(232, 95, 59);
        case 2: return topsRGB(234, 122, 61);
        case 3: return topsRGB(239, 155, 67);
        default: return topsRGB(143, 143, 143);
    }
}

void TopShowCell::build() {
    const CGFloat h = bounds().size.height, W = bounds().size.width;
    coverImageView = std::make_shared<UIImageView>(CGRect{0, 0, W, h});
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    coverImageView->setBackgroundColor(topsRGB(233, 233, 233));
    contentView()->addSubview(coverImageView);
    auto backdrop = std::make_shared<UIImageView>(CGRect{-100, -1, W + 101, h + 1});
    backdrop->setImage(UIImage::imageNamed("whiteBackGround"));
    backdrop->contentMode = UIViewContentMode::ScaleAspectFill;
    backdrop->layer().borderColor = UIColor::grayColor();
    backdrop->layer().borderWidth = 0.5;
    coverImageView->addSubview(backdrop);

    titleLabel = countLabel({100, h / 4 - 10, W, h / 4 - 5});
    coverImageView->addSubview(titleLabel);
    timeMark = std::make_shared<UILabel>(CGRect{105, h / 4 + 14, 100, 30});
    timeMark->setTextColor(UIColor::grayColor());
    timeMark->setFont(UIFont::boldSystemFontOfSize(12));
    timeMark->setText("2014.12.23");
    coverImageView->addSubview(timeMark);

    avatar = std::make_shared<UIImageView>(CGRect{(320.0 / 3 - h) / 2 + h / 6, h / 6 - 8, 2 * h / 3, 2 * h / 3});
    avatar->setAlpha(0.9);
    avatar->contentMode = UIViewContentMode::ScaleAspectFit;
    avatar->layer().cornerRadius = h / 3;
    avatar->setClipsToBounds(true);
    avatar->layer().borderColor = UIColor::whiteColor();
    avatar->layer().borderWidth = 1;
    shadowed(avatar->layer(), {0, 3}, 1, 0.1f);
    coverImageView->addSubview(avatar);

    namelabel = std::make_shared<UILabel>(CGRect{0, h - 26, h, 30});
    namelabel->setTextColor(UIColor::grayColor());
    namelabel->setAlpha(0.8);
    namelabel->setTextAlignment(NSTextAlignment::Center);
    namelabel->setFont(UIFont::boldSystemFontOfSize(13));
    coverImageView->addSubview(namelabel);

    ranklabel = std::make_shared<UILabel>(CGRect{(320.0 / 3 - h) / 2 + h / 2 + 16, h / 2, h / 5, 12});
    ranklabel->setText("1");
    ranklabel->setTextColor(UIColor::whiteColor());
    ranklabel->setAlpha(0.8);
    ranklabel->setTextAlignment(NSTextAlignment::Center);
    ranklabel->setFont(UIFont::boldSystemFontOfSize(9));
    ranklabel->layer().cornerRadius = 6;
    ranklabel->setClipsToBounds(true);
    ranklabel->layer().borderColor = UIColor::whiteColor();
    ranklabel->layer().borderWidth = 1;
    shadowed(ranklabel->layer(), {0, 3}, 1, 0.1f);
    ranklabel->setBackgroundColor(rankColor(0));
    coverImageView->addSubview(ranklabel);

    bottomBarView = std::make_shared<UIView>(CGRect{0, h - 20, 320, 20});
    bottomBarView->setBackgroundColor(UIColor::clearColor());
    bottomBarView->setClipsToBounds(false);
    contentView()->addSubview(bottomBarView);
    commentNum = countLabel({108, 0, 100, 20});
    commentNum->setText("  23");
    iconComments = std::make_shared<UIImageView>(CGRect{-6, 3, 13, 22});
    iconComments->setImage(UIImage_Color::imageWithColor(UIImage::imageNamed("latestCommentIcon.png"), UIColor::grayColor()));
    iconComments->contentMode = UIViewContentMode::ScaleAspectFit;
    commentNum->addSubview(iconComments);
    bottomBarView->addSubview(commentNum);
    hotLabel = countLabel({168, 0, 50, 20});
    iconViews = std::make_shared<UIImageView>(CGRect{0, 3, 13, 22});
    iconViews->setImage(UIImage_Color::imageWithColor(UIImage::imageNamed("thumbs-up"), UIColor::grayColor()));
    iconViews->contentMode = UIViewContentMode::ScaleAspectFit;
    hotLabel->addSubview(iconViews);
    bottomBarView->addSubview(hotLabel);
    collegeName = std::make_shared<UILabel>(CGRect{200, -8, 110, 28});
    collegeName->setTextAlignment(NSTextAlignment::Right);
    collegeName->setTextColor(UIColor::whiteColor());
    collegeName->setFont(UIFont::boldSystemFontOfSize(15));
    collegeName->setBackgroundColor(UIColor::clearColor());
    collegeName->userInteractionEnabled = false;
    shadowed(collegeName->layer(), {0, 1}, 3, 1);
    bottomBarView->addSubview(collegeName);

    descriptionLabel = std::make_shared<UILabel>();   // made, never placed
    authorLabel = std::make_shared<UILabel>();
    contentView()->addSubview(authorLabel);
}

void TopShowCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    if (!coverImageView) return;
    const CGFloat h = bounds().size.height, W = bounds().size.width;
    coverImageView->setFrame(bounds());
    titleLabel->setFrame({100, h / 4 - 10, W, h / 4 - 5});
    titleLabel->setTextAlignment(NSTextAlignment::Left);
    titleLabel->setTextColor(UIColor::grayColor());
    hotLabel->setFrame({160, 0, 50, 20});
}

void TopShowCell::clearContents() {
    *attachData_ = nullptr;
    avatar->setImage(nullptr);
    coverImageView->setImage(nullptr);
    for (const auto& label : {titleLabel, hotLabel, commentNum, descriptionLabel, collegeName, timeMark}) label->setText("");
    cellType.clear();
    ranklabel->setBackgroundColor(rankColor(0));
}

// --- the screen ---

const Json& PelmoZoneTopsViewController::courseArray() const {
    static const Json empty = Json::array();
    return courseArray_ ? *courseArray_ : empty;
}

void PelmoZoneTopsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    automaticallyAdjustsScrollViewInsets = false;
    setTitle("");
    courseArray_ = std::make_shared<Json>(Json::array());
    const CGFloat W = topsScreenWidth();

    segmentControl_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Pelmo课程", "Pelmo榜单"});
    segmentControl_->setSelectedSegmentIndex(1);
    segmentControl_->addTarget(self<PelmoZoneTopsViewController>(), &PelmoZoneTopsViewController::segmentChangedValue,
                               UIControlEventValueChanged);
    navigationItem()->setTitleView(segmentControl_);

    auto choice = [&](const std::shared_ptr<UIView>& bar, CGRect frame, const std::string& image, long tag,
                      void (PelmoZoneTopsViewController::*action)(const std::shared_ptr<UIButton>&)) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->setImage(UIImage::imageNamed(image + "_"), UIControlStateSelected);
        button->tag = tag;
        button->addTarget(self<PelmoZoneTopsViewController>(), action, UIControlEventTouchUpInside);
        bar->addSubview(button);
        return button;
    };
    topSegmentBar = std::make_shared<UIView>(CGRect{0, 0, W, 37});
    topSegmentBar->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(topSegmentBar);
    timeDayButton = choice(topSegmentBar, {0, 0, W / 3, 37}, "day", 0, &PelmoZoneTopsViewController::timeButtonTap);
    timeWeekButton = choice(topSegmentBar, {W / 3, 0, W / 3, 37}, "week", 1, &PelmoZoneTopsViewController::timeButtonTap);
    timeAllButton = choice(topSegmentBar, {2 * W / 3, 0, W / 3, 37}, "all", 2, &PelmoZoneTopsViewController::timeButtonTap);
    timeAllButton->setBackgroundImage(UIImage::imageNamed("all"));

    bottomSegmentBar = std::make_shared<UIView>(CGRect{0, 0, W, 50});
    bottomSegmentBar->setBackgroundColor(topsRGB(245, 245, 245));
    view()->addSubview(bottomSegmentBar);
    countryButton = choice(bottomSegmentBar, {0, 6, std::floor(W / 3), 38}, "country", 3, &PelmoZoneTopsViewController::zoneButtonTap);
    schoolButton = choice(bottomSegmentBar, {std::floor(W / 3), 6, std::floor(W / 3), 38}, "school", 5,
                          &PelmoZoneTopsViewController::zoneButtonTap);
    classButton = choice(bottomSegmentBar, {std::floor(2 * W / 3), 6, std::floor(W / 3), 38}, "class", 4,
                         &PelmoZoneTopsViewController::zoneButtonTap);
    markView(*timeDayButton, PelmoZoneTopsIds::dayButton);
    markView(*timeWeekButton, PelmoZoneTopsIds::weekButton);
    markView(*timeAllButton, PelmoZoneTopsIds::allTimeButton);
    markView(*countryButton, PelmoZoneTopsIds::countryButton);
    markView(*schoolButton, PelmoZoneTopsIds::schoolButton);
    markView(*classButton, PelmoZoneTopsIds::classButton);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    layout->minimumLineSpacing = 0.8;
    layout->minimumInteritemSpacing = 0.4;
    layout->itemSize = {W, kRowHeight};
    collectionView = std::make_shared<UICollectionView>(CGRect{0, 37, W, 100}, layout);
    markView(*collectionView, PelmoZoneTopsIds::ranking);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->alwaysBounceVertical = true;
    collectionView->delaysContentTouches = true;
    collectionView->setClipsToBounds(true);
    collectionView->registerClass("TopShowCell", [](const std::string&) { return TopShowCell::create({0, 0, topsScreenWidth(), kRowHeight}); });
    collectionView->setDataSourceAndDelegate(self<PelmoZoneTopsViewController>());
    view()->insertSubview(collectionView, 0);

    onContentSign = std::make_shared<UIImageView>(CGRect{0, 0, 132, 132});
    onContentSign->setImage(UIImage::imageNamed("nocontent"));
    onContentSign->contentMode = UIViewContentMode::ScaleAspectFit;
    onContentSign->setAlpha(0.8);

    refreshHeader = GIFRefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& tops) { tops.getData(); }));
    if (auto path = NSBundle::mainBundle()->pathForResource("Miniballs@2x", "gif")) {
        if (auto gif = FileIO::readFile(*path)) {
            refreshHeader->setProgressImages(GIFRefreshHeader::framesOfGIF(*gif, 2));
            refreshHeader->setLoadingImages(GIFRefreshHeader::framesOfGIF(*gif, 2));
        }
    }
    refreshHeader->setTriggerDistance(60);
    refreshHeader->setFrameRate(30);
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);

    curentTimeSelect = 0;
    curentZoneSelect = 3;
    timeDayButton->setSelected(true);
    countryButton->setSelected(true);
}

void PelmoZoneTopsViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    topSegmentBar->setFrame({0, 0, b.size.width, 37});
    bottomSegmentBar->setFrame({0, b.size.height - 50, b.size.width, 50});
    collectionView->setFrame({0, 37, b.size.width, std::max<CGFloat>(b.size.height - 37 - 50, 0)});
    const CGRect list = collectionView->bounds();
    onContentSign->setFrame({(list.size.width - 132) / 2, list.size.height / 2 - 100 - 66, 132, 132});
}

void PelmoZoneTopsViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    segmentControl_->setSelectedSegmentIndex(1);
    setClearNavigationBar(false);
}

void PelmoZoneTopsViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    getData();
}

void PelmoZoneTopsViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    StatusHUD::dismiss();
}

void PelmoZoneTopsViewController::segmentChangedValue() {
    if (segmentControl_->selectedSegmentIndex() != 0) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
}

void PelmoZoneTopsViewController::selectIn(const std::shared_ptr<UIView>& bar, const std::shared_ptr<UIButton>& button) {
    for (const auto& sub : bar->subviews())
        if (auto other = std::dynamic_pointer_cast<UIButton>(sub)) other->setSelected(false);
    button->setSelected(true);
}

void PelmoZoneTopsViewController::timeButtonTap(const std::shared_ptr<UIButton>& button) {
    selectIn(topSegmentBar, button);
    curentTimeSelect = button->tag;
    getData();
}

void PelmoZoneTopsViewController::zoneButtonTap(const std::shared_ptr<UIButton>& button) {
    selectIn(bottomSegmentBar, button);
    curentZoneSelect = button->tag;
    getData();
}

std::string PelmoZoneTopsViewController::timeTypeCode(long tag) {
    switch (tag) {
        case 1: return "2";
        case 2: return "3";
        default: return "1";
    }
}

std::string PelmoZoneTopsViewController::zoneTypeCode(long tag) {
    switch (tag) {
        case 4: return "1";
        case 5: return "2";
        default: return "0";
    }
}

void PelmoZoneTopsViewController::getData() {
    StatusHUD::showWithStatus("正在玩命加载...");
    getShowTop_uid(QMLoginUser::userID().value_or(""), "1", timeTypeCode(curentTimeSelect), zoneTypeCode(curentZoneSelect));
}

// Requests are not cancelled; each carries its number and only the reply of the latest one is
// taken, so a slow reply for an earlier period or scope never replaces the list chosen since.
void PelmoZoneTopsViewController::getShowTop_uid(const std::string&, const std::string& pelmo, const std::string& timeType,
                                                 const std::string& pelmoType) {
    onContentSign->removeFromSuperview();
    const auto request = ++latestRequest_;
    QMAlbumEndpoints::pelmoTops.send(
        QMAlbumEndpoints::PelmoTopsParams{pelmo, timeType, pelmoType},
        guarded(this, [request](auto& tops, const QMReply<QMRawData>& reply) {
            if (request != tops.latestRequest_) return;
            tops.handleReply(reply.json());
        }),
        guarded(this, [request](auto& tops, const QMNetReply&) {
            if (request != tops.latestRequest_) return;
            StatusHUD::dismiss();
            tops.showHUDError();
            tops.collectionView->reloadData();
            tops.refreshHeader->endRefreshing();
        }));
}

void PelmoZoneTopsViewController::handleReply(const Json& object) {
    collectionView->setContentOffset({0, -collectionView->contentInset().top}, true);
    refreshHeader->endRefreshing();
    if (object.is_null()) {
        StatusHUD::showErrorWithStatus("错误");
        return;
    }
    if (!object.is_object()) return;
    const Json& status = jsonAt(object, "status");
    if (intValue(status) != 0) {
        const Json& data = jsonAt(object, "data");
        if (data.is_array()) {
            *courseArray_ = data;
            collectionView->reloadData();
            if (data.empty()) collectionView->addSubview(onContentSign);
        }
        StatusHUD::dismiss();
        return;
    }
    StatusHUD::showErrorWithStatus(format("%@", jsonAt(object, "msg")));
    collectionView->reloadData();
}

// --- texts ---

std::string PelmoZoneTopsViewController::returnShowTime(const std::string& text) {
    auto time = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
    if (!time) return "";
    const long s = static_cast<long>(std::fabs(Clock::now() - *time));
    if (s <= 60) return std::to_string(s) + "秒前";
    if (s <= 3600) return std::to_string(s / 60) + "分钟前";
    if (s <= 86400) return std::to_string(s / 3600) + "小时前";
    return NSDateFormatter::format(*time, "MM-dd HH:mm");
}

std::string PelmoZoneTopsViewController::likesText(const Json& supports) {
    if (integerValue(supports) >= 10000) return format(" %.2fw", doubleValue(supports) / 10000);
    return format("%@", supports);
}

std::string PelmoZoneTopsViewController::schoolLine(const Json& work) {
    const std::string area = stringValue(jsonAt(work, "area"));
    std::string province, separator;
    if (area.size() >= 3) {
        auto path = NSBundle::mainBundle()->pathForResource("Unidic", "plist");
        auto table = path ? Plist::readFileShared(*path) : nullptr;
        const Json& name = table ? jsonAt(jsonAt(*table, "100"), area.substr(0, 2)) : Json::object();
        if (name.is_string()) {
            province = name.get<std::string>();
            separator = ".";
        }
    }
    return format("%@%@%@", province, separator, jsonAt(work, "school_str"));
}

// --- the list ---

NSInteger PelmoZoneTopsViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(courseArray().size());
}

std::shared_ptr<UICollectionViewCell> PelmoZoneTopsViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                       const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TopShowCell>(cv.dequeueReusableCellWithReuseIdentifier("TopShowCell", ip));
    if (!cell) return cell;
    cell->setFrame({cell->frame().origin, {topsScreenWidth(), kRowHeight}});
    cell->clearContents();
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(courseArray().size())) return cell;
    const Json& work = courseArray()[static_cast<std::size_t>(ip.item())];
    if (!work.is_object()) return cell;
    cell->attachData() = work;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell->coverImageView, stringValue(jsonAt(work, "pic")),
                                                         UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    cell->coverImageView->setAlpha(1);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell->avatar, stringValue(jsonAt(work, "avatar")), nullptr, nullptr);
    cell->namelabel->setText(format("%@", jsonAt(work, "nickname")));
    const long rank = ip.item() + 1;
    cell->ranklabel->setText(std::to_string(rank));
    cell->ranklabel->setBackgroundColor(TopShowCell::rankColor(rank));
    cell->collegeName->setText(format("%@", jsonAt(work, "nickname")));
    cell->titleLabel->setText(stringValue(jsonAt(work, "course_title")));
    if (work.contains("supports")) {
        cell->hotLabel->setText(likesText(jsonAt(work, "supports")));
        cell->hotLabel->setTextAlignment(NSTextAlignment::Center);
        cell->hotLabel->setFont(UIFont::boldSystemFontOfSize(13));
        cell->commentNum->setText(format("   %@", jsonAt(work, "comments")));
        cell->timeMark->setText(returnShowTime(stringValue(jsonAt(work, "create_time"))));
        cell->collegeName->setText(schoolLine(work));
    }
    return cell;
}

void PelmoZoneTopsViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TopShowCell>(cv.cellForItemAtIndexPath(ip));
    if (!cell || !cell->attachData().is_object()) return;
    auto nav = navigationController();
    if (!nav) return;
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(jsonAt(cell->attachData(), "id")), 0, false), true);
}
