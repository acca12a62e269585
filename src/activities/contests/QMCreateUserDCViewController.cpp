#include "src/activities/contests/QMCreateUserDCViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Regex.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/contests/QMDCCreateTableViewCell.h"
#include "src/activities/api/QMDCSectionModel.h"
#include "src/activities/contests/QMDCTableHeaderView.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/controls/CFDatePickerView.h"
#include "src/foundation/controls/QMTextInputViewController.h"
#include "src/foundation/controls/SRValuePickerView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginManager.h"

#include <algorithm>
#include <random>

namespace {
constexpr const char* kInviteLimit = "凭邀请码参加";
constexpr const char* kAnyoneLimit = "所有人";
constexpr const char* kHeatOrder = "按人气热度";
constexpr const char* kNotSet = "您还没有设置";

bool isSet(const std::optional<std::string>& entry) { return entry && !entry->empty(); }
}  // namespace

QMCreateUserDCViewController::QMCreateUserDCViewController() = default;

QMCreateUserDCViewController::~QMCreateUserDCViewController() {
    // The basket is this form's while it lives; whatever happens, a later task or contest starts empty.
    QMSpecialTaskTools::clearSpecialTask();
}

// ---- set-up ------------------------------------------------------------------------------------

void QMCreateUserDCViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle("创建大赛");

    sectionItems.clear();
    limitItems = {kAnyoneLimit, kInviteLimit};
    rankSortItems = {kHeatOrder, "按点赞排行", "按打赏排行", "按评分排行"};
    if (auto path = NSBundle::mainBundle()->pathForResource("CreateDubCompetitionConfig", "json"))
        if (auto text = FileIO::readText(*path))
            if (auto config = parseJSON(*text))
                if (auto sections = QMModelAdapter::modelsOfClass<QMDCSectionModel>(jsonAt(*config, "config_data")))
                    sectionItems = *sections;

    const CGFloat W = view()->bounds().size.width;
    view()->setBackgroundColor(css->color_9);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMCreateUserDCIds::table);
    tableView->rowHeight = 50;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_9);
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass<QMDCCreateTableViewCell>(QMDCCreateTableViewCell::kIdentifier);
    tableView->registerClass(QMDCDoneCreateItemTableViewCell::kIdentifier,
                             [](const std::string& id) { return QMDCDoneCreateItemTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMCreateUserDCViewController>());
    headerView = QMDCTableHeaderView::create(CGRectMake(0, 0, W, W * 199 / 375 + 50));
    markView(*headerView, QMCreateUserDCIds::header);
    headerView->touchAddIconImageBlock = guarded(this, [](auto& screen) { screen.onAddCoverImageButton(); });
    headerView->didInputDCNameBlock = guarded(this, [](auto& screen, const std::optional<std::string>& name) { screen.dcName = name; });
    headerView->showMessageBlock = guarded(this, [](auto& screen, const std::string& text) { screen.showHUDHintWithText(text); });
    tableView->setTableHeaderView(headerView);
    view()->addSubview(tableView);

    backgroundView = std::make_shared<UIView>(view()->bounds());
    markView(*backgroundView, QMCreateUserDCIds::dimming);
    backgroundView->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    backgroundView->setHidden(true);
    backgroundView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) {
            screen.hideBackgroundView();
            screen.datePickerView->hideFromView();
        })));
    view()->addSubview(backgroundView);

    auto help = UIButton::buttonWithType(UIButtonType::Custom);
    help->setFrame(CGRectMake(0, 0, 40, 40));
    help->setImage(UIImage::imageNamed("authentication_icon_question"), UIControlStateNormal);
    help->addTarget(self<QMCreateUserDCViewController>(), &QMCreateUserDCViewController::toHelpPage, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(help));

    setupDatePickerView();
    setupValuePickerView();
}

// The date picker waits below the bottom edge; cancelling it lifts the dimming.
void QMCreateUserDCViewController::setupDatePickerView() {
    const CGRect b = view()->bounds();
    datePickerView = CFDatePickerView::datePickerViewWithFrame(CGRectMake(0, b.size.height, b.size.width, 260), 1);
    markView(*datePickerView, QMCreateUserDCIds::datePicker);
    datePickerView->cancelPickerBlock = guarded(this, [](auto& screen, const std::optional<std::string>&) { screen.hideBackgroundView(); });
    view()->addSubview(datePickerView);
}

void QMCreateUserDCViewController::setupValuePickerView() { valuePickerView = SRValuePickerView::create(); }

void QMCreateUserDCViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!tableView) return;
    const CGFloat W = view()->bounds().size.width;
    tableView->setFrame(view()->bounds());
    backgroundView->setFrame(view()->bounds());
    headerView->setFrame(CGRectMake(0, 0, W, W * 199 / 375 + 50));
    tableView->setTableHeaderView(headerView);
}

void QMCreateUserDCViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    updateDCVideoCount();
}

void QMCreateUserDCViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    headerView->hideKeyBoard();
}

void QMCreateUserDCViewController::scrollViewWillBeginDragging(UIScrollView&) {
    headerView->hideKeyBoard();
    datePickerView->hideFromView();
    hideBackgroundView();
}

void QMCreateUserDCViewController::hideBackgroundView() { backgroundView->setHidden(true); }

// ---- rows --------------------------------------------------------------------------------------

void QMCreateUserDCViewController::updateCellDataWithID(const std::string& identifier, const std::optional<std::string>& value) {
    bool done = false;
    for (const auto& section : sectionItems) {
        for (const auto& item : section->cellModels)
            if (item->identifier == identifier) {
                item->value = value.value_or("");
                done = true;
                break;
            }
        if (done) break;
    }
    tableView->reloadData();
}

std::string QMCreateUserDCViewController::prefixNameWithID(const std::string& identifier) const {
    for (const auto& section : sectionItems)
        for (const auto& item : section->cellModels)
            if (item->identifier == identifier) return item->prefixTitle;
    return "完整信息";
}

void QMCreateUserDCViewController::updateDCVideoCount() {
    const long count = QMSpecialTaskTools::lengthWithSpecialTaskArray();
    updateCellDataWithID("DCVideo", count == 0 ? std::nullopt
                                               : std::optional<std::string>(format("%ld/%ld", count, QMSpecialTaskTools::maxAllowMultiSelectCount())));
}

std::shared_ptr<QMDCSectionModel> QMCreateUserDCViewController::sectionAt(NSInteger section) const {
    if (section < 0 || section >= static_cast<NSInteger>(sectionItems.size())) return nullptr;
    return sectionItems[static_cast<std::size_t>(section)];
}

NSInteger QMCreateUserDCViewController::numberOfSectionsInTableView(UITableView&) { return static_cast<NSInteger>(sectionItems.size()); }

NSInteger QMCreateUserDCViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    auto s = sectionAt(section);
    return s ? static_cast<NSInteger>(s->cellModels.size()) : 0;
}

std::shared_ptr<UITableViewCell> QMCreateUserDCViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto section = sectionAt(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto item = section && row < section->cellModels.size() ? section->cellModels[row] : nullptr;
    if (section && section->type == QMDCSectionModel::kImportType) {
        auto cell = std::static_pointer_cast<QMDCDoneCreateItemTableViewCell>(
            table.dequeueReusableCellWithIdentifier(QMDCDoneCreateItemTableViewCell::kIdentifier, indexPath));
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->touchDoneButtonBlock = guarded(this, [](auto& screen) { screen.onDoneCreateButton(); });
        cell->touchAgreeButtonBlock = guarded(this, [](auto& screen) { screen.onAgreeButton(); });
        cell->updateCellInfo(item);
        return cell;
    }
    auto cell = std::static_pointer_cast<QMDCCreateTableViewCell>(table.dequeueReusableCellWithIdentifier(QMDCCreateTableViewCell::kIdentifier, indexPath));
    cell->updateCellInfo(item);
    return cell;
}

std::optional<CGFloat> QMCreateUserDCViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto section = sectionAt(indexPath.section);
    return section && section->type == QMDCSectionModel::kImportType ? 95 : 50;
}

std::optional<CGFloat> QMCreateUserDCViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.001; }

std::optional<CGFloat> QMCreateUserDCViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    auto s = sectionAt(section);
    if (!s) return 0.001;
    if (!s->footerTitle.empty()) return 40;
    return s->cellModels.empty() ? 0.001 : 10;
}

std::shared_ptr<UIView> QMCreateUserDCViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    auto s = sectionAt(section);
    if (!s || s->footerTitle.empty()) return nullptr;
    auto css = QMStyleSheet::currentStyleSheet();
    auto footer = QMDCCreateSectionFooterView::create();
    footer->titleLabel->setText(s->footerTitle);
    if (s->identifier == "section_DCLimit") {
        if (inviteCode) {
            const std::string lead = "你的邀请码是";
            NSStringAttributes whole;
            whole.font = css->fontOfH5;
            whole.foregroundColor = css->color_5;
            NSAttributedString text(format("%@%@（长按可复制），凭邀请码才能参加", lead, *inviteCode), whole);
            NSStringAttributes codeColour;
            codeColour.foregroundColor = css->color_1;
            text.addAttributes(codeColour, NSRange{Utf16::length(lead), Utf16::length(*inviteCode)});
            footer->titleLabel->setAttributedText(text);
            const std::string code = *inviteCode;
            footer->longPressTitleBlock = guarded(this, [code](auto& screen) {
                UIPasteboard::generalPasteboard()->setString(code);
                screen.showHUDHintWithText("已复制");
            });
        } else if (dcLimit && *dcLimit == kAnyoneLimit) {
            footer->titleLabel->setText("英语Tovimoapp内所有用户可参加");
        }
    } else if (s->identifier == "section_DCRankSort" && dcRankSort) {
        footer->titleLabel->setText(*dcRankSort == kHeatOrder ? "人气热度=点赞数*40%+分享数*40%+作品评分*20%" : "");
    }
    return footer;
}

void QMCreateUserDCViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    auto section = sectionAt(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!section || row >= section->cellModels.size()) return;
    const std::string id = section->cellModels[row]->identifier;
    if (id == "DCDetail") openTextInput(id, "大赛简介", "大赛简介至少输入10个字符哦", 10, &QMCreateUserDCViewController::dcDetail);
    else if (id == "DCRule") openTextInput(id, "大赛规则", "大赛规则至少输入10个字符哦", 10, &QMCreateUserDCViewController::dcRule);
    else if (id == "DCAward") openTextInput(id, "比赛奖品（可选）", "一句话描述奖品，有奖品参赛会更有动力哦！", 0, &QMCreateUserDCViewController::dcAward);
    else if (id == "DCLimit") showDCLimitPicker();
    else if (id == "DCStartTime") showStartTimeDatePickerView();
    else if (id == "DCEndTime") showEndTimeDatePickerView();
    else if (id == "DCRankSort") showDCRankSortPicker();
    else if (id == "DCVideo") {
        QMSpecialTaskTools::setMaxAllowMultiSelectCount(kVideoLimit);
        showAddVideoVC();
    }
}

void QMCreateUserDCViewController::openTextInput(const std::string& identifier, const std::string& title, const std::string& placeholder,
                                                 long minimum, std::optional<std::string> QMCreateUserDCViewController::*entry) {
    auto input = std::make_shared<QMTextInputViewController>();
    input->tipTitle = title;
    if (isSet(this->*entry)) input->setPreText(*(this->*entry));
    input->placeholder = placeholder;
    input->minInputTextCount = minimum;
    input->maxInputTextCount = 400;
    input->didChangeInputTextBlock = guarded(this, [identifier, member = entry](auto& screen, const std::optional<std::string>& text) {
        screen.*member = text && !text->empty() ? text : std::nullopt;
        screen.updateCellDataWithID(identifier, screen.*member);
    });
    if (auto nav = navigationController()) nav->pushViewController(input, true);
}

// ---- times, limit, rank order, videos ----------------------------------------------------------

double QMCreateUserDCViewController::timeIntervalFromDateString(const std::string& text) {
    return NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"), std::string("Asia/Shanghai")).value_or(0);
}

void QMCreateUserDCViewController::showStartTimeDatePickerView() {
    const double now = Clock::now();
    datePickerView->setMinDate(now);
    datePickerView->setMaxDate(std::nullopt);
    datePickerView->setDate(now, false);
    datePickerView->myDatePickerBlock = guarded(this, [](auto& screen, const std::optional<std::string>& text) {
        screen.hideBackgroundView();
        if (!text) return;
        screen.startTime = text;
        screen.updateCellDataWithID("DCStartTime", text);
        // The end follows the start: it is chosen again after every change of the start.
        screen.endTime.reset();
        screen.updateCellDataWithID("DCEndTime", std::nullopt);
    });
    backgroundView->setHidden(false);
    view()->bringSubviewToFront(datePickerView);
    datePickerView->showInView();
}

void QMCreateUserDCViewController::showEndTimeDatePickerView() {
    const double base = isSet(startTime) ? timeIntervalFromDateString(*startTime) : Clock::now();
    datePickerView->setMinDate(base + 86400);
    datePickerView->setMaxDate(base + 2592000);
    datePickerView->setDate(base + 86400, false);
    datePickerView->myDatePickerBlock = guarded(this, [](auto& screen, const std::optional<std::string>& text) {
        screen.hideBackgroundView();
        if (!text) return;
        screen.endTime = text;
        screen.updateCellDataWithID("DCEndTime", text);
    });
    backgroundView->setHidden(false);
    view()->bringSubviewToFront(datePickerView);
    datePickerView->showInView();
}

std::string QMCreateUserDCViewController::inviteCode8bitString() {
    static std::random_device device;
    std::uniform_int_distribution<int> letter(0, 25);
    std::string code;
    for (int i = 0; i < 8; ++i) code.push_back(static_cast<char>('A' + letter(device)));
    return code;
}

void QMCreateUserDCViewController::showDCLimitPicker() {
    // A fresh sheet for each list: the sheet sizes itself by its values when it is made ready.
    valuePickerView = SRValuePickerView::create();
    valuePickerView->setDataSource(limitItems);
    valuePickerView->setPickerTitle("参赛限制");
    valuePickerView->valueDidSelectBlock = guarded(this, [](auto& screen, const std::string& value, long) {
        screen.dcLimit = value;
        if (value == kInviteLimit) screen.inviteCode = inviteCode8bitString();
        else screen.inviteCode.reset();
        screen.updateCellDataWithID("DCLimit", value);
    });
    valuePickerView->show();
}

void QMCreateUserDCViewController::showDCRankSortPicker() {
    valuePickerView = SRValuePickerView::create();
    valuePickerView->setDataSource(rankSortItems);
    valuePickerView->setPickerTitle("榜单排行");
    valuePickerView->valueDidSelectBlock = guarded(this, [](auto& screen, const std::string& value, long) {
        screen.dcRankSort = value;
        screen.updateCellDataWithID("DCRankSort", value);
    });
    valuePickerView->show();
}

void QMCreateUserDCViewController::showAddVideoVC() {
    auto list = std::make_shared<QMDCVideoListViewController>();
    list->setTitle("添加视频");
    list->addToDubCompetition = true;
    list->fromCreateDC = true;
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

// ---- cover -------------------------------------------------------------------------------------

void QMCreateUserDCViewController::onAddCoverImageButton() {
    coverSheet = std::make_shared<UIActionSheet>(
        "", self<QMCreateUserDCViewController>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{QMLocalization::stringForKey("person_choosePhoto"), QMLocalization::stringForKey("person_takePhoto")});
    coverSheet->setTintColor(QMStyleSheet::currentStyleSheet()->color_1);
    coverSheet->showInView(view());
}

void QMCreateUserDCViewController::actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex) return;
    if (buttonIndex == 0) loadImageFromLib();
    else if (buttonIndex == 1) takePhoto();
}

void QMCreateUserDCViewController::loadImageFromLib() { openPicker(UIImagePickerControllerSourceTypePhotoLibrary); }

void QMCreateUserDCViewController::takePhoto() {
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) {
        Log::info("该设备无摄像头");
        return;
    }
    openPicker(UIImagePickerControllerSourceTypeCamera);
}

void QMCreateUserDCViewController::openPicker(UIImagePickerControllerSourceType type) {
    auto picker = UIImagePickerController::create();
    picker->setSourceType(type);
    picker->allowsEditing = false;
    picker->setDelegate(self<QMCreateUserDCViewController>());
    presentViewController(picker, true);
}

bool QMCreateUserDCViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    return true;
}

void QMCreateUserDCViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                                     const UIImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true);
    if (!info.originalImage) return;
    auto cropper = std::make_shared<ImageCropViewController>(info.originalImage, ImageCropMode::Custom);
    cropper->delegate = self<QMCreateUserDCViewController>();
    cropper->dataSource = self<QMCreateUserDCViewController>();
    imageCropVC = cropper;
    if (auto nav = navigationController()) nav->pushViewController(cropper, true);
}

CGRect QMCreateUserDCViewController::imageCropViewControllerCustomMaskRect(ImageCropViewController& controller) {
    const CGRect bounds = controller.view()->bounds();
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat height = std::max(width * 200 / 375, CGFloat(200));
    return {(bounds.size.width - width) / 2, (bounds.size.height - height) / 2, width, height};
}

std::optional<CGPath> QMCreateUserDCViewController::imageCropViewControllerCustomMaskPath(ImageCropViewController& controller) {
    CGPath path;
    path.addRect(imageCropViewControllerCustomMaskRect(controller));
    return path;
}

void QMCreateUserDCViewController::imageCropViewControllerDidCancelCrop(ImageCropViewController&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMCreateUserDCViewController::imageCropViewControllerDidCropImage(ImageCropViewController&, const std::shared_ptr<UIImage>& croppedImage, CGRect) {
    if (croppedImage) {
        coverImage = croppedImage;
        headerView->setIconImage(croppedImage);
        // A new cover is uploaded at the next submission.
        coverImageName.reset();
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the check and the submission --------------------------------------------------------------

bool QMCreateUserDCViewController::checkUserInputDataValid() {
    auto fail = [this](const std::string& message) {
        showHUDHintWithText(message);
        return false;
    };
    if (!coverImage) return fail(format("%@大赛封面", std::string(kNotSet)));
    if (!isSet(dcName)) return fail(format("%@大赛名称", std::string(kNotSet)));
    if (!Regex::fullMatch("[a-zA-Z0-9\\x{4e00}-\\x{9fa5}]+", *dcName)) return fail("大赛名称只支持中文，大小写字母，数字");
    const std::pair<const std::optional<std::string>*, const char*> required[] = {
        {&dcDetail, "DCDetail"}, {&dcRule, "DCRule"}, {&dcLimit, "DCLimit"}, {&startTime, "DCStartTime"}, {&endTime, "DCEndTime"}};
    for (const auto& [entry, id] : required)
        if (!isSet(*entry)) return fail(kNotSet + prefixNameWithID(id));
    if (QMSpecialTaskTools::lengthWithSpecialTaskArray() == 0) return fail(kNotSet + prefixNameWithID("DCVideo"));
    if (!isSet(dcRankSort)) return fail(kNotSet + prefixNameWithID("DCRankSort"));
    return true;
}

std::string QMCreateUserDCViewController::typeForImageData(const Bytes& data) {
    if (data.empty()) return "jpeg";
    switch (static_cast<unsigned char>(data[0])) {
        case 'G': return "gif";
        case 'I':
        case 'M': return "tiff";
        case 0x89: return "png";
        default: return "jpeg";
    }
}

void QMCreateUserDCViewController::onDoneCreateButton() {
    if (!checkUserInputDataValid()) return;
    if (coverImageName) uploadServerToCreateDC();
    else uploadImageToServerWithImage(coverImage);
}

void QMCreateUserDCViewController::uploadImageToServerWithImage(const std::shared_ptr<UIImage>& image) {
    upload_ = std::make_shared<QMImageUploadUtils>(std::string());
    auto scaled = QMImageUploadUtils::compressedImage(image, QMImageUploadUtils::kDefaultMaxWidth);
    auto jpeg = scaled ? UIImageJPEGRepresentation(scaled, QMImageUploadUtils::kJPEGQuality) : std::nullopt;
    const Bytes data = jpeg.value_or(Bytes{});
    upload_->setToUploadImage(jpeg ? UIImage::imageWithData(*jpeg) : scaled);
    upload_->setUploadFileName(format("dubCompCover_%@.%@", QMImageUploadUtils::dateString(), typeForImageData(data)));
    startProgressHUDWithText("正上传服务器,请稍候...");
    upload_->uploadImageToQiNiuWithInstallData(
        nullptr, nullptr,
        guarded(this, [](QMCreateUserDCViewController& screen, const std::string& key, const Json&) {
            screen.coverImageName = key;
            // The upload's HUD ends here; the request shows its own, so none outlives the request.
            screen.stopProgressHUD();
            screen.uploadServerToCreateDC();
        }),
        guarded(this, [](QMCreateUserDCViewController& screen, const std::string&, const Json&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText("上传封面失败,请尝试重新上传!");
        }));
}

void QMCreateUserDCViewController::uploadServerToCreateDC() {
    const auto order = std::find(rankSortItems.begin(), rankSortItems.end(), dcRankSort.value_or(""));
    QMActivityEndpoints::ContestAddParams params{.title = dcName.value_or(""),
                                                 .picture = coverImageName.value_or(""),
                                                 .beginTime = timeIntervalFromDateString(startTime.value_or("")),
                                                 .endTime = timeIntervalFromDateString(endTime.value_or("")),
                                                 .code = inviteCode,
                                                 .rankType = static_cast<long>(order - rankSortItems.begin()) + 1,
                                                 .description = dcDetail.value_or(""),
                                                 .rule = dcRule.value_or("")};
    if (isSet(dcAward)) params.prize = *dcAward;
    for (const auto& row : *QMSpecialTaskTools::specialTask()) params.courseIds += row->identifier + ",";
    startProgressHUD();
    QMDubCompetitionService::createDCWithParams(
        params,
        guarded(this, [](QMCreateUserDCViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            MobClick::event("me_competition_create_selfestablished_successful");
            screen.showHUDHintWithText("创建大赛成功");
            screen.didCreateSuccess = true;
            dispatch_after(1.0, dispatch_get_main_queue(), guarded(&screen, [](QMCreateUserDCViewController& again) { again.doBack(); }));
            dispatch_async(dispatch_get_main_queue(), [] { NSNotificationCenter::defaultCenter().post(kDCDidCreateSuccessNotification); });
        }),
        guarded(this, [](QMCreateUserDCViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText("创建大赛失败");
        }));
}

// ---- leaving, help and agreement ---------------------------------------------------------------

bool QMCreateUserDCViewController::isAddDCInfo() const {
    return coverImage || isSet(dcName) || isSet(dcDetail) || isSet(dcRule) || isSet(dcLimit) || isSet(startTime) || isSet(endTime) ||
           isSet(dcAward) || isSet(dcRankSort);
}

void QMCreateUserDCViewController::doBack() {
    if (didCreateSuccess || !isAddDCInfo()) {
        QMSpecialTaskTools::clearSpecialTask();
        QMCommonViewController::doBack();
        return;
    }
    UIAlertView_Blocks::showWithTitle("", "你的大赛还没有创建好，是否确定退出编辑？", std::string("继续编辑"), {"退出"},
                                      guarded(this, [](QMCreateUserDCViewController& screen, UIAlertView&, NSInteger index) {
                                          if (index != 1) return;
                                          QMSpecialTaskTools::clearSpecialTask();
                                          if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
                                      }));
}

void QMCreateUserDCViewController::showWebVCWith(const std::string& url) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = url;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMCreateUserDCViewController::openBasicPage(bool agreement) {
    auto pick = [agreement](const QMBasicURLModel& model) { return agreement ? model.match_agreement : model.match_introduce; };
    if (auto model = QMLoginManager::sharedManager().basicURLModel(); model && !pick(*model).empty()) {
        showWebVCWith(pick(*model));
        return;
    }
    startProgressHUD();
    QMLoginManager::sharedManager().queryBasicUrlWithSuccess(
        guarded(this, [pick](QMCreateUserDCViewController& screen, const QMReply<QMBasicURLModel>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            auto model = reply.model;
            if (!model) model = QMLoginManager::sharedManager().basicURLModel();
            if (model) screen.showWebVCWith(pick(*model));
        }),
        guarded(this, [](QMCreateUserDCViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMCreateUserDCViewController::toHelpPage() { openBasicPage(false); }
void QMCreateUserDCViewController::onAgreeButton() { openBasicPage(true); }
