// The top advert banner: hidden until an advert is shown, then its delegate calls.
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMTopAdvertView.h"
#include "tests/support/ui/ScreenTest.h"

namespace {
class BannerTestDelegate : public Object, public QMTopAdvertViewDelegate {
public:
    std::vector<std::string> calls;
    std::optional<std::string> url;
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>&) override { calls.push_back("show"); }
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>&) override { calls.push_back("hide"); }
    void topAdvertViewIntentUrl(const std::optional<std::string>& u, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>&) override {
        calls.push_back("open " + title);
        url = u;
    }
};

class TopAdvertTest : public ScreenTest {};
}  // namespace

TEST_F(TopAdvertTest, TheBannerShowsOpensAndClosesThroughItsDelegate) {
    auto delegate = std::make_shared<BannerTestDelegate>();
    auto banner = QMTopAdvertView::create();
    banner->setFrame({0, 64, 375, 70});
    banner->setDelegate(delegate);
    window->addSubview(banner);
    banner->loadAdvertWithType(10004);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_EQ(banner->advertType(), 10004);
    EXPECT_TRUE(delegate->calls.empty());

    auto advert = std::make_shared<QMAdvertModel>();
    advert->title = "活动";
    advert->url = "https://example.com/a";
    banner->showAdvert(advert, UIImage::imageNamed("common_default_image"));
    EXPECT_FALSE(banner->isHidden());
    window->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::picture, banner)));
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::closeButton, banner)));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"show", "open 活动", "hide"}));
    EXPECT_EQ(delegate->url, "https://example.com/a");
    EXPECT_TRUE(banner->isHidden());
}
