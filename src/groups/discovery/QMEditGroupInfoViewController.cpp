#include "src/groups/discovery/QMEditGroupInfoViewController.h"
#include "platform/core/JsonText.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMGroupEditTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"

#include <algorithm>

namespace {
bool editInfoAllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void editInfoAlert(const std::string& message) {
    auto alert = std::make_shared<UIAlertView>("提示", message, nullptr, std::string("确定"));
    alert->show();
}

// A text the introduction shows in place of an empty one.
bool editInfoIsIntroductionPlaceholder(const std::string& text) {
    return text.empty() || text == QMEditGroupInfoViewController::kNoIntroduction ||
           text == QMEditGroupInfoViewController::kDescribeGroup ||
           text == QMLocalization::stringForKey("no_group_desc");
}
}  // namespace

QMEditGroupInfoTableViewCell::QMEditGroupInfoTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "cellID") {
    auto css = QMStyleSheet::currentStyleSheet();
    name = std::make_shared<UILabel>();
    name->setTextColor(css->color_3);
    name->setFont(UIFont::systemFontOfSize(16));
    textView = std::make_shared<UITextView>();
    textView->textAlignment = NSTextAlignment::Left;
    textView->setFont(UIFont::systemFontOfSize(14));
    textView->textColor = css->color_5;
    seperatorLabel = std::make_shared<UILabel>();
    seperatorLabel->setBackgroundColor(css->colorOfBackground);
    leftNum = std::make_shared<UILabel>();
    leftNum->setFont(UIFont::systemFontOfSize(14));
    leftNum->setTextColor(css->color_5);
    leftNum->setTextAlignment(NSTextAlignment::Right);
    leftNum->setHidden(true);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{name, textView, seperatorLabel, leftNum}) {
        contentView()->addSubview(v);
    }
}

void QMEditGroupInfoTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    name->setFrame(CGRectMake(15, 10, 40, 20));
    textView->setFrame(CGRectMake(65, 5, b.size.width - 80, b.size.height - 25));
    leftNum->setFrame(CGRectMake(b.size.width - 60, b.size.height - 20, 45, 16));
    seperatorLabel->setFrame(CGRectMake(0, b.size.height - 1, b.size.width, 1));
}

QMEditGroupInfoViewController::QMEditGroupInfoViewController() = default;
QMEditGroupInfoViewController::~QMEditGroupInfoViewController() = default;

void QMEditGroupInfoViewController::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    model = group;
    if (!model) return;
    if (avatar && tf) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, model->imageUrlString,
                                                             UIImage::imageNamed("group_default_avatar"), nullptr);
        tf->setText(model->groupName);
    }
    const std::string desc = model->desc.value_or("");
    introductionText_ = editInfoIsIntroductionPlaceholder(desc) ? std::string() : desc;
}

void QMEditGroupInfoViewController::setTagId(const std::string& value) {
    tagId = value;
    tagIdSet_ = true;
    rightButtonEnable_ = true;
}

void QMEditGroupInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css_ = QMStyleSheet::currentStyleSheet();
    teamService = std::make_shared<QMTeamTaskService>();
    setModel(model);
    tf_text = model ? model->groupName : std::string();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    if (!categoryIdSet_ && model && model->categoryString) {
        auto parsed = parseJSON(*model->categoryString);
        if (parsed && parsed->is_array() && !parsed->empty()) {
            categoryId = stringValue(jsonAt((*parsed)[0], "id"));
            categoryIdSet_ = true;
        }
    }
    if (!tagIdSet_ && model) {
        std::string ids;
        if (model->tagString) {
            auto parsed = parseJSON(*model->tagString);
            if (parsed && parsed->is_array()) {
                for (const auto& tag : *parsed) ids += stringValue(jsonAt(tag, "id")) + ",";
            }
        }
        if (ids.size() > 1) ids.pop_back();
        tagId = ids;
        tagIdSet_ = true;
    }
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMEditGroupInfoIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->setDataSourceAndDelegate(self<QMEditGroupInfoViewController>());
    view()->addSubview(tableView);

    infoObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        "Notice_Tag_GroupInfoChanged",
        guarded(this, [](QMEditGroupInfoViewController& screen, const NSNotification& note) {
            auto found = note.objects.find("new_model");
            if (found == note.objects.end()) return;
            if (auto group = std::dynamic_pointer_cast<QMHotGroupModel>(found->second)) screen.setModel(group);
        }));
    keyboardShowObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, guarded(this, [](QMEditGroupInfoViewController& screen, const NSNotification& note) {
            screen.keyboardWillShow(note);
        }));
    keyboardHideObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillHideNotification, guarded(this, [](QMEditGroupInfoViewController& screen, const NSNotification&) {
            screen.fillViewWithTable();
        }));
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMEditGroupInfoViewController>(), &QMEditGroupInfoViewController::hideKeyBoard);
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
}

void QMEditGroupInfoViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    createNavigationItem();
    if (rightButtonEnable_ || needUploadImage) rightButtonItemAvailable();
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](QMEditGroupInfoViewController& screen, const NSNotification& note) {
            screen.textFiledEditChanged(note);
        }));
}

// The "保存" button on the navigation bar, off until something changed.
void QMEditGroupInfoViewController::createNavigationItem() {
    auto nav = navigationController();
    if (nav && !rightButtonItem) {
        rightButtonItem = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*rightButtonItem, QMEditGroupInfoIds::saveButton);
        rightButtonItem->setFrame(CGRectMake(QMUtils::GetScreeWidth() - 60, 0, 50, 45));
        rightButtonItem->setTitle("保存");
        rightButtonItem->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
        rightButtonItem->setTitleColor(css_->color_7, UIControlStateDisabled);
        rightButtonItem->setEnabled(false);
        rightButtonItem->addTarget(self<QMEditGroupInfoViewController>(), &QMEditGroupInfoViewController::makesure,
                                   UIControlEventTouchUpInside);
        nav->navigationBar()->addSubview(rightButtonItem);
    }
}

void QMEditGroupInfoViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (rightButtonEnable_ || needUploadImage) rightButtonItemAvailable();
}

void QMEditGroupInfoViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (rightButtonItem) rightButtonItem->removeFromSuperview();
    rightButtonItem.reset();
    view()->endEditing(true);
    textObserver_.reset();
}

void QMEditGroupInfoViewController::rightButtonItemAvailable() {
    if (!rightButtonItem) return;
    rightButtonItem->setEnabled(true);
    rightButtonItem->setTitleColor(css_->color_1);
}

NSInteger QMEditGroupInfoViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 5; }

std::optional<CGFloat> QMEditGroupInfoViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath& indexPath) {
    static const CGFloat heights[] = {81, 50, 50, 80, 80};
    return heights[std::clamp<NSInteger>(indexPath.row, 0, 4)];
}

std::shared_ptr<QMEditGroupInfoTableViewCell> QMEditGroupInfoViewController::textCell(NSInteger row) const {
    if (!tableView) return nullptr;
    return std::dynamic_pointer_cast<QMEditGroupInfoTableViewCell>(tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}

std::shared_ptr<UITextView> QMEditGroupInfoViewController::introductionView() const {
    auto cell = textCell(3);
    return cell ? cell->textView : nullptr;
}

std::shared_ptr<UITextView> QMEditGroupInfoViewController::noticeView() const {
    auto cell = textCell(4);
    return cell ? cell->textView : nullptr;
}

std::shared_ptr<UITableViewCell> QMEditGroupInfoViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    const CGFloat width = view()->bounds().size.width;
    if (indexPath.row >= 3) {
        auto cell = std::dynamic_pointer_cast<QMEditGroupInfoTableViewCell>(table.dequeueReusableCellWithIdentifier("cellID"));
        if (!cell) cell = std::make_shared<QMEditGroupInfoTableViewCell>();
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        const bool intro = indexPath.row == 3;
        cell->name->setText(intro ? "介绍" : "公告");
        cell->textView->setFont(UIFont::systemFontOfSize(12));
        cell->textView->textAlignment = NSTextAlignment::Left;
        if (intro) {
            // An empty introduction shows the invitation to describe the group, as a hint only.
            cell->textView->setText(introductionText_.empty() ? (introductionEdited_ ? kNoIntroduction : kDescribeGroup)
                                                              : introductionText_);
        } else {
            const std::string notice = model ? model->groupBBS : std::string();
            cell->textView->setText(notice.empty() ? kNoticeHint : notice);
        }
        cell->textView->tag = intro ? 1 : 2;
        markView(*cell->textView, intro ? QMEditGroupInfoIds::introduction : QMEditGroupInfoIds::notice);
        cell->textView->delegate = std::static_pointer_cast<UIScrollViewDelegate>(
            std::static_pointer_cast<UITextViewDelegate>(self<QMEditGroupInfoViewController>()));
        return cell;
    }
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "plain");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(UIColor::clearColor());
    auto titled = [&](const std::string& title, CGFloat height) {
        auto panel = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
        panel->setBackgroundColor(UIColor::whiteColor());
        auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 100, height));
        label->setText(title);
        label->setFont(UIFont::systemFontOfSize(16));
        label->setTextColor(css_->color_3);
        panel->addSubview(label);
        auto line = std::make_shared<UIView>(CGRectMake(15, height - 1, width - 15, 1));
        line->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
        panel->addSubview(line);
        cell->contentView()->addSubview(panel);
        return panel;
    };
    if (indexPath.row == 0) {
        auto panel = titled("小组头像", 80);
        avatar = std::make_shared<UIImageView>(CGRectMake(width - 75, 15, 50, 50));
        markView(*avatar, QMEditGroupInfoIds::avatar);
        avatar->layer().cornerRadius = 5;
        avatar->setClipsToBounds(true);
        if (needUploadImage) avatar->setImage(needUploadImage);
        else if (model) {
            UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, model->imageUrlString,
                                                                 UIImage::imageNamed("group_default_avatar"), nullptr);
        }
        avatar->userInteractionEnabled = true;
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(self<QMEditGroupInfoViewController>(), &QMEditGroupInfoViewController::changeavatar);
        avatar->addGestureRecognizer(tap);
        panel->addSubview(avatar);
    } else if (indexPath.row == 1) {
        auto panel = titled("小组名称", 50);
        tf = std::make_shared<UITextField>(CGRectMake(120, 10, width - 130, 30));
        markView(*tf, QMEditGroupInfoIds::nameField);
        tf->textColor = UIColor_Hex::colorWithHexString("b1b1b1");
        tf->textAlignment = NSTextAlignment::Right;
        tf->adjustsFontSizeToFitWidth = true;
        tf->returnKeyType = UIReturnKeyType::Go;
        tf->setText(tf_text);
        tf->delegate = self<QMEditGroupInfoViewController>();
        panel->addSubview(tf);
    } else {
        auto panel = getTagView(50);
        cell->contentView()->addSubview(panel);
        auto area = std::make_shared<UIButton>(CGRectMake(60, 0, width - 60, 50));
        area->setBackgroundColor(UIColor::clearColor());
        area->addTarget(self<QMEditGroupInfoViewController>(), &QMEditGroupInfoViewController::tagchange,
                        UIControlEventTouchUpInside);
        cell->contentView()->addSubview(area);
        auto line = std::make_shared<UIView>(CGRectMake(0, 49, width, 1));
        line->setBackgroundColor(UIColor_Hex::colorWithHexString("ededed"));
        cell->contentView()->addSubview(line);
        auto arrow = std::make_shared<UIImageView>(CGRectMake(width - 31, 18, 8, 13));
        arrow->setImage(UIImage::imageNamed("common_arrow_right"));
        cell->contentView()->addSubview(arrow);
    }
    return cell;
}

std::shared_ptr<UIView> QMEditGroupInfoViewController::getTagView(CGFloat height) {
    const CGFloat width = view()->bounds().size.width;
    auto panel = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
    panel->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(15, 5, 40, 30));
    label->setText("标签");
    label->setFont(UIFont::systemFontOfSize(17));
    panel->addSubview(label);
    CGFloat x = 70, y = 10;
    if (model && model->tagString) {
        auto parsed = parseJSON(*model->tagString);
        if (parsed && parsed->is_array()) {
            for (const auto& tag : *parsed) {
                const std::string name = stringValue(jsonAt(tag, "name"));
                const CGFloat w = NSStringDrawing::sizeWithFont(name, UIFont::systemFontOfSize(13), CGSizeMake(width - 146, 20)).width;
                const CGFloat chipWidth = w > 150 ? w + 50 : w + 30;
                if (x + w + 30 > width - 20) {
                    y += 25;
                    x = 70;
                }
                auto chip = std::make_shared<MoreButton>(CGRectMake(x, y, chipWidth, 20));
                chip->setTitle(name);
                chip->titleLabel()->setFont(UIFont::systemFontOfSize(13));
                chip->setTitleColor(css_->color_3);
                chip->setBackgroundColor(css_->colorOfBackground);
                chip->layer().cornerRadius = 10;
                chip->setEnabled(false);
                panel->addSubview(chip);
                x += chipWidth + 8;
            }
        }
    }
    panel->setFrame(CGRectMake(0, 0, width, y < 30 ? 50 : y + 30));
    return panel;
}

void QMEditGroupInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row == 2) tagchange();
}

void QMEditGroupInfoViewController::textFiledEditChanged(const NSNotification& note) {
    if (!tf || note.object.get() != tf.get()) return;
    std::string text = tf->text();
    if (model && text != model->groupName) isModify = true;
    if (!text.empty()) rightButtonItemAvailable();
    if (Utf16::length(text) > std::size_t(kMaxNameLength)) {
        text = Utf16::substringToIndex(text, kMaxNameLength);
        tf->setText(text);
    }
    tf_text = text;
}

bool QMEditGroupInfoViewController::textFieldShouldReturn(UITextField& textField) {
    tf_text = textField.text();
    textField.resignFirstResponder();
    if (editInfoAllDigits(tf_text)) {
        editInfoAlert("小组名不能为纯数字");
        return false;
    }
    rightButtonItemAvailable();
    return true;
}

void QMEditGroupInfoViewController::textViewDidBeginEditing(UITextView& textView) {
    rightButtonItemAvailable();
    const NSInteger row = textView.tag == 1 ? 3 : 4;
    tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Bottom, true);
    if (textView.tag == 1 ? editInfoIsIntroductionPlaceholder(textView.text()) : textView.text() == kNoticeHint) {
        textView.setText("");
    }
}

void QMEditGroupInfoViewController::textViewDidChange(UITextView& textView) {
    std::string text = textView.text();
    if (Utf16::length(text) > std::size_t(kMaxTextLength)) {
        text = Utf16::substringToIndex(text, kMaxTextLength);
        textView.setText(text);
        editInfoAlert("超过最大字数150不能输入了");
    }
    if (model) {
        if (textView.tag == 1) {
            if (text != introductionText_) isModify = true;
            introductionText_ = text;
            introductionEdited_ = true;
            model->setDesc(text);
        } else {
            if (text != model->groupBBS) isModify = true;
            model->groupBBS = text;
            noticeEdited_ = true;
        }
    }
    if (auto cell = textCell(textView.tag == 1 ? 3 : 4)) {
        cell->leftNum->setHidden(false);
        cell->leftNum->setText(std::to_string(kMaxTextLength - long(Utf16::length(text))));
    }
}

void QMEditGroupInfoViewController::textViewDidEndEditing(UITextView& textView) {
    textView.resignFirstResponder();
    if (auto cell = textCell(textView.tag == 1 ? 3 : 4)) cell->leftNum->setHidden(true);
    if (textView.tag == 1 && textView.text().empty()) textView.setText(kNoIntroduction);
    if (textView.tag == 2 && textView.text() == kNoticeHint) textView.setText("");
}

void QMEditGroupInfoViewController::tagchange() {
    if (!model || model->categories.empty()) return;
    const auto& category = model->categories.front();
    auto screen = std::make_shared<QMGroupEditTagViewController>();
    screen->setTitle(category->name);
    screen->categoryID = category->identifier;
    screen->originTagID = tagId;
    screen->groupID = model->identifier;
    screen->editTagSuccessBlock = guarded(this, [](QMEditGroupInfoViewController& editor, const std::string& identifier,
                                                   const std::string& name) { editor.tagChanged(identifier, name); });
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void QMEditGroupInfoViewController::tagChanged(const std::string& identifier, const std::string& name) {
    isModify = true;
    setTagId(identifier);
    if (model) model->setTagString(jsonText(Json::array({Json{{"id", identifier}, {"name", name}}})));
    if (tableView) tableView->reloadData();
}

void QMEditGroupInfoViewController::changeavatar() {
    sheet_ = std::make_shared<UIActionSheet>(
        "", self<QMEditGroupInfoViewController>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{QMLocalization::stringForKey("person_choosePhoto"),
                                 QMLocalization::stringForKey("person_takePhoto")});
    sheet_->showInView(view());
}

void QMEditGroupInfoViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex) return;
    if (buttonIndex == sheet.firstOtherButtonIndex()) LocalPhoto();
    else if (buttonIndex == sheet.firstOtherButtonIndex() + 1) takePhoto();
}

void QMEditGroupInfoViewController::LocalPhoto() { presentPicker(UIImagePickerControllerSourceTypePhotoLibrary); }

// A device without a usable camera offers nothing here, as the other avatar screens do.
void QMEditGroupInfoViewController::takePhoto() {
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) return;
    presentPicker(UIImagePickerControllerSourceTypeCamera);
}

void QMEditGroupInfoViewController::presentPicker(UIImagePickerControllerSourceType type) {
    auto picker = UIImagePickerController::create();
    picker->setSourceType(type);
    picker->allowsEditing = false;
    picker->setDelegate(self<QMEditGroupInfoViewController>());
    presentViewController(picker, true);
}

bool QMEditGroupInfoViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    return true;
}

// The unedited picture goes to the square cropper.
void QMEditGroupInfoViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                                      const UIImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true);
    imagePicked(info.originalImage);
}

void QMEditGroupInfoViewController::imagePicked(const std::shared_ptr<UIImage>& image) {
    if (!image) return;
    auto cropper = std::make_shared<ImageCropViewController>(image, ImageCropMode::Square);
    cropper->delegate = self<QMEditGroupInfoViewController>();
    if (auto nav = navigationController()) nav->pushViewController(cropper, true);
}

void QMEditGroupInfoViewController::imageCropViewControllerDidCancelCrop(ImageCropViewController&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMEditGroupInfoViewController::imageCropViewControllerDidCropImage(ImageCropViewController&,
                                                                       const std::shared_ptr<UIImage>& croppedImage,
                                                                       CGRect) {
    needUploadImage = croppedImage;
    // A new avatar is a change: leaving asks whether to save it.
    isModify = true;
    if (avatar) avatar->setImage(croppedImage);
    rightButtonItemAvailable();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMEditGroupInfoViewController::hideKeyBoard() {
    view()->endEditing(true);
    fillViewWithTable();
}

void QMEditGroupInfoViewController::keyboardWillShow(const NSNotification& note) {
    if (!tableView) return;
    const CGRect keyboard = UIKeyboard::frameFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey);
    const CGRect b = view()->bounds();
    tableView->setFrame(CGRectMake(0, 0, b.size.width, std::max<CGFloat>(b.size.height - keyboard.size.height, 0)));
}

void QMEditGroupInfoViewController::fillViewWithTable() {
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMEditGroupInfoViewController::makesure() {
    if (saving_) return;
    if (tf && tf->becomeFirstResponder()) {
        tf_text = tf->text();
        if (tf_text.empty()) {
            editInfoAlert("您还未输入小组名称");
            return;
        }
        if (editInfoAllDigits(tf_text)) {
            editInfoAlert("小组名不能为纯数字");
            return;
        }
    }
    view()->endEditing(true);
    saving_ = true;
    startProgressHUD();
    if (needUploadImage) uploadAvatarThenSave();
    else getInfo();
}

void QMEditGroupInfoViewController::uploadAvatarThenSave() {
    auto uploader = std::make_shared<QMImageUploadUtils>("");
    uploader->setToUploadImage(QMImageUploadUtils::compressedImage(needUploadImage, 413));
    uploader->setUploadFileName("avatar_" + QMImageUploadUtils::dateString());
    auto failed = [](QMEditGroupInfoViewController& screen) {
        screen.saving_ = false;
        screen.stopProgressHUD();
        screen.showHUDHintWithText(kSaveFailed);
    };
    const std::shared_ptr<UIImage> uploading = needUploadImage;
    uploader->uploadImageToQiNiuWithInstallData(
        nullptr, nullptr,
        guarded(this, [uploader, failed, uploading](QMEditGroupInfoViewController& screen, const std::string& key, const Json&) {
            QMGroupEndpoints::changeAvatar.send(
                QMGroupEndpoints::ChangeAvatarParams{QMLoginUser::userID().value_or(""),
                                                     screen.model ? screen.model->identifier : std::string(), key},
                guarded(&screen, [failed, uploading](QMEditGroupInfoViewController& s, const QMReply<QMRawData>& reply) {
                    if (!reply.ok()) {
                        failed(s);
                        return;
                    }
                    // The server holds this avatar now: a later save does not send it again.
                    if (s.needUploadImage == uploading) s.needUploadImage.reset();
                    s.getInfo();
                }),
                guarded(&screen, [failed](QMEditGroupInfoViewController& s, const QMNetReply&) { failed(s); }));
        }),
        guarded(this, [uploader, failed](QMEditGroupInfoViewController& screen, const std::string&, const Json&) {
            failed(screen);
        }));
}

void QMEditGroupInfoViewController::getInfo() {
    QMGroupEndpoints::EditInfoParams params;
    if (model) {
        // A notice never touched and empty is not sent; one the user emptied is sent empty.
        if (model->groupBBS != kNoticeHint && (!model->groupBBS.empty() || noticeEdited_)) params.groupBBS = model->groupBBS;
        params.id = model->identifier;
    }
    params.name = tf_text;
    // The introduction as written: never a placeholder; emptied by the user, it is sent empty.
    if (!introductionText_.empty() || introductionEdited_) params.info = introductionText_;
    if (categoryIdSet_) params.categoryId = categoryId;
    params.tagId = tagId;
    teamService->editGroupInfoWithParams(
        params,
        guarded(this, [](QMEditGroupInfoViewController& screen, const QMReply<QMHotGroupModel>& reply) {
            screen.saving_ = false;
            screen.stopProgressHUD();
            auto group = reply.model;
            if (!reply.ok()) {
                screen.showHUDError();
                return;
            }
            if (screen.delegate) screen.delegate->editGroupInfoViewControllerDidChangeGroupInfo(screen, group);
            screen.view()->endEditing(true);
            if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](QMEditGroupInfoViewController& screen, const QMNetReply&) {
            screen.saving_ = false;
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMEditGroupInfoViewController::doBack() {
    view()->endEditing(true);
    if (!isModify) {
        QMCommonViewController::doBack();
        return;
    }
    auto alert = std::make_shared<UIAlertView>("", "是否保存修改的内容", nullptr, std::nullopt);
    alert->cancelButtonIndex = alert->addButtonWithTitle("不保存", guarded(this, [](QMEditGroupInfoViewController& screen) {
        screen.view()->endEditing(true);
        dispatch_after(0.1, dispatch_get_main_queue(), guarded(&screen, [](QMEditGroupInfoViewController& s) {
            if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
        }));
    }));
    alert->addButtonWithTitle("保存", guarded(this, [](QMEditGroupInfoViewController& screen) { screen.makesure(); }));
    alert->show();
}
