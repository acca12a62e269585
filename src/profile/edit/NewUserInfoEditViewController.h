#pragma once
// "我的资料": the logged-in user's profile from the user store, one editor or picker per row.
// Birthday, identity, learning stage, school and area are saved here ("user_edit_member");
// the nickname, signature and gender editors save their own field; the avatar and cover
// pictures are cropped, uploaded to the cloud file store and recorded with the server here.
//
// The identity and school pickers and the city switch screen in its office-worker mode don't
// save: they post "kNewUserInfoupdateUserStationInfo", "kNewUserInfoupdateUserSchoolInfo" and
// "kNewUserInfoupdateUserAreaInfo", which this screen observes while it lives.
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/ImageCropViewController.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"
#include "src/profile/edit/NewUserInfoEditViewControllerDelegate.h"
#include "src/profile/edit/PickView.h"

#include <memory>
#include <string>

class QMLocationModel;
class UIImageView;
struct NSNotification;

struct QMProfileEditIds {
    static constexpr UIViewId<UITableView> list{"profileEdit.tableView"};
};

namespace QMProfileEndpoints {
struct EditMemberParams;
}

class NewUserInfoEditViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public PickViewDelegate,
                                      public UIActionSheetDelegate,
                                      public UIImagePickerControllerDelegate,
                                      public ImageCropViewControllerDelegate,
                                      public ImageCropViewControllerDataSource {
public:
    static constexpr long kBirthdaySheetTag = 1001;
    static constexpr long kOfficeWorker = 4;
    // Longest side of an uploaded avatar and cover.
    static constexpr double kAvatarMaxSide = 400;
    static constexpr double kCoverMaxSide = 750;

    NewUserInfoEditViewController();
    ~NewUserInfoEditViewController() override;

    std::weak_ptr<NewUserInfoEditViewControllerDelegate> delegate;
    bool isSetAvatar = false;   // the picture flow's target: avatar (true) or cover
    std::string areaName;       // an office worker's area as shown
    std::string schoolName;
    std::string sexText;
    std::string birthdayText;
    std::shared_ptr<PickView> pickView;
    std::shared_ptr<UIImageView> avatarView;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<ImageCropViewController> imageCropVC;   // the cover's cropper while open
    std::shared_ptr<UIActionSheet> sourceSheet;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Names of the stored identity and learning stage.
    static std::string getStationValue();
    static std::string getSchoolTypeValue();
    // The shown name of an area id: the municipalities by number, then the bundled province
    // list ("%@省 %@市"); unchanged without a match.
    void getLocationProvinces(const std::optional<std::string>& areaId);

    // The results that come back from the pickers.
    void returnCity(const std::shared_ptr<QMLocationModel>& city);
    void updateUserStationInfo(const NSNotification& notification);
    void updateUserSchoolInfo(const NSNotification& notification);
    void updateUserAreaInfo(const NSNotification& notification);
    void toobarDonBtnHaveClick(PickView& pickView, const std::string& resultString) override;
    void upDateDateInfo(const std::string& birthday);
    void upDateUserInfo(const std::string& areaId);

    // --- pictures ---
    void avatarTaped();
    void LocalPhoto();
    void takePhoto();
    static std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size);
    static std::string typeForImageData(const Bytes& data);
    // Whether a short version ("4.4", "4.10") takes the cloud-store road: 4.4 or later, compared
    // part by part as numbers.
    static bool usesCloudStoreRoad(const std::string& shortVersion);
    // The cover's mask: the screen's width, max(width * 200 / 750, 200) high, centred in `bounds`.
    static CGRect coverMaskRect(CGRect bounds);
    void uploadImageNewWithImageKey(const std::string& key);
    void uploadCoverImageNewWithImageKey(const std::string& key);
    void uploadImage(const Bytes& jpeg);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void imageCropViewControllerDidCancelCrop(ImageCropViewController& controller) override;
    void imageCropViewControllerDidCropImage(ImageCropViewController& controller, const std::shared_ptr<UIImage>& croppedImage,
                                             CGRect cropRect) override;
    CGRect imageCropViewControllerCustomMaskRect(ImageCropViewController& controller) override;

private:
    void removePickView();
    void openBirthdaySheet();
    void presentPicker(UIImagePickerControllerSourceType type);
    void uploadToCloudStore(const std::shared_ptr<UIImage>& cropped, bool avatar);
    void avatarRecorded(const std::string& avatarUrl);
    void editMember(const QMProfileEndpoints::EditMemberParams& parameters, std::function<void(NewUserInfoEditViewController&, long status, const std::string& msg)> replied,
                    std::function<void(NewUserInfoEditViewController&)> failed);
    void popBackHere();
    bool isOfficeWorker() const;
};
