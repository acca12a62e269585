#pragma once
// The advert banner at the top of a screen (the message centre, the share and review screens):
// hidden until an advert picture is ready, then shown with a tappable picture and a close
// button "common_banner_close". The delegate makes room when it shows, takes it back when the
// close button is tapped, and opens web adverts on a tap (in-app adverts the banner opens
// itself and passes no URL).
//
// Least form: the view, its delegate calls and showAdvert; loadAdvertWithType only remembers
// the position until the advertising feature that owns this view loads adverts.
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

class QMAdvertModel;
class QMAdvertService;
class QMCommonWebViewController;
class QMTopAdvertView;
class UIButton;
class UIImage;
class UIImageView;

class QMTopAdvertViewDelegate {
public:
    virtual ~QMTopAdvertViewDelegate() = default;
    // An advert is ready: make room for the banner.
    virtual void topAdvertViewShowWithView(const std::shared_ptr<QMTopAdvertView>& view) {}
    // The close button was tapped.
    virtual void topAdvertViewHideWithView(const std::shared_ptr<QMTopAdvertView>& view) {}
    // A tap: the advert's URL (none for an in-app advert already opened), title and model.
    virtual void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                        const std::shared_ptr<QMAdvertModel>& model) {}
};

class QMTopAdvertView : public UIView {
public:
    static std::shared_ptr<QMTopAdvertView> create();
    QMTopAdvertView();

    void setDelegate(const std::shared_ptr<QMTopAdvertViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<QMTopAdvertViewDelegate> delegate() const { return delegate_.lock(); }

    // The advert position (10004 the message centre, 10003 the end of a show).
    virtual void loadAdvertWithType(long type);
    std::optional<long> advertType() const { return advertType_; }
    // Shows an advert whose picture has arrived and tells the delegate.
    void showAdvert(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIImage>& image);

    // The page a delegate opens for a web advert: the address under the advert's title (or
    // "英语Tovimo"), shareable when the advert allows it, with its title, text and picture.
    static std::shared_ptr<QMCommonWebViewController> webPageForAdvert(const std::string& url, const std::string& title,
                                                                       const std::shared_ptr<QMAdvertModel>& model);

    std::shared_ptr<QMAdvertService> advertService;
    std::shared_ptr<QMAdvertModel> advertModel;
    std::shared_ptr<UIImageView> advertImageView;
    std::shared_ptr<UIButton> closeButton;

    void layoutSubviews() override;
    virtual void advertTapped();
    void closeTapped();

protected:
    void build();

private:
    std::weak_ptr<QMTopAdvertViewDelegate> delegate_;
    std::optional<long> advertType_;
};
