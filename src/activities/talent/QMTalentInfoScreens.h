#pragma once
// The talent screens around the certification card: the review details of an application
// (name, phone and up to three ID photos, the photos opening the viewer), the help page
// (its address from "basic_html5"), the talent's card picture, and the application form
// (completeness of the profile, name, ID photos, phone with an SMS code, submission).
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMTalentInfoModel;
class UIImageView;
class UILabel;
class UIWebView;
class UIButton;
class UIImage;
class UITextField;
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITextField.h"

// Adds the bar's help button (a fixed space of -10 and a 50 x 45 question mark) to `screen`.
// The help button on the right of the bar; a tap runs `action`, by default the talent help page.
void addTalentHelpButton(QMCommonViewController& screen, std::function<void()> action = {});
// The talent help page, after its analytics event.
void pushTalentAbout(QMCommonViewController& screen);

// The fixed tables of the talent screens: one section of rows made once when the view
// loads, each a cell of its own height on the page colour.
class QMTalentStaticTableViewController : public UITableViewController {
public:
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The table takes no selection and draws no separators.
    void setUpStaticTable();
    // Appends a row `height` high followed by `gap` points of the page colour; white rows
    // carry the fields, others let the page show through. Returns the row's cell, whose
    // content view takes the row's subviews.
    std::shared_ptr<UITableViewCell> addRow(CGFloat height, CGFloat gap = 1, bool white = true);

private:
    struct Row {
        std::shared_ptr<UITableViewCell> cell;
        CGFloat height = 0;
    };
    std::vector<Row> rows_;
};

class QMTalentInfoTableViewController : public QMTalentStaticTableViewController {
public:
    void viewDidLoad() override;
    std::weak_ptr<UILabel> realName, phoneNumber;
    std::weak_ptr<UIImageView> userImageView1, userImageView2, userImageView3;
    std::vector<std::string> imageArray;
    // A tap on photo view `tag` (1-3): the viewer over every address, from tag - 1.
    void showPhotos(long tag);
};

class QMCheckTalentInfoViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
    void updateTalenInfo(const std::shared_ptr<QMTalentInfoModel>& model);
    std::shared_ptr<QMTalentInfoModel> infoModel;
    std::shared_ptr<QMTalentInfoTableViewController> childTableViewController;

private:
    void fetch();
};

class QMTalentAboutViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
    std::shared_ptr<UIWebView> webView;
    std::string loadUrl;
};

// A talent's card (avatar, name, "ID：%@", title), presented full screen; a tap dismisses it, a
// long press offers "保存到相册", which says saved only once the album took the picture.
class QMTalentFeedViewController : public QMCommonViewController, public UIActionSheetDelegate {
public:
    QMTalentFeedViewController(std::string avatarUrl, std::string nickname, std::string tvmID, std::string title);
    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
    void longPressAction();
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;

    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UIImageView> avatarImageView, vipImageView;
    std::shared_ptr<UILabel> nameLabel, tvmIDLabel, titleLabel;
    std::string avatarUrl, nickname, tvmID, talentTitle;
    bool actionSheetHasShown = false;
    std::shared_ptr<UIActionSheet> actionSheet;
};

// The form of the application: name, one to three ID photos (slots 1-3), phone, SMS code.
class QMCommitAuthDataTableViewController : public QMTalentStaticTableViewController, public UITextFieldDelegate {
public:
    void viewDidLoad() override;
    // A drag let go to glide on puts the keyboard away.
    void scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;
    // Ends the editing of the name, phone and code fields.
    void hideKeyBorad();
    void addDfualtImage(const std::shared_ptr<UIImageView>& slot, long tag);
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    void deleteImage(long slot);
    // A tap on a slot: a filled one shows the photos, an empty one asks for a photo.
    void addPhoto(long slot);
    void reviewPhotos(const std::vector<std::string>& addresses, long slot);
    // A filled slot keeps its photo's upload key.
    void fillSlot(long slot, const std::string& key, const std::shared_ptr<UIImage>& image);
    // The upload keys in slot order.
    std::vector<std::string> photoKeys() const;

    std::shared_ptr<UILabel> myinfoLable;
    std::shared_ptr<UIButton> getMobileCode, commitButton;
    std::shared_ptr<UIImageView> userImageView1, userImageView2, userImageView3;
    std::shared_ptr<UIButton> closeButton1, closeButton2, closeButton3;
    std::shared_ptr<UITextField> nameTextField, phoneTextField, codeTextField;
    std::map<std::string, std::string> imageDic;
};

class NSTimer;

class QMCommitMyAuthDataViewController : public QMCommonViewController {
public:
    ~QMCommitMyAuthDataViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addrightButton();
    void gotoAboutViewController();
    void modefyMyinfo();
    void pushToNewUserInfoEditViewController();
    void isWholeMyinfo();
    void updateInfoForIsWhole();
    void dataForTime();
    void updateButtonText();
    void queryCheckNumber();
    void commitForAuth();
    static std::optional<std::string> stringTrimWhiteSpaceWithSourceString(const std::string& text);

    bool isWhole = false;
    std::shared_ptr<QMCommitAuthDataTableViewController> childTableViewController;
    std::shared_ptr<NSTimer> timer;
    long timeCount = 60;
};

// The shared window over the application that offers the photo choice ("person_choosePhoto",
// "person_takePhoto") for a slot, runs the image picker from the application's window and
// uploads the picked photo: JPEG of quality 0.4 at full size, written into the cache folder
// "personAuth" as "talent_<uid>_<seconds><slot>.jpg", uploaded under "<yyyy-MM-dd>/<that
// name>"; the cached file goes once the upload has ended, either way.
class QMAlertSheetWindow : public UIWindow, public UIActionSheetDelegate, public UIImagePickerControllerDelegate {
public:
    using Success = std::function<void(const std::string& key, const Json& response, const std::shared_ptr<UIImage>& image)>;
    using Failure = std::function<void(const std::string& key, const Json& response)>;
    static std::shared_ptr<QMAlertSheetWindow> sharedWindow();
    QMAlertSheetWindow();

    void showWithIndex(long index, Success successBlock, Failure failBlock);
    void dismiss();
    void resignKeyWindow() override;
    void LocalPhoto();
    void takePhoto();
    void showHUDHintWithText(const std::string& text);
    static void imageUpload(const std::shared_ptr<UIImage>& image, long index, Success success, Failure failure);
    // The upload key's parts: today as "yyyy-MM-dd" (device zone) and the whole seconds since 1970.
    static std::string dateString();
    static std::string timetervalString();

    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;

    std::weak_ptr<UIWindow> appKeyWindow;
    long index = 0;
    Success successBlock;
    Failure uploadFailBlock;
    std::shared_ptr<UIImageView> backImageView;
    std::shared_ptr<UIViewController> rootVC;
    std::shared_ptr<UIActionSheet> actionSheet;

private:
    void presentPicker(UIImagePickerControllerSourceType source);
};


