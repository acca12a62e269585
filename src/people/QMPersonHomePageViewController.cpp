#include "src/people/QMPersonHomePageViewController.h"

#include "src/net/QMLoginUser.h"

std::shared_ptr<QMPersonHomePageViewController> QMPersonHomePageViewController::create(const std::string& userID) {
    const auto own = QMLoginUser::userID();
    if (own && *own == userID) return nullptr;
    return std::make_shared<QMPersonHomePageViewController>(userID);
}
