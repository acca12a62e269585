#include "src/teachers/records/QMChatRecordTotalViewController.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/app/api/QMMsgUnReadManager.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/teachers/records/QMChattingRecordViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"

namespace {
constexpr CGFloat kStripHeight = 44;
}  // namespace

void QMChatRecordTotalViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle(QMLocalization::stringForKey("chat_record"));
    view()->setBackgroundColor(UIColor::whiteColor());
    const CGFloat W = view()->bounds().size.width;

    auto clear = UIImage::imageNamed("clear_background");
    tabControl = std::make_shared<QMTabControl>(
        std::vector<std::shared_ptr<UIImage>>{clear, clear}, std::vector<std::shared_ptr<UIImage>>{clear, clear},
        std::vector<std::string>{QMLocalization::stringForKey("teacher_foreignTeacher"), QMLocalization::stringForKey("teacher_ChineseTeacher")});
    markView(*tabControl, QMChatRecordTotalIds::tabs);
    tabControl->setFrame({0, 0, W, kStripHeight});
    tabControl->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    tabControl->addTarget(self<QMChatRecordTotalViewController>(), &QMChatRecordTotalViewController::tabControlValueChanged,
                          UIControlEventValueChanged);
    view()->addSubview(tabControl);
    auto line = std::make_shared<UIView>(CGRect{0, kStripHeight - 0.5, W, 0.5});
    line->setBackgroundColor(css->colorOfBackground);
    view()->addSubview(line);

    viewControllers = {std::make_shared<QMForeignChatRecordViewController>(), std::make_shared<QMChattingRecordViewController>()};
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self<QMChatRecordTotalViewController>();
    pageViewController->delegate = self<QMChatRecordTotalViewController>();
    addChildViewController(pageViewController);
    const CGRect bounds = view()->bounds();
    pageViewController->view()->setFrame({0, kStripHeight, bounds.size.width, bounds.size.height - kStripHeight});
    pageViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    pageViewController->view()->setBackgroundColor(UIColor::whiteColor());
    pageViewController->setSwipeEnabled(false);
    view()->addSubview(pageViewController->view());
    pageViewController->didMoveToParentViewController(self<QMChatRecordTotalViewController>());
    pageViewController->setCurrentIndex(0);

    const int screenWidth = QMUtils::GetScreeWidth();
    missedCallCountLabel = std::make_shared<UILabel>(CGRect{CGFloat(screenWidth - screenWidth / 4 + 26), 15, 14, 14});
    markView(*missedCallCountLabel, QMChatRecordTotalIds::missedCount);
    missedCallCountLabel->layer().cornerRadius = 7;
    missedCallCountLabel->setClipsToBounds(true);
    missedCallCountLabel->setFont(css->fontOfH5);
    missedCallCountLabel->setTextAlignment(NSTextAlignment::Center);
    missedCallCountLabel->setTextColor(UIColor::whiteColor());
    missedCallCountLabel->setBackgroundColor(UIColor::redColor());
    missedCallCountLabel->adjustsFontSizeToFitWidth = true;
    view()->addSubview(missedCallCountLabel);
    const long missed = QMMsgUnReadManager::msgCountWithType(QMMsgUnReadManager::kMissedCallsType);
    missedCallCountLabel->setText(std::to_string(missed));
    missedCallCountLabel->setHidden(missed <= 0);
}

void QMChatRecordTotalViewController::tabControlValueChanged(const std::shared_ptr<QMTabControl>&) {
    const NSInteger index = tabControl->selectedSegmentIndex();
    MobClick::event("me_my_calliing_record", {{"click", index == 0 ? "foreignteacher" : "chineseteacher"}});
    if (index > 0 && !missedCallCountLabel->isHidden()) {
        missedCallCountLabel->setHidden(true);
        QMMsgUnReadManager::clearMsgCountWithType(QMMsgUnReadManager::kMissedCallsType);
    }
    tabControl->setPrevSelectedSegmentIndex(index);
    pageViewController->setCurrentIndex(index);
}

NSInteger QMChatRecordTotalViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return NSInteger(viewControllers.size());
}

std::shared_ptr<UIViewController> QMChatRecordTotalViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                      NSInteger index) {
    if (index < 0 || index >= NSInteger(viewControllers.size())) return std::make_shared<QMCommonViewController>();
    return viewControllers[std::size_t(index)];
}

void QMChatRecordTotalViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControl->setSelectedSegmentIndex(index);
}
