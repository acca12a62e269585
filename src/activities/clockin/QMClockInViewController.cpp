#include "src/activities/clockin/QMClockInViewController.h"

#include "platform/core/Calendar.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/clockin/QMClockInCalenderView.h"
#include "src/activities/clockin/QMClockInCollectionViewCell.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMClockInService.h"
#include "src/activities/clockin/QMClockInUsersViewController.h"
#include "src/activities/clockin/QMDubbingChestView.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMRanksRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double kDaySeconds = 86400;
constexpr double kHeaderHeight = 230;

const Calendar& stripCalendar() {
    // Gregorian, UTC+8, weeks from Monday.
    static const Calendar calendar(TimeZone::forSecondsFromGMT(kQMClockInZoneSeconds), 2);
    return calendar;
}

// "M.dd" of a day start in UTC+8 (7.03 for 3 July).
std::string stripDateText(double time) {
    const auto parts = stripCalendar().components(time);
    return format("%ld.%02ld", parts.month, parts.day);
}

// Numeric comparison of dotted version texts ("10.3" is above "9.0").
bool versionBelow(const std::string& version, const std::string& other) {
    std::stringstream a(version), b(other);
    std::string pa, pb;
    while (true) {
        const bool hasA = bool(std::getline(a, pa, '.')), hasB = bool(std::getline(b, pb, '.'));
        if (!hasA && !hasB) return false;
        const long na = hasA ? std::atol(pa.c_str()) : 0, nb = hasB ? std::atol(pb.c_str()) : 0;
        if (na != nb) return na < nb;
    }
}

std::string userKey(const char* key) { return format("%@_%@", key, QMLoginUser::userID().value_or("")); }

std::shared_ptr<UIView> tapView(CGRect frame, TargetAction action) {
    auto view = std::make_shared<UIView>(frame);
    view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(std::move(action)));
    return view;
}

std::shared_ptr<UILabel> plainLabel(CGRect frame, const UIFontPtr& font, const UIColor& color,
                                    NSTextAlignment alignment = NSTextAlignment::Left) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

// --- opening ---

void QMClockInViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    showLoadingViewWithCompletedBlock(nullptr);
    queryClockInData();
    queryClockInUserData();
}

void QMClockInViewController::setupData() { css = QMStyleSheet::currentStyleSheet(); }

void QMClockInViewController::setupView() {
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = false;
    buildPage();
    auto self = this->self<QMClockInViewController>();
    scrollView->setBackgroundColor(css->color_8);
    scrollView->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(std::static_pointer_cast<UICollectionViewDelegate>(self)));

    shareButton->setTitle(std::string("分享一下"));
    shareButton->setTitleColor(UIColor::whiteColor());
    shareButton->titleLabel()->setFont(css->fontOfH2);
    shareButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1), UIControlStateNormal);
    shareButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    shareButton->layer().cornerRadius = 4;
    shareButton->setClipsToBounds(true);
    shareButton->addTarget(self, &QMClockInViewController::shareButtonClickAction, UIControlEventTouchUpInside);
    startClockInButton->addTarget(self, &QMClockInViewController::startClockInButtonClickAction, UIControlEventTouchUpInside);

    // The reminder item of the bar: "打卡提醒" and its switch.
    auto container = std::make_shared<UIView>(CGRect{0, 0, 105, 44});
    rightLabel = plainLabel(CGRect{0, 0, 50, 44}, css->fontOfH4, UIColor::whiteColor());
    markView(*rightLabel, QMClockInIds::reminderLabel);
    rightLabel->setText("打卡提醒");
    container->addSubview(rightLabel);
    rightSwitch = std::make_shared<UISwitch>(CGRect{54, 6.5, 51, 31});
    rightSwitch->onTintColor = css->color_1;
    rightSwitch->setOn(getClockInAlertStatus());
    rightSwitch->addTarget(self, &QMClockInViewController::rightSwitchAction, UIControlEventValueChanged);
    container->addSubview(rightSwitch);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(container)});

    // The month calendar over a dimmed mask; a tap on the mask closes it.
    maskView = tapView(view()->bounds(), TargetAction::make(self, &QMClockInViewController::hideCalendarAction));
    markView(*maskView, QMClockInIds::calendarMask);
    maskView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    maskView->setHidden(true);
    view()->addSubview(maskView);
    calendarView = QMClockInCalenderView::create();
    maskView->addSubview(calendarView);
    std::weak_ptr<QMClockInViewController> weak = self;
    calendarView->previousBlock = [weak] {
        if (auto screen = weak.lock()) screen->previousMonth();
    };
    calendarView->nextBlock = [weak] {
        if (auto screen = weak.lock()) screen->nextMonth();
    };
    calendarView->ruleBlock = [weak] {
        if (auto screen = weak.lock()) screen->toRulePage();
    };
    calendarView->viewHeightCallBackBlock = [weak](double height) {
        if (auto screen = weak.lock()) {
            screen->calendarHeight_ = height;
            screen->view()->setNeedsLayout();
        }
    };
    view()->bringSubviewToFront(loadingView);
}

// The page as its layout file has it: the green header with the user, rank line and figures,
// the start button (or the streak once today is clocked in) over the two-week strip, today's
// users, the treasure row and the share button.
void QMClockInViewController::buildPage() {
    auto self = this->self<QMClockInViewController>();
    const double width = view()->bounds().size.width;
    scrollView = std::make_shared<UIScrollView>(view()->bounds());
    markView(*scrollView, QMClockInIds::scroll);
    scrollView->showsVerticalScrollIndicator = false;
    view()->addSubview(scrollView);

    headerBgImageView = std::make_shared<UIImageView>(CGRect{0, 0, width, kHeaderHeight});
    headerBgImageView->setImage(UIImage::imageNamed("clock_img_bg"));
    headerBgImageView->setBackgroundColor(css->color_1);
    headerBgImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    headerBgImageView->setClipsToBounds(true);
    scrollView->addSubview(headerBgImageView);
    avatarImageView = std::make_shared<UIImageView>(CGRect{15, 76, 40, 40});
    avatarImageView->layer().cornerRadius = 20;
    avatarImageView->setClipsToBounds(true);
    scrollView->addSubview(avatarImageView);
    nameLabel = plainLabel(CGRect{65, 86, width - 80, 20}, css->fontOfH2, css->color_3);
    scrollView->addSubview(nameLabel);

    rankingView = tapView(CGRect{15, 128, width - 30, 30}, TargetAction::make(self, &QMClockInViewController::rankingAction));
    markView(*rankingView, QMClockInIds::rankingRow);
    rankingView->setBackgroundColor(UIColor::whiteColor());
    rankingView->layer().cornerRadius = 15;
    rankingLabel = plainLabel(CGRect{12, 0, width - 54, 30}, css->fontOfH3, css->color_1, NSTextAlignment::Center);
    rankingView->addSubview(rankingLabel);
    scrollView->addSubview(rankingView);

    detailView = tapView(CGRect{0, 166, width, 64}, TargetAction::make(self, &QMClockInViewController::clockInDetailAction));
    markView(*detailView, QMClockInIds::detailRow);
    detailView->setBackgroundColor(UIColor::whiteColor());
    const char* captions[] = {"连续打卡(天)", "累计打卡(天)", "加入天数(天)"};
    std::shared_ptr<UILabel>* figures[] = {&detailContinousLabel, &detailTotalLabel, &detailJoinLabel};
    for (int i = 0; i < 3; ++i) {
        const double x = i * width / 3;
        *figures[i] = plainLabel(CGRect{x, 10, width / 3, 24}, css->fontOfBoldH1, css->color_1, NSTextAlignment::Center);
        detailView->addSubview(*figures[i]);
        auto caption = plainLabel(CGRect{x, 36, width / 3, 18}, css->fontOfH5, css->color_5, NSTextAlignment::Center);
        caption->setText(captions[i]);
        detailView->addSubview(caption);
    }
    scrollView->addSubview(detailView);

    auto stripBlock = std::make_shared<UIView>(CGRect{0, kHeaderHeight + 10, width, 160});
    stripBlock->setBackgroundColor(UIColor::whiteColor());
    scrollView->addSubview(stripBlock);
    startClockInButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*startClockInButton, QMClockInIds::clockInButton);
    startClockInButton->setFrame(CGRect{(width - 200) / 2, 14, 200, 52});
    startClockInButton->setBackgroundImage(UIImage::imageNamed("clock_img_button"));
    startClockInButton->setBackgroundColor(css->color_11);
    startClockInButton->layer().cornerRadius = 26;
    startClockInButton->setClipsToBounds(true);
    startClockInButton->setTitle(std::string("开始打卡"));
    startClockInButton->setTitleColor(UIColor::whiteColor());
    startClockInButton->titleLabel()->setFont(css->fontOfBoldH1);
    stripBlock->addSubview(startClockInButton);
    startClockInView = std::make_shared<UIView>(CGRect{0, 14, width, 52});
    markView(*startClockInView, QMClockInIds::clockedIn);
    startClockInView->setHidden(true);
    auto streakCaption = plainLabel(CGRect{0, 0, width, 18}, css->fontOfH4, css->color_5, NSTextAlignment::Center);
    streakCaption->setText("已连续打卡");
    startClockInView->addSubview(streakCaption);
    continuousClockInLabel = plainLabel(CGRect{0, 18, width, 34}, css->fontOfH4, css->color_3, NSTextAlignment::Center);
    markView(*continuousClockInLabel, QMClockInIds::streak);
    startClockInView->addSubview(continuousClockInLabel);
    stripBlock->addSubview(startClockInView);

    auto stripLayout = std::make_shared<UICollectionViewFlowLayout>();
    const double spacing = (width - 245) / 8;
    stripLayout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    stripLayout->itemSize = {35, 35};
    stripLayout->minimumInteritemSpacing = 0;
    stripLayout->minimumLineSpacing = spacing;
    stripLayout->sectionInset = {15, spacing, 15, spacing};
    clockInCollectionView = std::make_shared<UICollectionView>(CGRect{0, 80, width, 65}, stripLayout);
    markView(*clockInCollectionView, QMClockInIds::dayStrip);
    clockInCollectionView->tag = kStripTag;
    stripBlock->addSubview(clockInCollectionView);

    auto usersBlock = std::make_shared<UIView>(CGRect{0, kHeaderHeight + 180, width, 104});
    usersBlock->setBackgroundColor(UIColor::whiteColor());
    scrollView->addSubview(usersBlock);
    clockInUserCountLabel = plainLabel(CGRect{15, 12, width - 120, 20}, css->fontOfH3, css->color_4);
    usersBlock->addSubview(clockInUserCountLabel);
    seeAllClockInView = tapView(CGRect{width - 100, 0, 100, 44}, TargetAction::make(self, &QMClockInViewController::seeAllUserAction));
    markView(*seeAllClockInView, QMClockInIds::allUsers);
    auto seeAllUsers = plainLabel(CGRect{0, 0, 85, 44}, css->fontOfH4, css->color_5, NSTextAlignment::Right);
    seeAllUsers->setText("查看全部 >");
    seeAllClockInView->addSubview(seeAllUsers);
    usersBlock->addSubview(seeAllClockInView);
    userSeparator = std::make_shared<UIView>(CGRect{15, 43.5, width - 15, 0.5});
    usersBlock->addSubview(userSeparator);
    auto usersLayout = std::make_shared<UICollectionViewFlowLayout>();
    usersLayout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    usersLayout->itemSize = {40, 40};
    usersLayout->sectionInset = {10, 15, 10, 15};
    usersLayout->minimumLineSpacing = 10;
    usersLayout->minimumInteritemSpacing = 0;
    userCollectionView = std::make_shared<UICollectionView>(CGRect{0, 44, width, 60}, usersLayout);
    markView(*userCollectionView, QMClockInIds::users);
    userCollectionView->tag = kUsersTag;
    usersBlock->addSubview(userCollectionView);

    auto treasureBlock = std::make_shared<UIView>(CGRect{0, kHeaderHeight + 294, width, 144});
    treasureBlock->setBackgroundColor(UIColor::whiteColor());
    scrollView->addSubview(treasureBlock);
    auto treasureTitle = plainLabel(CGRect{15, 12, 150, 20}, css->fontOfH3, css->color_3);
    treasureTitle->setText("我的百宝箱");
    treasureBlock->addSubview(treasureTitle);
    seeAllTreasureView = tapView(CGRect{width - 100, 0, 100, 44}, TargetAction::make(self, &QMClockInViewController::seeMyTreasureAction));
    markView(*seeAllTreasureView, QMClockInIds::allTreasures);
    auto seeAllTreasure = plainLabel(CGRect{0, 0, 85, 44}, css->fontOfH4, css->color_5, NSTextAlignment::Right);
    seeAllTreasure->setText("查看全部 >");
    seeAllTreasureView->addSubview(seeAllTreasure);
    treasureBlock->addSubview(seeAllTreasureView);
    treasureSeparator = std::make_shared<UIView>(CGRect{15, 43.5, width - 15, 0.5});
    treasureBlock->addSubview(treasureSeparator);
    auto treasureLayout = std::make_shared<UICollectionViewFlowLayout>();
    treasureLayout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    treasureLayout->itemSize = {80, 80};
    treasureLayout->sectionInset = {10, 15, 10, 15};
    treasureLayout->minimumLineSpacing = 10;
    treasureLayout->minimumInteritemSpacing = 0;
    treasureCollectionView = std::make_shared<UICollectionView>(CGRect{0, 44, width, 100}, treasureLayout);
    treasureCollectionView->tag = kTreasureTag;
    treasureCollectionView->allowsSelection = false;
    treasureBlock->addSubview(treasureCollectionView);

    shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*shareButton, QMClockInIds::shareButton);
    shareButton->setFrame(CGRect{15, kHeaderHeight + 458, width - 30, 44});
    scrollView->addSubview(shareButton);
    scrollView->setContentSize({width, kHeaderHeight + 522});

    for (const auto& separator : {userSeparator, treasureSeparator}) separator->setBackgroundColor(css->color_7);
    for (const auto& collection : {clockInCollectionView, userCollectionView, treasureCollectionView}) {
        collection->setBackgroundColor(UIColor::whiteColor());
        collection->showsHorizontalScrollIndicator = false;
        collection->setDataSourceAndDelegate(self);
    }
    clockInCollectionView->registerClass<QMClockInCollectionViewCell>(kQMClockInCollectionViewCellIdentifier);
    userCollectionView->registerClass<QMClockInUserCollectionViewCell>(kQMClockInUserCollectionViewCellIdentifier);
    treasureCollectionView->registerClass<QMTreasureBoxHeaderViewCollectionViewCell>(kQMTreasureBoxHeaderViewCollectionViewCellIdentifier);
}

void QMClockInViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    layoutPage();
}

void QMClockInViewController::layoutPage() {
    const auto bounds = view()->bounds();
    scrollView->setFrame(bounds);
    maskView->setFrame(bounds);
    // 260 wide, centred, its top 155 above the mask's middle; as high as its month needs.
    calendarView->setFrame(CGRect{(bounds.size.width - 260) / 2, bounds.size.height / 2 - 155, 260, calendarHeight_});
}

void QMClockInViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    maskView->setHidden(true);
    applyBarForOffset(scrollView->contentOffset().y);
}

void QMClockInViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    barOverlay_.reset(navigationController().get());
    setNavgationbarBackGray();
}

// --- bar over the header ---

void QMClockInViewController::scrollViewDidScroll(UIScrollView& scrolled) {
    if (&scrolled != scrollView.get()) return;
    applyBarForOffset(scrolled.contentOffset().y);
}

void QMClockInViewController::applyBarForOffset(double y) {
    auto nav = navigationController();
    if (!nav) return;
    barOverlay_.setAlpha(nav.get(), y <= 40 ? 0 : std::min((y - 40) / 64, 1.0));
    auto bar = nav->navigationBar();
    if (y >= 64) {
        rightLabel->setTextColor(css->color_1);
        setLeftBarButtonItemWithGray();
        bar->shadowImage = nullptr;
    } else {
        bar->shadowImage = std::make_shared<UIImage>();
        setLeftBarButtonItemWithVideo();
        rightLabel->setTextColor(UIColor::whiteColor());
    }
    bar->setNeedsDisplay();
}

// --- page state ---

void QMClockInViewController::queryClockInData() {
    // The page request keeps the screen until it answers.
    auto screen = self<QMClockInViewController>();
    QMClockInService::queryClockInDetailWithSuccess(
        [screen](const QMReply<QMClockInNewModel>& reply) {
            screen->hideLoadingView();
            auto page = reply.model;
            if (!reply.ok() || !page) {
                screen->failedLoadingViewWithTitle(reply.msg);
                return;
            }
            screen->model = page;
            const bool clockedIn = page->todayClockIn != 0;
            screen->startClockInButton->setHidden(clockedIn);
            screen->startClockInView->setHidden(!clockedIn);
            if (clockedIn) {
                const auto& sheet = screen->css;
                NSAttributedString streak(std::to_string(page->continousClockInCount),
                                          NSStringAttributes{.font = UIFont::systemFontOfSize(24), .foregroundColor = sheet->color_3});
                streak.appendAttributedString(
                    NSAttributedString("天", NSStringAttributes{.font = sheet->fontOfH4, .foregroundColor = sheet->color_3}));
                screen->continuousClockInLabel->setAttributedText(streak);
            }
            screen->showBoxView();
            screen->makeRecordArray();
            screen->makeTreasureArray();
            screen->renderPage();
            screen->clockInCollectionView->reloadData();
            screen->treasureCollectionView->reloadData();
            // The strip opens on this week: its Monday (the 8th day) at the left edge.
            dispatch_after(1.0, dispatch_get_main_queue(), guarded(screen.get(), [](auto& again) {
                if (again.clockInRecordArray.size() < 8) return;
                again.clockInCollectionView->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(7, 0),
                                                                     UICollectionViewScrollPositionLeft, true);
            }));
            screen->queryShareImageWithSuccess(nullptr, nullptr);
        },
        [screen](const QMNetReply&) {
            screen->hideLoadingView();
            screen->failedLoadingViewWithTitle(std::string("网络异常"));
        });
}

void QMClockInViewController::queryClockInUserData() {
    auto screen = self<QMClockInViewController>();
    QMClockInService::queryClockInUserListWithStart(
        0, 20,
        [screen](const QMReply<QMClockInUserListModel>& reply) {
            auto users = reply.model;
            if (!reply.ok() || !users) {
                Log::info("load user fail: reply.status %ld", reply.status);
                return;
            }
            screen->userListModel = users;
            const auto& sheet = screen->css;
            NSAttributedString count(std::to_string(users->totalCount),
                                     NSStringAttributes{.font = sheet->fontOfH3, .foregroundColor = sheet->color_1});
            count.appendAttributedString(
                NSAttributedString("人今日已打卡", NSStringAttributes{.font = sheet->fontOfH3, .foregroundColor = sheet->color_4}));
            screen->clockInUserCountLabel->setAttributedText(count);
            screen->userCollectionView->reloadData();
        },
        [](const QMNetReply&) { Log::info("load user fail"); });
}

void QMClockInViewController::renderPage() {
    nameLabel->setText(QMLoginUser::nickname().value_or(""));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, QMLoginUser::avatar().value_or(""),
                                                                                     CGSizeZero);
    if (!model) return;
    rankingLabel->setText(model->rankTitle);
    detailContinousLabel->setText(format("%@", model->continousClockInCount));
    detailTotalLabel->setText(format("%@", model->totalClockInCount));
    detailJoinLabel->setText(format("%@", model->clockInOpenCount));
}

std::vector<std::shared_ptr<QMClockInDayModel>> QMClockInViewController::recordArrayForModel(const QMClockInNewModel& page) {
    std::vector<std::shared_ptr<QMClockInDayModel>> candidates;
    if (page.weekRecord) {
        for (const auto* list : {&page.weekRecord->lastWeekRecord, &page.weekRecord->thisWeekRecord}) {
            for (const auto& day : *list) {
                if (day) candidates.push_back(day);
            }
        }
    }
    const long long now = page.nowTime;
    const long long zone = kQMClockInZoneSeconds;
    long long remainder = (now + zone) % static_cast<long long>(kDaySeconds);
    if (remainder < 0) remainder += static_cast<long long>(kDaySeconds);
    const double today = static_cast<double>(now - remainder);
    const bool clockedIn = page.todayClockIn != 0;

    // The chest stands on the day the streak reaches its next multiple of ten.
    long ahead = 10 - (page.continousClockInCount % 10);
    if (!clockedIn) ahead -= 1;
    auto chest = QMClockInDayModel::dayAt(today + ahead * kDaySeconds);
    chest->status = QMClockInDayStatusChest;
    chest->displayString.clear();
    candidates.push_back(chest);
    auto todayCell = QMClockInDayModel::dayAt(today);
    todayCell->status = QMClockInDayStatusToday;
    todayCell->displayString = "今日";
    candidates.push_back(todayCell);

    const int weekday = stripCalendar().weekday(static_cast<double>(now));
    const double first = weekday == 1 ? today - 13 * kDaySeconds : today - (weekday + 5) * kDaySeconds;
    std::vector<std::shared_ptr<QMClockInDayModel>> days;
    for (int i = 0; i < 14; ++i) {
        const double start = first + i * kDaySeconds;
        const auto parts = stripCalendar().components(start);
        auto match = std::find_if(candidates.begin(), candidates.end(), [&](const auto& day) {
            return day->year == parts.year && day->month == parts.month && day->day == parts.day;
        });
        if (match != candidates.end()) {
            days.push_back(*match);
            continue;
        }
        auto day = QMClockInDayModel::dayAt(start);
        if (today - start > 518400) {
            day->status = QMClockInDayStatusPast;
            day->displayString = stripDateText(start);
        } else if (start < static_cast<double>(page.registTime)) {
            day->status = QMClockInDayStatusPast;
            day->displayString = stripDateText(start);
        } else if (start > today) {
            day->status = QMClockInDayStatusToday;
            day->displayString = stripDateText(start);
        } else {
            day->status = QMClockInDayStatusMakeUp;
            day->displayString = "补签";
        }
        days.push_back(day);
    }
    return days;
}

void QMClockInViewController::makeRecordArray() {
    clockInRecordArray = model ? recordArrayForModel(*model) : std::vector<std::shared_ptr<QMClockInDayModel>>{};
}

void QMClockInViewController::makeTreasureArray() {
    treasureArray.clear();
    if (!model || !model->treasureBox) return;
    const auto& box = *model->treasureBox;
    auto prize = std::find_if(box.prizeArray.begin(), box.prizeArray.end(), [](const auto& p) { return p && p->prizeType == 1; });
    if (prize != box.prizeArray.end()) treasureArray.push_back(*prize);
    for (auto medal = box.medalArray.rbegin(); medal != box.medalArray.rend(); ++medal) {
        if (*medal && (*medal)->hasGot != 0) treasureArray.push_back(*medal);
    }
}

void QMClockInViewController::showBoxView() {
    if (!model || boxDidShow) return;
    const auto& prize = model->prize;
    if (!prize || !prize->prizeId) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    const std::string uid = QMLoginUser::userID().value_or("");
    const std::string prizeValue = format("SignPrize_u%@_%ld_id_%@", uid, prize->endTime, *prize->prizeId);
    const std::string prizeKey = userKey(kQMSignPrizeDidShowBoxKey);
    if (defaults->stringForKey(prizeKey) == prizeValue) return;
    defaults->setObject(Json(prizeValue), prizeKey);
    defaults->synchronize();
    std::vector<std::shared_ptr<QMClockInSuccessModel>> pages;
    auto prizePage = std::make_shared<QMClockInSuccessModel>();
    prizePage->title = prize->decString;
    prizePage->imageUrlString = prize->imageUrlString;
    pages.push_back(prizePage);
    if (model->medal && model->medal->identifier > 0) {
        const std::string medalValue = format("SignMedal_%@_%@", uid, model->medal->identifier);
        const std::string medalKey = userKey(KQMSignMedealDidShowBoxKey);
        if (defaults->stringForKey(medalKey) != medalValue) {
            defaults->setObject(Json(medalValue), medalKey);
            defaults->synchronize();
            auto medalPage = std::make_shared<QMClockInSuccessModel>();
            medalPage->title = model->medal->title;
            medalPage->imageUrlString = model->medal->imageUrlString;
            pages.insert(pages.begin(), medalPage);
        }
    }
    boxDidShow = true;
    auto chest = QMDubbingChestView::loadDubbingChestView();
    if (versionBelow(UIDevice::currentDevice().systemVersion, "9.0")) {
        chest->showInView(UIApplication::sharedApplication().keyWindow(), pages);
    } else {
        chest->showInViewController(self<QMClockInViewController>(), pages);
    }
}

// --- make-up ---

void QMClockInViewController::offerMakeUp(const std::shared_ptr<QMClockInDayModel>& day) {
    if (!model) return;
    auto nav = navigationController();
    std::shared_ptr<UIViewController> presenter = nav ? std::static_pointer_cast<UIViewController>(nav) : self<QMClockInViewController>();
    if (model->cardCount < 1) {
        auto alert = UIAlertController::alertControllerWithTitle(std::string("补签卡"), std::string("您的补签卡数量为0张，无法补签打卡哦~"),
                                                                 UIAlertControllerStyle::Alert);
        alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Default, nullptr));
        alert->view()->setTintColor(css->color_1);
        presenter->presentViewController(alert, true);
        return;
    }
    auto alert = UIAlertController::alertControllerWithTitle(std::string("补签卡"), std::string("您将消耗一张补签卡，确定使用吗？"),
                                                             UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    const double time = static_cast<double>(static_cast<long long>(day->timeStamp.value_or(0)));
    alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Default,
                                                    guarded(this, [time](auto& screen, const std::shared_ptr<UIAlertAction>&) {
                                                        screen.retroactiveToServerWithTimeStamp(time);
                                                    })));
    alert->view()->setTintColor(css->color_1);
    presenter->presentViewController(alert, true);
}

void QMClockInViewController::retroactiveToServerWithTimeStamp(double timeStamp) {
    QMClockInService::retroactiveWithTimeStamp(
        timeStamp,
        guarded(this, [](auto& screen, const QMReply<QMRawData>& reply) {
            if (reply.ok()) screen.queryClockInData();
            else screen.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.showHUDHintWithText("网络异常");
        }));
}

// --- collection views ---

NSInteger QMClockInViewController::collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger) {
    switch (cv.tag) {
    case kStripTag: return static_cast<NSInteger>(clockInRecordArray.size());
    case kUsersTag: return userListModel ? static_cast<NSInteger>(userListModel->usersArray.size()) : 0;
    case kTreasureTag: return static_cast<NSInteger>(treasureArray.size());
    default: return 0;
    }
}

std::shared_ptr<UICollectionViewCell> QMClockInViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    const auto item = static_cast<std::size_t>(ip.item());
    if (cv.tag == kStripTag) {
        auto cell = std::dynamic_pointer_cast<QMClockInCollectionViewCell>(
            cv.dequeueReusableCellWithReuseIdentifier(kQMClockInCollectionViewCellIdentifier, ip));
        if (cell && item < clockInRecordArray.size()) cell->setCellWithModel(clockInRecordArray[item]);
        return cell;
    }
    if (cv.tag == kUsersTag) {
        auto cell = std::dynamic_pointer_cast<QMClockInUserCollectionViewCell>(
            cv.dequeueReusableCellWithReuseIdentifier(kQMClockInUserCollectionViewCellIdentifier, ip));
        if (cell && userListModel && item < userListModel->usersArray.size()) cell->setCellWithModel(userListModel->usersArray[item]);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMTreasureBoxHeaderViewCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTreasureBoxHeaderViewCollectionViewCellIdentifier, ip));
    if (cell && item < treasureArray.size()) {
        if (auto prize = std::dynamic_pointer_cast<QMClockInPrizeModel>(treasureArray[item])) cell->setPrizeModel(prize);
        else cell->setMedalModel(std::dynamic_pointer_cast<QMClockInMedalModel>(treasureArray[item]));
    }
    return cell;
}

void QMClockInViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    const auto item = static_cast<std::size_t>(ip.item());
    if (cv.tag == kStripTag) {
        if (item < clockInRecordArray.size() && clockInRecordArray[item]->status == QMClockInDayStatusMakeUp) {
            offerMakeUp(clockInRecordArray[item]);
        }
        return;
    }
    if (cv.tag == kUsersTag && userListModel && item < userListModel->usersArray.size()) {
        auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(std::to_string(userListModel->usersArray[item]->userID));
        if (!person) return;
        if (auto nav = navigationController()) nav->pushViewController(person, true);
    }
}

// --- entries ---

void QMClockInViewController::startClockInButtonClickAction() {
    MobClick::event("home_sign_in_start");
    auto nav = navigationController();
    if (!nav) return;
    auto alert = UIAlertController::alertControllerWithTitle(std::string("您已经进入打卡模式了哦，快去配音吧！"), std::nullopt,
                                                             UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    std::weak_ptr<UINavigationController> weakNav = nav;
    alert->addAction(UIAlertAction::actionWithTitle("开始配音", UIAlertActionStyle::Default, [weakNav](const auto&) {
        if (auto stack = weakNav.lock()) stack->popToRootViewControllerAnimated(true);
    }));
    alert->view()->setTintColor(css->color_1);
    nav->presentViewController(alert, true);
}

void QMClockInViewController::rankingAction() {
    MobClick::event("home_sign_in_ranking");
    auto rank = QMRouter::to<QMRanksRoutes>()->rankPage(std::optional<long>(2));
    if (auto nav = navigationController()) nav->pushViewController(rank, true);
}

void QMClockInViewController::seeAllUserAction() {
    MobClick::event("home_sign_in_checked_all");
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMClockInUsersViewController>(), true);
}

void QMClockInViewController::seeMyTreasureAction() {
    MobClick::event("home_sign_in_my_box_all");
    auto box = std::make_shared<QMMyTreasureBoxViewController>();
    box->setModel(model ? model->treasureBox : nullptr);
    box->setRetroactiveCardCount(model ? model->cardCount : 0);
    if (auto nav = navigationController()) nav->pushViewController(box, true);
}

void QMClockInViewController::toRulePage() {
    auto& login = QMLoginManager::sharedManager();
    if (auto urls = login.basicURLModel(); urls && !urls->clockInRuleUrl.empty()) {
        navigateToRule(urls->clockInRuleUrl);
        return;
    }
    login.queryBasicUrlWithSuccess(
        guarded(this, [](auto& screen, const QMReply<QMBasicURLModel>& reply) {
            if (reply.ok() && reply.model) screen.navigateToRule(reply.model->clockInRuleUrl);
            else screen.showHUDErrorMessage("获取链接失败");
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.showHUDErrorMessage("获取链接失败");
        }));
}

void QMClockInViewController::navigateToRule(const std::string& url) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->setTitle("打卡规则");
    web->titleStr = "打卡规则";
    web->urlString = url;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

// --- month calendar ---

void QMClockInViewController::clockInDetailAction() {
    MobClick::event("home_sign_in_details");
    queryRecordList();
}

void QMClockInViewController::queryRecordList() {
    startProgressHUD();
    QMClockInService::queryClockInRecordWithSuccess(
        guarded(this, [](auto& screen, const QMReply<QMClockInRecordModel>& reply) {
            screen.stopProgressHUD();
            auto records = reply.model;
            if (!reply.ok() || !records) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            screen.recordModel = records;
            screen.renderCalendar();
            screen.maskView->setHidden(false);
            screen.view()->bringSubviewToFront(screen.maskView);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage("获取打卡记录失败");
        }));
}

void QMClockInViewController::renderCalendar() {
    std::vector<std::shared_ptr<QMClockInDayModel>> list;
    if (recordModel) {
        if (currentMonthOffset == 0) list = recordModel->currentMonthRecord;
        else if (currentMonthOffset == -1) list = recordModel->previousMonthRecord;
        else list = recordModel->beforePreviousMonthRecord;
    }
    // Today shows as clocked in even before the records catch up.
    if (currentMonthOffset == 0 && model && model->todayClockIn != 0) list.push_back(QMClockInDayModel::dayAt(static_cast<double>(model->nowTime)));
    calendarView->renderCalendarWithList(list, model ? static_cast<double>(model->nowTime) : 0, model && model->todayClockIn != 0,
                                         currentMonthOffset);
    view()->setNeedsLayout();
}

void QMClockInViewController::previousMonth() {
    currentMonthOffset = currentMonthOffset >= -1 ? currentMonthOffset - 1 : -2;
    renderCalendar();
}

void QMClockInViewController::nextMonth() {
    currentMonthOffset = currentMonthOffset < 0 ? currentMonthOffset + 1 : 0;
    renderCalendar();
}

void QMClockInViewController::hideCalendarAction() { maskView->setHidden(true); }

// --- reminder ---

bool QMClockInViewController::getClockInAlertStatus() const {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kUserClockInNotificationKey);
}

void QMClockInViewController::saveClockInAlertStatus(bool remind) {
    NSUserDefaults::standardUserDefaults()->setBool(remind, kUserClockInNotificationKey);
}

void QMClockInViewController::rightSwitchAction(const std::shared_ptr<Object>& sender) {
    auto toggle = std::dynamic_pointer_cast<UISwitch>(sender);
    if (!toggle) return;
    saveClockInAlertStatus(toggle->isOn());
    if (toggle->isOn()) {
        MobClick::event("home_sign_in_notification");
        showHUDHintWithText("您已开启打卡提醒");
    } else {
        showHUDHintWithText("您已关闭打卡提醒");
    }
}

// --- sharing ---

void QMClockInViewController::shareButtonClickAction() {
    MobClick::event("home_sign_in_share");
    if (shareImage) {
        shareClockIn();
        return;
    }
    // Before any page state there is no picture to ask for: say so, and start nothing.
    if (!model) {
        showHUDErrorMessage("获取分享图片失败");
        return;
    }
    startLoadingView();
    queryShareImageWithSuccess(guarded(this, [](auto& screen) {
                                   screen.stopLoadingView();
                                   screen.shareClockIn();
                               }),
                               guarded(this, [](auto& screen) {
                                   screen.stopLoadingView();
                                   screen.showHUDErrorMessage("获取分享图片失败");
                               }));
}

void QMClockInViewController::queryShareImageWithSuccess(std::function<void()> success, std::function<void()> failure) {
    if (!model) return;
    shareImageLoader_ = std::make_shared<UIImageView>(CGRect{0, 0, 1, 1});
    UIImageView_WebCache::setImageWithURL(
        shareImageLoader_, model->shareImageUrlString, nullptr, 0, {},
        guarded(this, [success, failure](auto& screen, const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                                         auto&&...) {
            if (error || !image) {
                if (failure) failure();
                return;
            }
            screen.shareImage = image;
            if (success) success();
        }));
}

void QMClockInViewController::shareClockIn() {
    if (!model) return;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = model->shareTitle;
    content->desc = model->shareContent;
    if (shareImage) content->thumbnailData = UIImagePNGRepresentation(shareImage);
    content->webpageUrl = model->shareUrlString;
    const std::vector<std::string> titles = {"微信", "朋友圈", "QQ", "QQ空间", "新浪微博", "小组"};
    const std::vector<std::string> images = {"share_btn_wechat", "share_btn_moments", "share_btn_qq",
                                             "share_btn_qzone",  "share_btn_weibo",   "share_group"};
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const auto& name : images) pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, view(), guarded(this, [content](auto& screen, long index) {
        screen.shareView = nullptr;
        if (index < 0) return;
        if (index == 5) {
            screen.showGroupViewController();
            return;
        }
        static const long kTypes[] = {3, 4, 6, 7, 5};
        const long type = kTypes[index];
        QMCommonShare::sharedInstance()->shareContent(content, type, guarded(&screen, [type](auto& again, long state, const std::string&) {
            again.showShareResult(type, state);
        }));
    }));
}

void QMClockInViewController::showShareResult(long type, long state) {
    if (state == 1) {
        showHUDHintWithText("分享成功");
    } else if (state == 2) {
        showHUDErrorMessage("分享失败");
    } else if (state == 4) {
        switch (type) {
        case 3: showHUDHintWithText("尚未安装微信，无法分享"); break;
        case 4: showHUDHintWithText("尚未安装微信,无法分享"); break;
        case 5: showHUDHintWithText("尚未安装微博，无法分享"); break;
        default: showHUDHintWithText("尚未安装QQ，无法分享"); break;
        }
    }
}

void QMClockInViewController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMClockInViewController>()});
    if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
}

void QMClockInViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                       const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group || !model) {
        showHUDHintWithText("分享失败");
        return;
    }
    auto message = QMMessageBaseModel::groupCard(*group, 11);
    auto& im = *message->imMessage;
    im.thumbnailImage = shareImage;
    im.dataUrl = model->shareImageUrlString;
    im.dataName = "快来和我一起坚持配音打卡吧";
    im.content = model->shareContent;
    im.extraType = model->shareUrlString;
    // The hint follows the send's outcome: a message that never left is not reported as shared.
    QMIMManager::shareManager()->sendMessage(message->imMessage, 3, guarded(this, [](auto& screen, long code, long, const std::string&) {
        screen.showHUDHintWithText(code == 0 ? "分享成功" : "分享失败");
    }));
}
