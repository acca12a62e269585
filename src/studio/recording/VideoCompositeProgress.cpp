#include "src/studio/recording/VideoCompositeProgress.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

std::shared_ptr<VideoCompositeProgress>& compositeProgressInstance() {
    static std::shared_ptr<VideoCompositeProgress> instance;
    return instance;
}

UIColor rgb255(int r, int g, int b) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1); }

std::shared_ptr<UISlider> progressBar(CGPoint center, UIColor filled) {
    auto bar = std::make_shared<UISlider>();
    bar->setFrame(CGRectMake(0, 0, 180, 35));
    bar->setCenter(center);
    bar->minimumValue = 0;
    bar->maximumValue = 100;
    bar->setValue(40);
    bar->minimumTrackTintColor = filled;
    bar->maximumTrackTintColor = rgb255(238, 238, 238);
    // The bars only display values: no thumb to drag.
    bar->setThumbImage(std::make_shared<UIImage>(), UIControlStateNormal);
    bar->userInteractionEnabled = false;
    return bar;
}

}  // namespace

std::shared_ptr<VideoCompositeProgress> VideoCompositeProgress::sharedInstance() {
    auto& instance = compositeProgressInstance();
    if (!instance) {
        instance = std::make_shared<VideoCompositeProgress>();
        instance->build();
    }
    return instance;
}

void VideoCompositeProgress::resetForTests() {
    auto& instance = compositeProgressInstance();
    if (instance) instance->removeFromSuperview();
    instance.reset();
}

void VideoCompositeProgress::build() {
    setFrame(UIScreen::mainScreen()->bounds());
    setAlpha(0);
    userInteractionEnabled = false;

    hud = std::make_shared<UIView>();
    hud->setFrame(CGRectMake(0, 0, 200, 98.88));
    hud->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
    hud->setBackgroundColor(UIColor::whiteColor());
    hud->layer().cornerRadius = 2;
    hud->setClipsToBounds(true);
    hud->layer().shadowColor = UIColor::grayColor();
    hud->layer().shadowOffset = CGSizeMake(2, 3);
    hud->layer().shadowRadius = 3;
    hud->layer().shadowOpacity = 1;
    addSubview(hud);

    gear = std::make_shared<UIImageView>(UIImage::imageNamed("gear.png"));
    gear->setFrame(CGRectMake(0, 0, 12, 12));
    gear->setCenter(CGPointMake(20, 16));
    hud->addSubview(gear);

    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, VideoCompositeProgressIds::title);
    titleLabel->setFrame(CGRectMake(0, 0, 200, 30));
    titleLabel->setBackgroundColor(UIColor::clearColor());
    titleLabel->setFont(UIFont::boldSystemFontOfSize(12));
    titleLabel->setTextColor(UIColor::grayColor());
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setText("正在拼接音频");
    hud->addSubview(titleLabel);

    uislide1 = progressBar(CGPointMake(100, 40), rgb255(54, 113, 129));
    uislide2 = progressBar(CGPointMake(100, 60), rgb255(237, 122, 61));
    uislide3 = progressBar(CGPointMake(100, 80), rgb255(247, 214, 77));
    hud->addSubview(uislide1);
    hud->addSubview(uislide2);
    hud->addSubview(uislide3);

    auto& app = UIApplication::sharedApplication();
    std::shared_ptr<UIWindow> window;
    if (auto delegate = app.delegate()) window = delegate->window();
    if (!window) window = app.keyWindow();
    if (window) window->addSubview(self<UIView>());
}

void VideoCompositeProgress::dismiss() {
    if (alpha() < 1) return;
    auto overlay = self<VideoCompositeProgress>();
    UIView::animateWithDuration(0.3, [overlay] { overlay->setAlpha(0); });
}
