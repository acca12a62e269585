#pragma once
// The talent screens around the certification card: the review details of an application
// (name, phone and up to three ID photos, the photos opening the viewer), the help page
// (its address from "basic_html5"), and the application form.
//
// The application form is a least form: the screen titled "我要认证" with its help button;
// the fields, photo slots, code request and submission are completed by the talent application.
#include "platform/ui/UIAlertView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMTalentInfoModel;
class UIImageView;
class UILabel;
class UIWebView;

// Adds the bar's help button (a fixed space of -10 and a 50 x 45 question mark) to `screen`.
void addTalentHelpButton(QMCommonViewController& screen);

class QMTalentInfoTableViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
    std::weak_ptr<UILabel> realName, phoneNumber;
    std::weak_ptr<UIImageView> userImageView1, userImageView2, userImageView3;
    std::vector<std::string> imageArray;
    // A tap on photo view `tag` (1-3): the viewer over every address, from tag - 1.
    void showPhotos(long tag);

private:
    std::vector<std::shared_ptr<UIView>> rows_;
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

class QMCommitMyAuthDataViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
};
