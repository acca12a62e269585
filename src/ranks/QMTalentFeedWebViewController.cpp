#include "src/ranks/QMTalentFeedWebViewController.h"

#include "platform/device/ALAssetsLibrary.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/style/QMLocalization.h"

void QMTalentFeedWebViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupView();
    setupActions();
    webView->loadRequest(NSURLRequest::requestWithURL(URL));
}

void QMTalentFeedWebViewController::setupView() {
    webView = std::make_shared<UIWebView>(view()->bounds());
    markView(*webView, QMTalentFeedIds::page);
    webView->scrollView()->setScrollEnabled(false);
    webView->scrollView()->showsVerticalScrollIndicator = false;
    webView->scrollView()->showsHorizontalScrollIndicator = false;
    view()->addSubview(webView);
    gestureView = std::make_shared<UIView>(view()->bounds());
    view()->addSubview(gestureView);
}

void QMTalentFeedWebViewController::setupActions() {
    gestureView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>&) { screen.tapAction(); })));
    gestureView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        guarded(this, [](auto& screen, const std::shared_ptr<UIGestureRecognizer>& recognizer) { screen.longPressAction(recognizer); })));
}

void QMTalentFeedWebViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    webView->setFrame(view()->bounds());
    gestureView->setFrame(view()->bounds());
}

void QMTalentFeedWebViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    setNeedsStatusBarAppearanceUpdate();
}

void QMTalentFeedWebViewController::tapAction() { dismissViewControllerAnimated(true); }

void QMTalentFeedWebViewController::longPressAction(const std::shared_ptr<UIGestureRecognizer>&) {
    if (actionSheetHasShown) return;
    actionSheetHasShown = true;
    actionSheet = std::make_shared<UIActionSheet>("", self<QMTalentFeedWebViewController>(), std::string("取消"),
                                                  std::string("保存到相册"));
    actionSheet->showInView(view());
}

void QMTalentFeedWebViewController::actionSheetClickedButtonAtIndex(UIActionSheet&, NSInteger buttonIndex) {
    actionSheetHasShown = false;
    if (buttonIndex == 0) snapshotAndSaveToAlbum();
}

void QMTalentFeedWebViewController::snapshotAndSaveToAlbum() {
    // The page cannot scroll, so the picture is what the web view's frame shows.
    auto image = UIView_Snapshot::snapshotImage(webView);
    std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(
        image, guarded(this, [](auto& screen, const std::string&, const std::optional<NSError>& error) {
            screen.showHUDHintWithText(QMLocalization::stringForKey(error ? "common_saveImageFailure" : "common_saveImageSuccess"));
        }));
}
