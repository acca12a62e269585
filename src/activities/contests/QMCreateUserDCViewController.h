#pragma once
// The form that creates a user's dubbing contest ("创建大赛"): the cover and name in the header,
// then the rows of the "CreateDubCompetitionConfig" resource (introduction, rules, who may take
// part, start and end on China time, the videos, an optional prize, the rank order) and the done
// row. Done checks the entries in a fixed order, uploads the cover once (a failed creation keeps
// the uploaded key, a new crop uploads again) and creates the contest; success says so, tells the
// contest lists and leaves a second later. The videos are the selection basket's, limited to 10
// here and emptied on every way out; leaving a half-filled form asks first.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/ImageCropViewController.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFDatePickerView;
class QMDCSectionModel;
class QMDCTableHeaderView;
class QMImageUploadUtils;
class SRValuePickerView;
class UIImage;

struct QMCreateUserDCIds {
    static constexpr UIViewId<UITableView> table{"createUserDC.tableView"};
    // The cover and name header over the rows.
    static constexpr UIViewId<QMDCTableHeaderView> header{"createUserDC.headerView"};
    // The dimming under the date picker, and the picker waiting below the bottom edge.
    static constexpr UIViewId<UIView> dimming{"createUserDC.backgroundView"};
    static constexpr UIViewId<CFDatePickerView> datePicker{"createUserDC.datePickerView"};
};

inline constexpr const char* kDCDidCreateSuccessNotification = "kDCDidCreateSuccessNotification";

class QMCreateUserDCViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public UIActionSheetDelegate,
                                     public UIImagePickerControllerDelegate,
                                     public ImageCropViewControllerDelegate,
                                     public ImageCropViewControllerDataSource {
public:
    static constexpr long kVideoLimit = 10;
    QMCreateUserDCViewController();
    ~QMCreateUserDCViewController() override;

    std::vector<std::shared_ptr<QMDCSectionModel>> sectionItems;
    std::vector<std::string> limitItems;
    std::vector<std::string> rankSortItems;

    std::shared_ptr<UIImage> coverImage;
    std::optional<std::string> coverImageName;
    std::optional<std::string> dcName;
    std::optional<std::string> dcDetail;
    std::optional<std::string> dcRule;
    std::optional<std::string> dcLimit;
    std::optional<std::string> startTime;   // "yyyy-MM-dd HH:mm", China time
    std::optional<std::string> endTime;
    std::optional<std::string> dcAward;
    std::optional<std::string> dcRankSort;
    std::optional<std::string> inviteCode;
    bool didCreateSuccess = false;

    std::shared_ptr<QMDCTableHeaderView> headerView;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> backgroundView;
    std::shared_ptr<CFDatePickerView> datePickerView;
    std::shared_ptr<SRValuePickerView> valuePickerView;
    std::shared_ptr<UIActionSheet> coverSheet;
    std::weak_ptr<ImageCropViewController> imageCropVC;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void doBack() override;

    void updateCellDataWithID(const std::string& identifier, const std::optional<std::string>& value);
    std::string prefixNameWithID(const std::string& identifier) const;
    void updateDCVideoCount();
    void showStartTimeDatePickerView();
    void showEndTimeDatePickerView();
    void showDCLimitPicker();
    void showDCRankSortPicker();
    void showAddVideoVC();
    void onAddCoverImageButton();
    bool checkUserInputDataValid();
    static std::string typeForImageData(const Bytes& data);
    static std::string inviteCode8bitString();
    static double timeIntervalFromDateString(const std::string& text);
    void onDoneCreateButton();
    void uploadImageToServerWithImage(const std::shared_ptr<UIImage>& image);
    void uploadServerToCreateDC();
    bool isAddDCInfo() const;
    void toHelpPage();
    void onAgreeButton();
    void hideBackgroundView();

    NSInteger numberOfSectionsInTableView(UITableView& table) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void imageCropViewControllerDidCancelCrop(ImageCropViewController& controller) override;
    void imageCropViewControllerDidCropImage(ImageCropViewController& controller, const std::shared_ptr<UIImage>& croppedImage,
                                             CGRect cropRect) override;
    CGRect imageCropViewControllerCustomMaskRect(ImageCropViewController& controller) override;
    std::optional<CGPath> imageCropViewControllerCustomMaskPath(ImageCropViewController& controller) override;

private:
    void openTextInput(const std::string& identifier, const std::string& title, const std::string& placeholder, long minimum,
                       std::optional<std::string> QMCreateUserDCViewController::*entry);
    void setupDatePickerView();
    void setupValuePickerView();
    void loadImageFromLib();
    void takePhoto();
    void openPicker(UIImagePickerControllerSourceType type);
    void showWebVCWith(const std::string& url);
    void openBasicPage(bool agreement);
    std::shared_ptr<QMDCSectionModel> sectionAt(NSInteger section) const;
    std::shared_ptr<QMImageUploadUtils> upload_;
};
