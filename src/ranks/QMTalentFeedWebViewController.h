#pragma once
// The page of a talent item, full screen and without status bar: a web page that does not
// scroll, closed by a tap anywhere; a long press offers to save a picture of the page to the
// photo album. The feed pages present it when a talent item's picture is tapped.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class UIWebView;

struct QMTalentFeedIds {
    static constexpr UIViewId<UIWebView> page{"talentFeed.webView"};
};

class QMTalentFeedWebViewController : public QMCommonViewController, public UIActionSheetDelegate {
public:
    explicit QMTalentFeedWebViewController(std::string url) : URL(std::move(url)) {}

    std::string URL;
    std::shared_ptr<UIWebView> webView;
    // Lies over the page and takes its taps and long presses.
    std::shared_ptr<UIView> gestureView;
    bool actionSheetHasShown = false;
    std::shared_ptr<UIActionSheet> actionSheet;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }

    void setupView();
    void setupActions();
    void tapAction();
    void longPressAction(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    // Saves the picture of the page; the hint tells whether the album took it.
    void snapshotAndSaveToAlbum();
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
};
