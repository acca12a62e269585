#include "src/profile/places/QMSwitchView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/profile/api/QMSwitchLocationService.h"

QMSwitchView::QMSwitchView(CGRect frame) : UIView(frame) {
    const CGFloat width = frame.size.width;
    setBackgroundColor(UIColor_Hex::colorWithHexString("f0f0f0"));
    contentView = std::make_shared<UIView>(CGRect{0, 0, width, kGridTop});
    addSubview(contentView);
    gpsLabel = std::make_shared<UILabel>(CGRect{10, 4, width - 20, 18});
    markView(*gpsLabel, QMCityHeadIds::gpsStatus);
    gpsLabel->setFont(UIFont::systemFontOfSize(12));
    gpsLabel->setTextColor(UIColor_Hex::colorWithHexString("999999"));
    gpsLabel->setText("当前定位城市");
    contentView->addSubview(gpsLabel);
    locationLabel = std::make_shared<UILabel>(CGRect{10, 24, (width - 60) / 3, 26});
    markView(*locationLabel, QMCityHeadIds::located);
    locationLabel->setFont(UIFont::boldSystemFontOfSize(15));
    locationLabel->setTextColor(UIColor_Hex::colorWithHexString("333333"));
    locationLabel->setText("定位中...");
    locationLabel->userInteractionEnabled = false;
    contentView->addSubview(locationLabel);
    LineView = std::make_shared<UIView>(CGRect{0, 54, width, 0.5});
    LineView->setBackgroundColor(UIColor_Hex::colorWithHexString("dddddd"));
    contentView->addSubview(LineView);
    hotCityLabel = std::make_shared<UILabel>(CGRect{10, 58, width - 20, 18});
    hotCityLabel->setFont(UIFont::systemFontOfSize(12));
    hotCityLabel->setTextColor(UIColor_Hex::colorWithHexString("999999"));
    hotCityLabel->setText("热门城市");
    contentView->addSubview(hotCityLabel);
    bottomLineView = std::make_shared<UIView>(CGRect{0, frame.size.height - 0.5, width, 0.5});
    bottomLineView->setBackgroundColor(UIColor_Hex::colorWithHexString("dddddd"));
    bottomLineView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    addSubview(bottomLineView);
}

std::vector<std::shared_ptr<FLUITapGestureRecognizer>> QMSwitchView::layOutHotCities(
    const std::vector<std::shared_ptr<QMLocationModel>>& cities) {
    for (const auto& button : hotCityButtons) button->removeFromSuperview();
    hotCityButtons.clear();
    std::vector<std::shared_ptr<FLUITapGestureRecognizer>> taps;
    const CGFloat width = (UIScreen::mainScreen()->bounds().size.width - 20 - 40) / 3;
    CGFloat bottom = kGridTop;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        auto button = std::make_shared<UILabel>(
            CGRect{10 + (width + 10) * CGFloat(i % 3), kGridTop + kRowPitch * CGFloat(i / 3), width, kButtonHeight});
        markView(*button, QMCityHeadIds::hotCity);
        button->setBackgroundColor(UIColor::whiteColor());
        button->layer().cornerRadius = 5;
        button->setClipsToBounds(true);
        button->setFont(UIFont::systemFontOfSize(14));
        button->setTextAlignment(NSTextAlignment::Center);
        button->setText(cities[i] ? cities[i]->areaName : std::string());
        button->userInteractionEnabled = true;
        auto tap = std::make_shared<FLUITapGestureRecognizer>();
        tap->tapParameter = cities[i];
        button->addGestureRecognizer(tap);
        addSubview(button);
        hotCityButtons.push_back(button);
        taps.push_back(tap);
        bottom = button->frame().origin.y + button->frame().size.height;
    }
    CGRect frame = this->frame();
    frame.size.height = bottom + 20;
    setFrame(frame);
    return taps;
}
