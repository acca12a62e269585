#pragma once
// The user's groups to choose one from; in single-choice mode a tap pops the picker and then
// tells the delegate which group was chosen.
// Least form: the delegate and the choice; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMHotGroupModel;
class QMMyGroupsSelectViewController;

class QMMyGroupsSelectViewControllerDelegate {
public:
    virtual ~QMMyGroupsSelectViewControllerDelegate() = default;
    virtual void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                         const std::shared_ptr<QMHotGroupModel>& group) = 0;
};

class QMMyGroupsSelectViewController : public QMCommonViewController {
public:
    std::weak_ptr<QMMyGroupsSelectViewControllerDelegate> delegate;
    void setDelegate(const std::shared_ptr<QMMyGroupsSelectViewControllerDelegate>& d) { delegate = d; }
    // The user chose `group`: the picker pops, then the delegate hears of it.
    void chooseGroup(const std::shared_ptr<QMHotGroupModel>& group) {
        auto keep = self<QMMyGroupsSelectViewController>();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        if (auto d = delegate.lock()) d->groupsSelectViewControllerDidSelectGroup(*this, group);
    }
};
