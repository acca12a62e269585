#include "src/im/QMMyGroupsViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/groups/discovery/SearchGroupViewController.h"

void QMMyGroupsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle("消息");
    discoverButton = UIButton::buttonWithType(UIButtonType::Custom);
    discoverButton->setFrame(CGRectMake(0, 0, 62, 40));
    discoverButton->setTitle(std::string("发现群组"));
    discoverButton->setTitleColor(css->color_1);
    discoverButton->titleLabel()->setFont(css->fontOfH2);
    discoverButton->addTarget(self<QMMyGroupsViewController>(), &QMMyGroupsViewController::discoverGroups, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(discoverButton)});
}

void QMMyGroupsViewController::discoverGroups() {
    MobClick::event("group_find_groups");
    auto discover = std::make_shared<QMDiscoverGroupViewController>();
    discover->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(discover, true);
}

void QMMyGroupsViewController::didClickSearchButton() { searchButtonTaped(); }

void QMMyGroupsViewController::searchButtonTaped() {
    auto search = std::make_shared<SearchGroupViewController>();
    search->setTitle("搜索小组");
    search->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(search, true);
}
