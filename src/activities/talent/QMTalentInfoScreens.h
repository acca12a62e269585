#pragma once
// The talent screens around the certification card: the review details of an application
// (name, phone and up to three ID photos, the photos opening the viewer), the help page
// (its address from "basic_html5"), and the application form.
//
// The application form is a least form: the screen titled "我要认证" with its help button;
// the fields, photo slots, code request and submission are completed by the talent application.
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

class QMCommitMyAuthDataViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
};
