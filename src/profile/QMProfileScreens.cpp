#include "src/profile/QMProfileScreens.h"

#include "src/profile/api/QMProfileOpeners.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/settings/ModalViewController.h"
#include "src/profile/settings/QMBlackListViewController.h"

void registerProfileOpeners() {
    auto& openers = QMProfileOpeners::shared();
    openers.blacklist = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMBlackListViewController>(); };
    openers.videoRequestForm = [](std::function<void()> uploaded) -> std::shared_ptr<UIViewController> {
        auto form = std::make_shared<ModalViewController>();
        form->setTitle(ModalViewController::kVideoRequestTitle);
        form->showSuccess = std::move(uploaded);
        return form;
    };
    openers.cityPicker = [](std::function<void(const std::shared_ptr<QMLocationModel>& city)> chosen) -> std::shared_ptr<UIViewController> {
        auto picker = std::make_shared<QMSwitchLocationViewController>();
        // The picker answers its own target: `chosen` holds the opener's screen as it likes.
        picker->target = picker;
        picker->action = [chosen = std::move(chosen)](Object&, const std::shared_ptr<QMLocationModel>& city) {
            if (chosen) chosen(city);
        };
        return picker;
    };
    openers.profileEditor = []() -> std::shared_ptr<UIViewController> { return std::make_shared<NewUserInfoEditViewController>(); };
    openers.collectionPicker = [](const std::string& groupId, bool contest) -> std::shared_ptr<UIViewController> {
        auto collection = std::make_shared<QMMyCollectViewController>();
        collection->CollectionEnterType = QMMyCollectViewController::kPicking;
        collection->groupID = groupId;
        collection->addToDubCompetition = contest;
        return collection;
    };
}
