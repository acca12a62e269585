#pragma once
// The application to become a voice teacher. The screen asks the server which of three
// conditions the user meets (a bound phone, enough published dubbings, enough fans), shows
// each as a row with a tick or a shortcut to meet it ("立刻绑定" opens the phone binding,
// "我要配音" goes back to the home tab), and offers "提交申请" once all are met. A successful
// application covers the screen with the success view; the back button still leaves.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMApplyForTeacherService;
class QMApplyTeacherModel;
class UIButton;

struct QMApplyForTeacherIds {
    static constexpr UIViewId<UITableView> table{"applyForTeacher.tableView"};
    static constexpr UIViewId<UIButton> applyButton{"applyForTeacher.applyButton"};
};

class QMApplyForTeacherViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Held by the view.
    std::weak_ptr<UITableView> tableView;
    std::weak_ptr<UIButton> applyButton;
    std::vector<std::shared_ptr<QMApplyTeacherModel>> items;
    std::shared_ptr<QMApplyForTeacherService> service;

    void viewDidLoad() override;
    // Loads the conditions (once, when the view loads).
    void queryDataFromNetwork();
    // Sends the application.
    void onApplyButton();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void showQualification(const Json& data);
    void openPhoneBinding();
    void goDubbing();
};

// Covers the application screen once the application has gone in.
class QMApplyForTeacherSuccessView : public UIView {
public:
    explicit QMApplyForTeacherSuccessView(CGRect frame);
};

// A screen titled "提交申请成功".
class QMSuccessApplyTeacherController : public QMCommonViewController {
public:
    void viewDidLoad() override;
};
