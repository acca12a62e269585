#pragma once
// One whiteboard page: the lesson card's picture with a drawing board over it, the tool
// buttons (brush, eraser, clean), a picture button, the page label, the page arrows and swipes
// (only for the side that received the call) and a close button.
#include "platform/core/JsonFwd.h"
#include "platform/graphics/CGContext.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleDrawView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UIImageView;
class UILabel;
class UISlider;
class DrawAction;
class DoodleViewDelegate;
class NSNotificationToken;

struct DoodleIds {
    static constexpr UIViewId<UIImageView> background{"doodle.backgroundView"};
    static constexpr UIViewId<DoodleDrawView> board{"doodle.drawView"};
    static constexpr UIViewId<UIButton> brushButton{"doodle.drawButton"};
    static constexpr UIViewId<UIButton> eraserButton{"doodle.eraseButton"};
    static constexpr UIViewId<UIButton> clearButton{"doodle.cleanButtonView"};
    static constexpr UIViewId<UIButton> pictureButton{"doodle.pictureButton"};
    // The page arrows, on the answering side only.
    static constexpr UIViewId<UIButton> previousButton{"doodle.microLeftButton"};
    static constexpr UIViewId<UIButton> nextButton{"doodle.microRightButton"};
    static constexpr UIViewId<UILabel> pageNumber{"doodle.pageLabel"};
};

// The brush picker: twelve colours in two rows and a width slider from 1 to 20.
class DoodleBrushView : public UIView {
public:
    explicit DoodleBrushView(CGRect frame);
    void build();
    UIColor selectedColor = UIColor::blackColor();
    std::shared_ptr<UISlider> widthSlider;
    std::vector<std::shared_ptr<UIButton>> colorButtons;
    static std::vector<UIColor> colors();
};

class DoodleViewController : public UIViewController, public DrawViewDelegate, public UIImagePickerControllerDelegate {
public:
    DoodleViewController(const std::string& nibName, const std::string& bundle, int page, const std::string& image);
    ~DoodleViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    // The tools.
    void didSelectDrawButton();
    void didSelectEraseButton();
    void cleanButton();
    void pickImage();
    void prevSwipCardPage();
    void nextSwipCardPage();
    void tapAction();
    void didSelectBackButton();

    // What the peer sent for this page; kept until the page has been laid out once.
    void procAction(const DoodleAction& action, const Json& attributes);
    void cleanAction();
    void showPicture(const std::string& path);

    // The stroke being drawn.
    void startTrack(CGPoint point);
    void trackPoint(CGPoint point);
    void endTrack();

    // UIImagePickerControllerDelegate
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;

    std::uint32_t getCallId();
    int pageId() const { return pageId_; }
    long pageCount = 1;
    bool initalBrushSelectStatus = true;
    bool initalEraserSelectStatus = false;
    bool needAdjustOriginY = false;
    std::weak_ptr<DoodleViewDelegate> delegate;

    std::shared_ptr<DoodleDrawView> drawView;
    std::shared_ptr<UIImageView> backgroundView;
    std::shared_ptr<UIButton> drawButton, eraseButton, cleanButtonView, pictureButton, microLeftButton, microRightButton,
        closeButton;
    std::shared_ptr<UILabel> pageLabel;
    std::shared_ptr<UIImageView> maskImageViewTop, maskImageViewBottom;
    std::shared_ptr<DoodleBrushView> brushView;
    CGPath path;

    // The board's size for a view of that size on the main screen (whole points, a multiple of 9).
    static CGSize boardSize(CGSize view);
    // Scales a picture to fit within a size, keeping its aspect (a smaller picture grows).
    static std::shared_ptr<UIImage> fitted(const std::shared_ptr<UIImage>& picture, CGSize target);

private:
    void loadPicture();
    void placeCloseButton(double y);
    void endStroke(std::optional<CGPoint> last);
    void replayPending();
    int pageId_;
    std::string imageFilePath_;
    std::shared_ptr<DrawAction> currentAction_;
    std::shared_ptr<UITouch> trackedTouch_;
    std::vector<std::pair<DoodleAction, std::string>> pending_;   // action (none: a clear) and its attribute text
    bool boardReady_ = false;
    std::vector<NSNotificationToken> observers_;
};
