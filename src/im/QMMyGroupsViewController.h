#pragma once
// The third tab's root: messages and groups.
// Least form: the title "消息" and the bar's "发现群组" button that opens the group discovery
// page, and the older search entry; the message rows and the group list are completed by the
// messaging feature that owns this screen.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class UIButton;

class QMMyGroupsViewController : public QMCommonViewController {
public:
    std::shared_ptr<UIButton> discoverButton;

    void viewDidLoad() override;
    // Records the click and pushes the group discovery page, the tab bar hidden.
    void discoverGroups();
    // The older group search; no control of the screen leads here.
    void didClickSearchButton();
    void searchButtonTaped();
};
