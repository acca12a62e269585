#include "src/teachers/voice/QMApplyForTeacherViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/teachers/api/QMApplyForTeacherService.h"
#include "src/teachers/voice/QMApplyForTeacherTableViewCell.h"

namespace {
constexpr const char* kApplyEvent = "teacher_chineseteacher_apply_teacher";
constexpr CGFloat kTableTop = 10, kButtonGap = 40, kButtonHeight = 44, kSide = 20;
}  // namespace

void QMApplyForTeacherViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    service = std::make_shared<QMApplyForTeacherService>();
    setTitle(QMLocalization::stringForKey("teacher_applayToBeTeacher"));
    const auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat width = view()->bounds().size.width;
    view()->setBackgroundColor(css->colorOfBackground);

    // Three rows of conditions, fixed in place.
    auto table = std::make_shared<UITableView>(CGRect{0, kTableTop, width, 3 * QMApplyForTeacherTableViewCell::kRowHeight + 0.2},
                                               UITableViewStyle::Plain);
    table->registerClass(QMApplyForTeacherTableViewCell::kReuseIdentifier,
                         [](const std::string& identifier) { return QMApplyForTeacherTableViewCell::create(identifier); });
    table->setBackgroundColor(UIColor::clearColor());
    table->allowsSelection = false;
    table->setScrollEnabled(false);
    table->separatorInset = UIEdgeInsets{0, 20, 0, 0};
    table->rowHeight = QMApplyForTeacherTableViewCell::kRowHeight;
    table->sectionHeaderHeight = 0.1;
    table->sectionFooterHeight = 0.1;
    table->setDataSourceAndDelegate(self<QMApplyForTeacherViewController>());
    view()->addSubview(table);
    tableView = table;
    markView(*table, QMApplyForTeacherIds::table);

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{kSide, CGRectGetMaxY(table->frame()) + kButtonGap, width - 2 * kSide, kButtonHeight});
    button->setTitle(std::string("提交申请"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(19));
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->layer().cornerRadius = css->buttonCornerRadius;
    button->setClipsToBounds(true);
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfMainTint, CGSize{1, 1}), UIControlStateNormal);
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled, CGSize{1, 1}), UIControlStateDisabled);
    button->addTarget(self<QMApplyForTeacherViewController>(), &QMApplyForTeacherViewController::onApplyButton, UIControlEventTouchUpInside);
    button->setHidden(true);
    button->setEnabled(false);
    view()->addSubview(button);
    applyButton = button;
    markView(*button, QMApplyForTeacherIds::applyButton);

    queryDataFromNetwork();
}

void QMApplyForTeacherViewController::queryDataFromNetwork() {
    startProgressHUD();
    service->queryQualificationWithSuccess(
        guarded(this,
                [](QMApplyForTeacherViewController& screen, const QMReply<QMRawData>& reply) {
                    screen.stopProgressHUD();
                    if (reply.ok()) screen.showQualification(reply.json());
                    else screen.showHUDHintWithText(reply.msg.value_or(""));
                }),
        guarded(this, [](QMApplyForTeacherViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMApplyForTeacherViewController::showQualification(const Json& data) {
    const bool hasPhone = boolValue(jsonAt(data, "is_mobile"));
    const long needShows = integerValue(jsonAt(data, "need_shows")), totalShows = integerValue(jsonAt(data, "total_shows"));
    const long needFans = integerValue(jsonAt(data, "need_fans")), totalFans = integerValue(jsonAt(data, "total_fans"));

    auto row = [](const char* identifier, std::string title, bool met, std::optional<std::string> missing, bool offersShortcut) {
        auto model = std::make_shared<QMApplyTeacherModel>();
        model->identifier = identifier;
        model->title = std::move(title);
        if (!met) model->subtitle = std::move(missing);
        model->taskButtonHidden = met || !offersShortcut;
        model->successIconHidden = !met;
        return model;
    };
    // Equal counts meet a condition; the fans row offers no shortcut.
    const bool showsMet = totalShows >= needShows, fansMet = totalFans >= needFans;
    items = {
        row(kApplyBindingPhone, "绑定手机号", hasPhone, std::nullopt, true),
        row(kApplyShowsCount, format("配音量达到%ld篇", needShows), showsMet, format("(还差%ld篇哦!)", needShows - totalShows), true),
        row(kApplyFansCount, format("粉丝量达到%ld人", needFans), fansMet, format("(还差%ld人哦!)", needFans - totalFans), false),
    };
    if (auto table = tableView.lock()) table->reloadData();
    if (auto button = applyButton.lock()) {
        button->setHidden(false);
        button->setEnabled(hasPhone && showsMet && fansMet);
    }
}

NSInteger QMApplyForTeacherViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UITableViewCell> QMApplyForTeacherViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                 const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMApplyForTeacherTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMApplyForTeacherTableViewCell::kReuseIdentifier, indexPath));
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items.size()) return cell;
    const auto& record = items[static_cast<std::size_t>(indexPath.row)];
    cell->updateCellInfo(*record);
    cell->taskButtonBlock = nullptr;
    if (record->identifier == kApplyBindingPhone)
        cell->taskButtonBlock = guarded(this, [](QMApplyForTeacherViewController& screen) { screen.openPhoneBinding(); });
    else if (record->identifier == kApplyShowsCount)
        cell->taskButtonBlock = guarded(this, [](QMApplyForTeacherViewController& screen) { screen.goDubbing(); });
    return cell;
}

void QMApplyForTeacherViewController::openPhoneBinding() {
    auto binding = QMRouter::to<QMAccountRoutes>()->phoneBinding(true, nullptr);
    if (!binding) return;
    binding->setTitle("绑定手机号");
    if (auto nav = navigationController()) nav->pushViewController(binding, true);
}

void QMApplyForTeacherViewController::goDubbing() {
    MobClick::event(kApplyEvent, std::map<std::string, std::string>{{"Q", "dubbing"}});
    auto nav = navigationController();
    if (auto tabs = QMRouter::to<QMAppRoutes>()->rootTabBarController()) tabs->setSelectedIndex(0);   // the home tab
    if (nav) nav->popToRootViewControllerAnimated(true);
}

void QMApplyForTeacherViewController::onApplyButton() {
    startProgressHUD();
    MobClick::event(kApplyEvent, std::map<std::string, std::string>{{"Q", "Submitapplications"}});
    service->queryToApplyForTeacherWithSuccessBlock(
        guarded(this,
                [](QMApplyForTeacherViewController& screen, const QMReply<QMRawData>& answer) {
                    screen.stopProgressHUD();
                    const Json& status = jsonAt(answer.json(), "status");
                    if (isNull(status) || integerValue(status) != 1) return;
                    auto success = std::make_shared<QMApplyForTeacherSuccessView>(screen.view()->bounds());
                    screen.view()->addSubview(success);
                }),
        guarded(this, [](QMApplyForTeacherViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
        }));
}

// --- the success view ---

QMApplyForTeacherSuccessView::QMApplyForTeacherSuccessView(CGRect frame) : UIView(frame) {
    const auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->colorOfBackground);
    autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    const CGFloat width = frame.size.width;
    auto tick = std::make_shared<UIImageView>(UIImage::imageNamed("teacher_apply_icon_success"));
    tick->setFrame(CGRect{(width - 64) / 2, 80, 64, 64});
    addSubview(tick);
    auto title = std::make_shared<UILabel>(CGRect{kSide, 164, width - 2 * kSide, 26});
    title->setText("提交申请成功");
    title->setFont(UIFont::boldSystemFontOfSize(19));
    title->setTextColor(css->colorOfListTitle);
    title->setTextAlignment(NSTextAlignment::Center);
    addSubview(title);
    auto note = std::make_shared<UILabel>(CGRect{kSide, 198, width - 2 * kSide, 20});
    note->setText("审核结果将通过消息通知您");
    note->setFont(css->fontOfH3);
    note->setTextColor(css->color_5);
    note->setTextAlignment(NSTextAlignment::Center);
    addSubview(note);
}

// --- the plain success screen ---

void QMSuccessApplyTeacherController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("提交申请成功");
}
