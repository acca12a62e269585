#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/WebViewProgress.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {
class KitRenderTest : public KitTest {
protected:
    void TearDown() override {
        StatusHUD::resetForTests();
        KitTest::TearDown();
    }
    // Renders the screen into Screenshots::dir() and returns the picture as written.
    std::shared_ptr<UIImage> render(const std::string& name) {
        const std::string path = screenshot(name);
        auto data = path.empty() ? std::nullopt : FileIO::readFile(path);
        return data ? UIImage::imageWithData(*data) : nullptr;
    }
};
}  // namespace

TEST_F(KitRenderTest, HUDsTipsBarsAndRefreshControlsDraw) {
    rootView()->setBackgroundColor(UIColor::whiteColor());
    auto scroll = std::make_shared<UIScrollView>(rootView()->bounds());
    scroll->setContentSize({375, 2000});
    rootView()->addSubview(scroll);
    UIScrollView_Refresh::setHeader(scroll, RefreshHeader::headerWithRefreshingBlock([] {}));
    UIScrollView_Refresh::setFooter(scroll, RefreshFooter::footerWithRefreshingBlock([] {}));
    UIScrollView_Refresh::header(scroll)->beginRefreshing();

    auto bar = std::make_shared<WebViewProgressView>(CGRect{{0, 62}, {375, 2}});
    rootView()->addSubview(bar);
    bar->setProgress(0.6f);

    auto target = std::make_shared<UIView>(CGRect{{300, 100}, {40, 40}});
    rootView()->addSubview(target);
    auto tip = std::make_shared<PopTipView>("切换城市");
    tip->presentPointingAtView(target, rootView(), false);

    auto pie = ProgressHUD::showHUDAddedTo(rootView(), false);
    pie->setMode(ProgressHUDMode::Determinate);
    pie->setProgress(0.3f);
    pie->setLabelText("正在下载...");
    auto spinner = ProgressHUD::showHUDAddedTo(rootView(), false);
    spinner->setYOffset(150);
    spinner->setDetailsLabelText("加载中");
    StatusHUD::showSuccessWithStatus("分享成功");

    auto picture = render("kit");
    ASSERT_NE(picture, nullptr);
    // The bezel of the topmost HUD is dark where the white screen was.
    auto pixel = picture->CGImage()->pixelAt(int(CGRectGetMidX(spinner->bezelRect()) * UIScreen::mainScreen()->scale()),
                                             int((spinner->bezelRect().origin.y + 4) * UIScreen::mainScreen()->scale()));
    EXPECT_LT(pixel.r, 128);

    ProgressHUD::hideAllHUDsForView(rootView(), false);
    StatusHUD::dismiss();
    advance(1);
    auto card = std::make_shared<UIView>(CGRect{{0, 0}, {200, 120}});
    card->setBackgroundColor(UIColor::whiteColor());
    ModalContainerView::showView(card, nullptr, false);
    ASSERT_NE(render("modal"), nullptr);
}

namespace {

TEST_F(KitRenderTest, AHUDHidesWhatLiesUnderItsBezel) {
    // A red page with a label under the middle, and a HUD over another HUD.
    rootView()->setBackgroundColor(UIColor::redColor());
    auto label = std::make_shared<UILabel>(CGRect{{0, 300}, {375, 60}});
    label->setText("充200送30");
    label->setFont(UIFont::systemFontOfSize(40));
    label->setTextAlignment(NSTextAlignment::Center);
    rootView()->addSubview(label);
    auto below = ProgressHUD::showHUDAddedTo(rootView(), false);
    below->setMode(ProgressHUDMode::Text);
    below->setLabelText("加载中");
    auto hud = ProgressHUD::showHUDAddedTo(rootView(), false);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("余额充足");
    auto picture = render("hud_over_label");
    ASSERT_NE(picture, nullptr);
    const CGRect bezel = hud->convertRect(hud->bezelRect(), nullptr);
    const CGFloat scale = UIScreen::mainScreen()->scale();
    for (CGFloat x : {bezel.origin.x + 3, CGRectGetMaxX(bezel) - 4}) {
        auto pixel = picture->CGImage()->pixelAt(int(x * scale), int(CGRectGetMidY(bezel) * scale));
        EXPECT_EQ(pixel.r, 0x33) << x;
        EXPECT_EQ(pixel.g, 0x33) << x;
    }
}

}  // namespace
