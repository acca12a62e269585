#pragma once
// A self-loading advert picture: on entering a superview it asks the advert list of its
// position (default 5, "home") and shows the first advert's picture. A tap removes the view and
// hands the advert to the host's block. A toolkit piece: no screen of the app uses it today.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMAdvertisementModel;
class QMAdvertisementService;
class UIImageView;

struct QMAdvertisementViewIds {
    static constexpr UIViewId<UIImageView> picture{"advertisement.imageView"};
};

class QMAdvertisementView : public UIView {
public:
    // (a URL follows, the URL or else the advert's HTML, title, offers sharing, share picture,
    // share text)
    using TapAdsBlock = std::function<void(bool hasUrl, const std::string& urlOrHtml, const std::string& title, bool isShare,
                                           const std::string& shareImageUrl, const std::string& content)>;

    static std::shared_ptr<QMAdvertisementView> create(CGRect frame = {0, 0, 0, 0}, unsigned long type = 5);

    unsigned long type = 5;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<QMAdvertisementService> service;
    std::shared_ptr<QMAdvertisementModel> model;
    TapAdsBlock tapAdsBlock;

    void requestAdsData();
    void tapAction();
    void showInView(const std::shared_ptr<UIView>& view);
    void dismiss();
    void didMoveToSuperview() override;
    void layoutSubviews() override;

private:
    void setUp();
};
