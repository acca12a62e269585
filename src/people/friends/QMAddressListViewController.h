#pragma once
// "通讯录好友": what the address-book matcher found. First ("配") the registered users among
// the contacts whom the viewer does not follow yet, each with a follow button; then every
// other contact under the pinyin initial of the name, with a section index, each with an
// invite button that opens the SMS composer. Without permission a view covers the screen
// and leads to the system settings. The lists are taken once, when the screen loads.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/MFMessageComposeViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMAddressBookFriendModel;
class QMAddressBookModel;
class QMAddressBookNoAuthView;
class QMBaseModel;

struct QMAddressListIds {
    static constexpr UIViewId<UITableView> table{"addressList.table"};
    static constexpr UIViewId<QMAddressBookNoAuthView> noPermission{"addressList.noPermission"};
};

class QMAddressListViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public MFMessageComposeViewControllerDelegate {
public:
    static constexpr const char* kRegisteredSectionTitle = "配";

    std::vector<std::shared_ptr<QMAddressBookFriendModel>> firstSectionItems;
    std::vector<std::shared_ptr<QMAddressBookModel>> secondSectionItems;
    std::vector<std::string> indexArray;
    std::vector<std::vector<std::shared_ptr<QMBaseModel>>> letterResultAarray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMAddressBookNoAuthView> noAuthView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void addFansWithFansUid(const std::string& uid);
    void sendMessageToUser(const std::shared_ptr<QMAddressBookModel>& contact);
    void showUserHomePageWithUid(const std::string& uid);
    // The invitation: the viewer's public number, his nickname and the download link.
    static std::string invitationBody();

    void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller,
                                                         MessageComposeResult result) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title, NSInteger index) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void setupData();
    void setupView();
    std::shared_ptr<QMBaseModel> itemAt(const NSIndexPath& indexPath) const;
    std::vector<std::shared_ptr<QMAddressBookFriendModel>> stillUnfollowed() const;
};
