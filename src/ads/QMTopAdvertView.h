#pragma once
// The advert banner at the top of a screen (the message centre, the share and review screens):
// hidden until an advert picture is ready, then shown with a tappable picture and a close
// button "common_banner_close". It fetches the advert of its position through its own advert
// service, which holds an advert back for a day once its popup was closed. The delegate makes
// room when it shows, takes it back when the close button is tapped, and opens web adverts on
// a tap; in-app adverts ("app": "teacher", "deposit", "activity") the banner opens itself on
// the selected tab's stack and passes no URL.
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

class QMAdvertLocalModel;
class QMAdvertModel;
class QMAdvertService;
class QMCommonWebViewController;
class QMTopAdvertView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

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

    // Fetches the advert of a position ("basic_advert" code: 10004 the message centre, 10003
    // the end of a show, 1006 the hot groups, 1005 the foreign teachers) and shows it once its
    // picture is in place; nothing happens when there is nothing to show.
    virtual void loadAdvertWithType(long type);
    std::optional<long> advertType() const { return advertType_; }
    // Shows an advert whose picture has arrived and tells the delegate.
    void showAdvert(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIImage>& image,
                    const std::shared_ptr<QMAdvertLocalModel>& record = nullptr);

    // The page a delegate opens for a web advert: the address under the advert's title (or
    // "英语Tovimo"), shareable when the advert allows it, with its title, text and picture.
    static std::shared_ptr<QMCommonWebViewController> webPageForAdvert(const std::string& url, const std::string& title,
                                                                       const std::shared_ptr<QMAdvertModel>& model);

    std::shared_ptr<QMAdvertService> advertService;
    std::shared_ptr<QMAdvertModel> advertModel;
    std::shared_ptr<UIImageView> advertImageView;
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<QMAdvertLocalModel> localModel;   // show record of the advert shown
    // The list-row popups' texts (none in the banner): title, text and the tag label, which
    // shows a tag of two characters or more.
    std::shared_ptr<UILabel> titleLabel, infoLabel, activityLabel;

    void layoutSubviews() override;
    virtual void advertTapped();
    void didClickImageView() { advertTapped(); }
    // Saves the advert's record as closed (it stays away for a day) and tells the delegate.
    void closeTapped();
    void didClickCloseButton() { closeTapped(); }

protected:
    void build();
    // Fills the labels a list-row popup has from the advert, before the picture goes in.
    void fillTexts(const QMAdvertModel& model);
    // The labels and close picture of a list-row popup, styled alike.
    void buildListRow();

private:
    std::weak_ptr<QMTopAdvertViewDelegate> delegate_;
    std::optional<long> advertType_;
};
