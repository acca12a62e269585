#pragma once
// The editor of a group's avatar, name, tag, introduction and notice, for its leader and
// administrators. A save first uploads a newly chosen avatar and registers it
// ("group_change_avatar"), then sends the other fields in one "group_editInfo"; on success the
// delegate gets the group record of the reply and the screen closes. Leaving with unsaved
// changes asks whether to save.
//
// The introduction's placeholders ("暂无小组介绍" and the invitation to describe the group) are
// shown in the field only: they are never written into the record nor saved, and an
// introduction the user emptied is sent as "". Choosing an avatar counts as a change; once the
// server has registered an uploaded avatar, a later save does not upload it again.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/ImageCropViewController.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMEditGroupInfoViewController;
class QMHotGroupModel;
class QMTeamTaskService;
class UIButton;
class QMStyleSheet;
class UIImage;
class UIImageView;
class UILabel;

class QMEditGroupInfoViewControllerDelegate {
public:
    virtual ~QMEditGroupInfoViewControllerDelegate() = default;
    virtual void editGroupInfoViewControllerDidChangeAvatar(QMEditGroupInfoViewController& editor,
                                                            const std::shared_ptr<UIImage>& image,
                                                            const std::string& avatarURL) {
        (void)editor; (void)image; (void)avatarURL;
    }
    virtual void editGroupInfoViewControllerDidChangeGroupInfo(QMEditGroupInfoViewController& editor,
                                                               const std::shared_ptr<QMHotGroupModel>& group) {
        (void)editor; (void)group;
    }
};

// Rows 3 and 4: a title, the editable text, a separator and the count of characters left.
class QMEditGroupInfoTableViewCell : public UITableViewCell {
public:
    QMEditGroupInfoTableViewCell();
    std::shared_ptr<UILabel> name;
    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UILabel> seperatorLabel;
    std::shared_ptr<UILabel> leftNum;
    void layoutSubviews() override;
};

struct QMEditGroupInfoIds {
    static constexpr UIViewId<UITableView> table{"groupEditor.table"};
    static constexpr UIViewId<UIImageView> avatar{"groupEditor.avatar"};
    static constexpr UIViewId<UITextField> nameField{"groupEditor.tf"};
    static constexpr UIViewId<UITextView> introduction{"groupEditor.introduction"};
    static constexpr UIViewId<UITextView> notice{"groupEditor.notice"};
    // On the navigation bar while the screen shows.
    static constexpr UIViewId<UIButton> saveButton{"groupEditor.rightButtonItem"};
};

class QMEditGroupInfoViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public UITextFieldDelegate,
                                      public UITextViewDelegate,
                                      public UIActionSheetDelegate,
                                      public UIImagePickerControllerDelegate,
                                      public ImageCropViewControllerDelegate {
public:
    static constexpr long kMaxNameLength = 16;
    static constexpr long kMaxTextLength = 150;
    static constexpr const char* kNoIntroduction = "暂无小组介绍";
    static constexpr const char* kDescribeGroup = "描述一下，能吸引更多志同道合的人哦~";
    static constexpr const char* kNoticeHint = "最多150字";
    static constexpr const char* kSaveFailed = "小组信息更新失败,请重新尝试!";

    QMEditGroupInfoViewController();
    ~QMEditGroupInfoViewController() override;

    // The group being edited; the screen writes the edited introduction, notice and tag into it.
    std::shared_ptr<QMHotGroupModel> model;
    // Held strongly for the screen's lifetime, as the opener expects.
    std::shared_ptr<QMEditGroupInfoViewControllerDelegate> delegate;
    void setModel(const std::shared_ptr<QMHotGroupModel>& group);

    void doBack() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool textFieldShouldReturn(UITextField& textField) override;
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    void textViewDidEndEditing(UITextView& textView) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void imageCropViewControllerDidCancelCrop(ImageCropViewController& controller) override;
    void imageCropViewControllerDidCropImage(ImageCropViewController& controller,
                                             const std::shared_ptr<UIImage>& croppedImage, CGRect cropRect) override;

private:
    void setTagId(const std::string& value);
    // What the tag screen reports after a different tag was picked.
    void tagChanged(const std::string& identifier, const std::string& name);
    void changeavatar();
    // The avatar sheet's two roads: the system picker on the photo library or on the camera.
    void LocalPhoto();
    void takePhoto();
    void tagchange();
    void makesure();
    // The text views of rows 3 and 4 (nil until shown).
    std::shared_ptr<UITextView> introductionView() const;
    std::shared_ptr<UITextView> noticeView() const;
    void createNavigationItem();
    // A picked picture opens the square cropper.
    void imagePicked(const std::shared_ptr<UIImage>& image);
    void presentPicker(UIImagePickerControllerSourceType type);
    // The table leaves room for the keyboard while it is shown, and fills the view otherwise.
    void keyboardWillShow(const NSNotification& note);
    void fillViewWithTable();
    std::shared_ptr<UIView> getTagView(CGFloat height);
    std::shared_ptr<QMEditGroupInfoTableViewCell> textCell(NSInteger row) const;
    void textFiledEditChanged(const NSNotification& note);
    void rightButtonItemAvailable();
    void hideKeyBoard();
    void uploadAvatarThenSave();
    void getInfo();
    std::shared_ptr<QMTeamTaskService> teamService;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIButton> rightButtonItem;
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UITextField> tf;
    std::string tf_text;
    std::string categoryId;
    std::string tagId;
    std::shared_ptr<UIImage> needUploadImage;
    bool isModify = false;
    // The introduction as the user wrote it ("" when empty or showing a placeholder).
    std::string introductionText_;
    bool introductionEdited_ = false;
    bool noticeEdited_ = false;
    bool rightButtonEnable_ = false;
    bool tagIdSet_ = false;
    bool categoryIdSet_ = false;
    bool saving_ = false;
    std::shared_ptr<QMStyleSheet> css_;
    NSNotificationToken infoObserver_;
    NSNotificationToken textObserver_;
    NSNotificationToken keyboardShowObserver_;
    NSNotificationToken keyboardHideObserver_;
    std::shared_ptr<UIActionSheet> sheet_;
};
