#pragma once
// The choice of the English level and of the home modules and their order ("筛选").
// Least form: a screen with its delegate; completed by the module filter itself.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMHomeFilterViewController;

class QMHomeFilterViewControllerDelegate {
public:
    virtual ~QMHomeFilterViewControllerDelegate() = default;
    // The saved setting changed: the home page reloads.
    virtual void filterViewControllerDidChangeSetting(QMHomeFilterViewController& filter) = 0;
};

class QMHomeFilterViewController : public QMCommonViewController {
public:
    std::weak_ptr<QMHomeFilterViewControllerDelegate> delegate;
    void setDelegate(const std::shared_ptr<QMHomeFilterViewControllerDelegate>& d) { delegate = d; }
};
