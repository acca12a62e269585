#include "src/CommonLib/QMUserVideoTalkSDK/DoodleViewController.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleWindow.h"
#include "src/CommonLib/api/DrawAction.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"

#include <cmath>

namespace {

constexpr double kShadeHeight = 110;
constexpr double kToolSize = 40;
constexpr double kToolSpacing = 70;   // the tools sit at the centre and 70 points either side
constexpr double kToolCentreFromBottom = 35;

CGSize doodleScreenSize() { return UIScreen::mainScreen()->bounds().size; }

std::shared_ptr<UIButton> doodleToolButton(const std::string& image, const std::string& selected) {
    auto b = std::make_shared<UIButton>(CGRect{0, 0, kToolSize, kToolSize});
    b->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    b->setImage(UIImage::imageNamed(image), UIControlStateDisabled);
    b->setImage(UIImage::imageNamed(selected), UIControlStateHighlighted);
    b->setImage(UIImage::imageNamed(selected), UIControlStateSelected);
    return b;
}

unsigned doodleCallType() { return BVVideoTalkSDKManager::shareInstance()->GetCurrentCallType(); }

}  // namespace

// ---- the brush picker ----

DoodleBrushView::DoodleBrushView(CGRect frame) : UIView(frame) {}

std::vector<UIColor> DoodleBrushView::colors() {
    return {UIColor::blackColor(),  UIColor::redColor(),    UIColor::blueColor(),   UIColor::greenColor(),
            UIColor::yellowColor(), UIColor::brownColor(),  UIColor::magentaColor(), UIColor::whiteColor(),
            UIColor::orangeColor(), UIColor::purpleColor(), UIColor::cyanColor(),   UIColor::lightGrayColor()};
}

void DoodleBrushView::build() {
    const double w = bounds().size.width;
    auto board = std::make_shared<UIView>(CGRect{0, 40, w, 81});
    board->layer().borderWidth = 1;
    board->layer().borderColor = UIColor::lightGrayColor();
    addSubview(board);
    const auto palette = colors();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto b = std::make_shared<UIButton>(CGRect{(i % 6) * w / 6, (i / 6) * 40.0, w / 6, 40});
        b->setBackgroundColor(palette[i]);
        const UIColor colour = palette[i];
        b->addAction(guarded(this, [colour](DoodleBrushView& view) {
            view.selectedColor = colour;
        }), UIControlEventTouchUpInside);
        board->addSubview(b);
        colorButtons.push_back(b);
    }
    widthSlider = std::make_shared<UISlider>(CGRect{0, 140, w, 20});
    widthSlider->minimumValue = 1;
    widthSlider->maximumValue = 20;
    addSubview(widthSlider);
}

// ---- the page ----

DoodleViewController::DoodleViewController(const std::string&, const std::string&, int page, const std::string& image)
    : pageId_(page), imageFilePath_(image) {}

DoodleViewController::~DoodleViewController() = default;

std::uint32_t DoodleViewController::getCallId() {
    auto d = delegate.lock();
    return d ? d->getCallId() : 0xFFFFFFFFu;
}

CGSize DoodleViewController::boardSize(CGSize view) {
    const CGSize screen = doodleScreenSize();
    const double ratio = screen.width > 0 ? screen.height / screen.width : 0;
    const double n = std::ceil(view.width / 9);
    const double width = 9 * n > view.width ? std::trunc(view.width) : 9 * n;
    const double height = std::trunc(std::min(9 * n * ratio, view.height));
    return {width, height};
}

std::shared_ptr<UIImage> DoodleViewController::fitted(const std::shared_ptr<UIImage>& picture, CGSize target) {
    if (!picture || picture->isBlank() || target.width <= 0 || target.height <= 0) return picture;
    const CGSize size = picture->size();
    const double factor = std::max(size.width / target.width, size.height / target.height);
    if (!(factor > 0)) return picture;
    const CGSize to{std::round(size.width / factor), std::round(size.height / factor)};
    UIGraphicsBeginImageContextWithOptions(to, false, 1);
    picture->drawInRect(CGRect{0, 0, to.width, to.height});
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

void DoodleViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::blackColor());
    auto me = self<DoodleViewController>();

    backgroundView = std::make_shared<UIImageView>(CGRect{});
    markView(*backgroundView, DoodleIds::background);
    backgroundView->setBackgroundColor(UIColor::blackColor());
    backgroundView->contentMode = UIViewContentMode::ScaleAspectFit;
    root->addSubview(backgroundView);

    drawView = std::make_shared<DoodleDrawView>(CGRect{});
    markView(*drawView, DoodleIds::board);
    drawView->setBackgroundColor(UIColor::clearColor());
    drawView->initialize();
    drawView->delegate = std::static_pointer_cast<DrawViewDelegate>(me);
    drawView->pageId = pageId_;
    root->addSubview(drawView);

    brushView = std::make_shared<DoodleBrushView>(root->frame());
    brushView->build();
    brushView->setHidden(true);
    root->addSubview(brushView);
    root->sendSubviewToBack(backgroundView);

    loadPicture();

    // Shades over the board's top and bottom; the top one carries the close button.
    maskImageViewTop = std::make_shared<UIImageView>(UIImage::imageNamed("shadow"));
    maskImageViewTop->userInteractionEnabled = true;
    root->addSubview(maskImageViewTop);
    maskImageViewBottom = std::make_shared<UIImageView>(UIImage::imageNamed("shadowBottom"));
    root->addSubview(maskImageViewBottom);
    closeButton = std::make_shared<UIButton>(CGRect{15, needAdjustOriginY ? 25.0 : 5.0, 30, 30});
    closeButton->setImage(UIImage::imageNamed("common_close_left"));
    closeButton->setImageEdgeInsets(UIEdgeInsets{4, 4, -4, -4});
    closeButton->addTarget(me, &DoodleViewController::didSelectBackButton, UIControlEventTouchUpInside);
    maskImageViewTop->addSubview(closeButton);

    drawButton = doodleToolButton("brush", "brush_selected");
    markView(*drawButton, DoodleIds::brushButton);
    drawButton->addTarget(me, &DoodleViewController::didSelectDrawButton, UIControlEventTouchUpInside);
    eraseButton = doodleToolButton("eraser", "eraser_selected");
    markView(*eraseButton, DoodleIds::eraserButton);
    eraseButton->addTarget(me, &DoodleViewController::didSelectEraseButton, UIControlEventTouchUpInside);
    cleanButtonView = doodleToolButton("clear", "clear_selected");
    markView(*cleanButtonView, DoodleIds::clearButton);
    cleanButtonView->addTarget(me, &DoodleViewController::cleanButton, UIControlEventTouchUpInside);
    for (auto& b : {drawButton, eraseButton, cleanButtonView}) root->addSubview(b);

    pictureButton = std::make_shared<UIButton>(CGRect{0, 0, 30, 30});
    markView(*pictureButton, DoodleIds::pictureButton);
    pictureButton->setImage(UIImage::imageNamed("doodle_picture"));
    pictureButton->addTarget(me, &DoodleViewController::pickImage, UIControlEventTouchUpInside);
    maskImageViewTop->addSubview(pictureButton);

    pageLabel = std::make_shared<UILabel>(CGRect{0, 0, 80, 20});
    markView(*pageLabel, DoodleIds::pageNumber);
    pageLabel->setTextColor(UIColor::whiteColor());
    pageLabel->setTextAlignment(NSTextAlignment::Center);
    pageLabel->setFont(UIFont::boldSystemFontOfSize(14));
    pageLabel->adjustsFontSizeToFitWidth = true;
    maskImageViewTop->addSubview(pageLabel);

    if (doodleCallType() == 2) {
        microLeftButton = std::make_shared<UIButton>(CGRect{0, 0, 40, 60});
        markView(*microLeftButton, DoodleIds::previousButton);
        microLeftButton->setImage(UIImage::imageNamed("arrow_left"));
        microLeftButton->setImage(UIImage::imageNamed("arrow_left_pre"), UIControlStateSelected);
        microLeftButton->addTarget(me, &DoodleViewController::prevSwipCardPage, UIControlEventTouchUpInside);
        microLeftButton->setHidden(pageId_ == 0);
        microRightButton = std::make_shared<UIButton>(CGRect{0, 0, 40, 60});
        markView(*microRightButton, DoodleIds::nextButton);
        microRightButton->setImage(UIImage::imageNamed("arrow_right"));
        microRightButton->setImage(UIImage::imageNamed("arrow_right_pre"), UIControlStateSelected);
        microRightButton->addTarget(me, &DoodleViewController::nextSwipCardPage, UIControlEventTouchUpInside);
        root->addSubview(microLeftButton);
        root->addSubview(microRightButton);
    }
    // Page turns by swipes, which start only while the board is idle; a tap closes the brush picker.
    auto next = std::make_shared<UISwipeGestureRecognizer>();
    next->direction = UISwipeGestureRecognizerDirectionLeft;
    next->addTarget(me, &DoodleViewController::nextSwipCardPage);
    auto previous = std::make_shared<UISwipeGestureRecognizer>();
    previous->direction = UISwipeGestureRecognizerDirectionRight;
    previous->addTarget(me, &DoodleViewController::prevSwipCardPage);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me, &DoodleViewController::tapAction);
    for (std::shared_ptr<UIGestureRecognizer> g : {std::shared_ptr<UIGestureRecognizer>(next), std::shared_ptr<UIGestureRecognizer>(previous),
                                                   std::shared_ptr<UIGestureRecognizer>(tap)}) {
        g->delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(drawView);
        root->addGestureRecognizer(g);
    }

    drawView->lineColor = DoodleDrawView::configuredColor();
    drawView->lineWidth = DoodleDrawView::configuredWidth();
}

void DoodleViewController::loadPicture() {
    if (!backgroundView) return;
    if (imageFilePath_.empty() || imageFilePath_.front() != '/') return;
    auto picture = UIImage::imageWithContentsOfFile(imageFilePath_);
    if (!picture) {
        backgroundView->setImage(nullptr);   // an unreadable card leaves the page black
        return;
    }
    const CGSize v = view()->bounds().size;
    const double scale = UIScreen::mainScreen()->scale();
    backgroundView->setImage(fitted(picture, CGSize{v.width * scale, v.height * scale}));
}

void DoodleViewController::viewWillLayoutSubviews() {
    auto root = view();
    if (auto super = root->superview()) root->setFrame(super->frame());
    const CGSize v = root->bounds().size;
    const CGSize board = boardSize(v);
    const CGRect boardFrame{(v.width - board.width) / 2, (v.height - board.height) / 2, board.width, board.height};
    if (drawView->frame().size != board) drawView->image = drawView->image;   // the bitmap keeps its points
    drawView->setFrame(boardFrame);
    backgroundView->setFrame(boardFrame);
    maskImageViewTop->setFrame(CGRect{0, 0, v.width, kShadeHeight});
    maskImageViewBottom->setFrame(CGRect{0, v.height - kShadeHeight, v.width, kShadeHeight});
    const double y = v.height - kToolCentreFromBottom;
    drawButton->setCenter(CGPoint{v.width / 2 - kToolSpacing, y});
    eraseButton->setCenter(CGPoint{v.width / 2, y});
    cleanButtonView->setCenter(CGPoint{v.width / 2 + kToolSpacing, y});
    pictureButton->setFrame(CGRect{v.width - 45, closeButton->frame().origin.y, 30, 30});
    pageLabel->setCenter(CGPoint{v.width / 2, closeButton->center().y});
    if (microLeftButton) microLeftButton->setCenter(CGPoint{35, v.height / 2});
    if (microRightButton) microRightButton->setCenter(CGPoint{v.width - 35, v.height / 2});
    if (!boardReady_ && board.width > 0 && board.height > 0) {
        boardReady_ = true;
        replayPending();
    }
}

void DoodleViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (!SystemVersionBelow(8)) UIApplication::sharedApplication().setStatusBarHidden(true);
    if (microRightButton) microRightButton->setHidden(pageId_ >= pageCount - 1);
    pageLabel->setText(std::to_string(pageId_ + 1) + " / " + std::to_string(pageCount));
    drawButton->setSelected(initalBrushSelectStatus);
    eraseButton->setSelected(initalEraserSelectStatus);
    if (initalBrushSelectStatus) drawView->setMode(kDoodleModeBrush);
    else if (initalEraserSelectStatus) drawView->setMode(kDoodleModeEraser);
    else drawView->setMode(kDoodleModeIdle);
    drawView->lineWidth = DoodleDrawView::configuredWidth() * (drawView->mode == kDoodleModeEraser ? 4 : 1);
    observers_.clear();
    auto& center = NSNotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver("KErrorWindowStatusChanged", guarded(this, [](DoodleViewController& me, const NSNotification& n) {
        me.placeCloseButton(boolValue(jsonAt(n.userInfo(), "ErrorWindowStatus")) ? 5 : 25);
    })));
    observers_.push_back(center.addObserver("kMicroCourseAboutCameraOffNotification", guarded(this, [](DoodleViewController& me, const NSNotification&) {
        me.placeCloseButton(25);
    })));
}

void DoodleViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (currentAction_) endStroke(std::nullopt);
    if (!SystemVersionBelow(8)) UIApplication::sharedApplication().setStatusBarHidden(false);
    observers_.clear();
}

void DoodleViewController::placeCloseButton(double y) {
    if (!closeButton) return;
    CGRect f = closeButton->frame();
    f.origin.y = y;
    closeButton->setFrame(f);
}

// ---- tools ----

void DoodleViewController::didSelectDrawButton() {
    eraseButton->setSelected(false);
    drawButton->setSelected(!drawButton->isSelected());
    const bool on = drawButton->isSelected();
    if (!on) MobClick::event("card_outbruch");
    if (auto d = delegate.lock()) {
        d->saveButtonSelectedStatus(0, on);
        d->saveButtonSelectedStatus(1, false);
    }
    drawView->setMode(on ? kDoodleModeBrush : kDoodleModeIdle);
    if (on) drawView->lineWidth = DoodleDrawView::configuredWidth();
}

void DoodleViewController::didSelectEraseButton() {
    drawButton->setSelected(false);
    eraseButton->setSelected(!eraseButton->isSelected());
    const bool on = eraseButton->isSelected();
    MobClick::event(on ? "card_ineraser" : "card_outeraser");
    if (auto d = delegate.lock()) {
        d->saveButtonSelectedStatus(0, false);
        d->saveButtonSelectedStatus(1, on);
    }
    drawView->setMode(on ? kDoodleModeEraser : kDoodleModeIdle);
    if (on) drawView->lineWidth = DoodleDrawView::configuredWidth() * 4;
}

void DoodleViewController::cleanButton() {
    MobClick::event("card_empty");
    DrawAction clear(kDoodleModeClean, drawView->bounds().size, pageId_, drawView->lineWidth, drawView->lineColor);
    if (auto d = delegate.lock()) d->clean(clear.action);
    drawView->clean();
}

void DoodleViewController::prevSwipCardPage() {
    if (doodleCallType() == 1) return;
    QMVideoTalkLog("prev page!!!");
    if (pageId_ == 0) {
        if (microLeftButton) microLeftButton->setEnabled(false);
        return;
    }
    if (microLeftButton) microLeftButton->setEnabled(true);
    if (auto d = delegate.lock()) d->previousPage(pageId_);
}

void DoodleViewController::nextSwipCardPage() {
    if (doodleCallType() == 1) return;
    QMVideoTalkLog("next page!!!");
    if (pageId_ >= pageCount - 1) {
        if (microRightButton) microRightButton->setHidden(true);
        return;
    }
    if (microRightButton) microRightButton->setHidden(false);
    if (auto d = delegate.lock()) d->nextPage(pageId_);
}

void DoodleViewController::tapAction() {
    if (!brushView || brushView->isHidden()) return;
    drawView->lineColor = brushView->selectedColor;
    drawView->lineWidth = brushView->widthSlider->value();
    brushView->setHidden(true);
    view()->sendSubviewToBack(brushView);
}

void DoodleViewController::didSelectBackButton() {
    NSNotificationCenter::defaultCenter().post("kTextChatIntoVideoNotification");
    if (auto d = delegate.lock()) d->back();
}

// ---- a picture for the page ----

void DoodleViewController::pickImage() {
    std::vector<std::string> buttons = {"Photo Library"};
    if (!SessHasVideo(getCallId())) buttons.push_back("Photo Camera");
    UIActionSheet_Blocks::showInView(view(), "Please choose image", std::string("Cancel"), std::nullopt, buttons,
                                     guarded(this, [](DoodleViewController& me, UIActionSheet& sheet, NSInteger index) {
        if (index == sheet.cancelButtonIndex) return;
        const std::string title = sheet.buttonTitleAtIndex(index);
        auto picker = UIImagePickerController::create();
        picker->allowsEditing = true;
        if (title == "Photo Camera" && !picker->setSourceType(UIImagePickerControllerSourceTypeCamera)) return;
        if (title == "Photo Library") picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
        picker->setDelegate(sharedFromThis(&me));
        me.presentViewController(picker, true);
    }));
}

void DoodleViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                              const UIImagePickerMediaInfo& info) {
    auto picture = info.originalImage;
    if (picture && picker.sourceType() == UIImagePickerControllerSourceTypeCamera)
        std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(picture, nullptr);
    if (picture) {
        picture = fitted(picture, CGSize{1080, 1920});
        backgroundView->setImage(picture);
        auto data = UIImageJPEGRepresentation(picture, 0.1);
        if (!data) data = UIImagePNGRepresentation(picture);
        const std::string path = NSTemporaryDirectory() + "backImg_" + std::to_string(pageId_);
        if (data && NSFileManager::defaultManager()->createFileAtPath(path, *data)) {
            if (auto d = delegate.lock()) d->sendImage(DoodleCreateImage(), path, pageId_);
        }
    }
    dismissViewControllerAnimated(true);
}

bool DoodleViewController::imagePickerControllerDidCancel(UIImagePickerController&) {
    dismissViewControllerAnimated(true);
    return true;
}

void DoodleViewController::showPicture(const std::string& path) {
    imageFilePath_ = path;
    if (isViewLoaded()) loadPicture();
}

// ---- what the peer sent ----

void DoodleViewController::procAction(const DoodleAction& action, const Json& attributes) {
    if (!boardReady_) {
        pending_.emplace_back(action, jsonText(attributes));
        return;
    }
    drawView->procAction(action, attributes);
}

void DoodleViewController::cleanAction() {
    if (!boardReady_) {
        pending_.emplace_back(nullptr, std::string());
        return;
    }
    drawView->clean();
}

void DoodleViewController::replayPending() {
    std::vector<std::pair<DoodleAction, Json>> pending;
    for (const auto& [action, attributes] : pending_)
        pending.emplace_back(action, action ? Json::parse(attributes) : Json());
    pending_.clear();
    drawView->replay(pending);
}

// ---- strokes ----

void DoodleViewController::startTrack(CGPoint point) {
    currentAction_ = std::make_shared<DrawAction>(drawView->mode, drawView->bounds().size, pageId_, drawView->lineWidth,
                                                  drawView->lineColor);
    currentAction_->addPoint(point);
    path.removeAll();
    path.moveToPoint(point);
}

void DoodleViewController::trackPoint(CGPoint point) {
    if (!currentAction_) return;
    const CGPoint last = currentAction_->lastPoint;
    path.addQuadCurveToPoint(last, CGPoint{(last.x + point.x) / 2, (last.y + point.y) / 2});
    if (currentAction_->mode == kDoodleModeEraser) drawView->erasePath(path, currentAction_->lineWidth);
    else drawView->drawPath(path, currentAction_->lineWidth, currentAction_->lineColor);
    currentAction_->addPoint(point);
}

void DoodleViewController::endTrack() { endStroke(std::nullopt); }

void DoodleViewController::endStroke(std::optional<CGPoint> last) {
    if (!currentAction_) return;
    if (last) trackPoint(*last);
    auto action = std::move(currentAction_);
    currentAction_.reset();
    trackedTouch_.reset();
    if (auto d = delegate.lock()) d->doAction(action->action);
}

void DoodleViewController::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    const std::size_t down = event ? event->allTouches.size() : touches.size();
    if (down > 1 || drawView->mode == kDoodleModeIdle || touches.empty()) {
        UIViewController::touchesBegan(touches, event);
        return;
    }
    trackedTouch_ = touches.front();
    startTrack(trackedTouch_->locationInView(drawView));
}

void DoodleViewController::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (!currentAction_ || !trackedTouch_) {
        UIViewController::touchesMoved(touches, event);
        return;
    }
    for (const auto& t : touches)
        if (t == trackedTouch_) trackPoint(t->locationInView(drawView));
}

void DoodleViewController::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (!currentAction_ || !trackedTouch_) {
        UIViewController::touchesEnded(touches, event);
        return;
    }
    for (const auto& t : touches)
        if (t == trackedTouch_) endStroke(t->locationInView(drawView));
}

void DoodleViewController::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (currentAction_) endStroke(std::nullopt);
    else UIViewController::touchesCancelled(touches, event);
}
