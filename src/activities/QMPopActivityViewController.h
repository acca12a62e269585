#pragma once
// The pop-up activity over a host screen (the home page, a teacher page): the dimmed host, the
// activity's picture with a close button and, for an activity, a bar with "不再显示". A tap on
// the picture acts by the activity's type: pays a recharge offer through Alipay, claims an
// offer, opens its web page or the screen its target word names. Closing hands the host a show
// record. Without bar, delegate and activity it shows the one-time teacher guide picture.
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMActivityLocalModel;
class QMActivityModel;
class QMDirectionButton;
class QMStyleSheet;
class QMThirdPartPayService;
class UIButton;
class UIImage;
class UIImageView;

class QMPopActivityViewController : public QMCommonViewController {
public:
    std::weak_ptr<QMPopActivityViewControllerDelegate> delegate;
    std::weak_ptr<QMActivityModel> activityModel;
    std::weak_ptr<UIImage> activityImage;
    bool needBottomView = false;

    long long lastShowTime = 0;
    bool needShow = true;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<QMDirectionButton> needShowButton;
    std::shared_ptr<QMStyleSheet> styleSheet;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Reports the record (to a delegate) and leaves the host.
    void doBack() override;
    void didClickNeedShowButton();
    void didClickActivity();
    void joinActivity();

    // Attaches the pop-up over `host` as a child screen covering its window (its view when it is
    // in none).
    void attachTo(const std::shared_ptr<UIViewController>& host);

private:
    void recharge(const QMActivityModel& activity);
    std::shared_ptr<UIView> hostWatcher_;   // in the host's view while the pop-up lies in the window
    void closeLater(double seconds);
    std::shared_ptr<QMThirdPartPayService> payService_;
};
