#pragma once
// The personal page of one user, opened for the user's id. The logged-in user's own id makes
// no screen (create answers nothing), so callers push nothing for it.
//
// Least form: the page keeps the user id it was opened for; its content (profile, works,
// photos, groups) is completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMPersonHomePageViewController : public QMCommonViewController {
public:
    // initWithUserID: — nothing for the logged-in user's own id.
    static std::shared_ptr<QMPersonHomePageViewController> create(const std::string& userID);
    explicit QMPersonHomePageViewController(std::string userID) : userID_(std::move(userID)) {}

    const std::string& userID() const { return userID_; }
    // Set when the page is opened from another person page's group rows.
    bool isFromPersonHomePage = false;

private:
    std::string userID_;
};
