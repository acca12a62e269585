#pragma once
// The advert banner at the top of a screen (the message centre, the share and review screens):
// hidden until an advert picture is ready, then shown with a tappable picture and a close
// button "common_banner_close". It fetches the advert of its position through its own advert
// service, which holds an advert back for a day once its popup was closed. The delegate makes
// room when it shows, takes it back when the close button is tapped, and opens web adverts on
// a tap; in-app adverts ("app": "teacher", "deposit", "activity") the banner opens itself on
// the selected tab's stack and passes no URL.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/routes/QMAdsRoutes.h"

#include <memory>
#include <optional>
#include <string>

class QMAdvertLocalModel;
class QMAdvertModel;
class QMAdvertService;
class QMTopAdvertView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

// The advert views as tests find them.
struct QMTopAdvertViewIds {
    static constexpr UIViewId<QMTopAdvertView> banner{"ads.topAdvert"};
    static constexpr UIViewId<QMTopAdvertView> foreignTeacherRow{"ads.foreignTeacherAdvert"};
    static constexpr UIViewId<QMTopAdvertView> hotGroupsRow{"ads.hotGroupsAdvert"};
    // Their parts.
    static constexpr UIViewId<UIImageView> picture{"ads.topAdvert.advertImageView"};
    static constexpr UIViewId<UIButton> closeButton{"ads.topAdvert.closeButton"};
    // The list rows' texts and the advert's tag ("活动", "广告").
    static constexpr UIViewId<UILabel> title{"ads.topAdvert.titleLabel"};
    static constexpr UIViewId<UILabel> info{"ads.topAdvert.infoLabel"};
    static constexpr UIViewId<UILabel> tag{"ads.topAdvert.activityLabel"};
};

class QMTopAdvertView : public UIView {
public:
    static std::shared_ptr<QMTopAdvertView> create();
    QMTopAdvertView();

    void setDelegate(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<QMTopAdvertViewDelegate> delegate() const { return delegate_.lock(); }

    // Fetches the advert of a position ("basic_advert" code: 10004 the message centre, 10003
    // the end of a show, 1006 the hot groups, 1005 the foreign teachers) and shows it once its
    // picture is in place; nothing happens when there is nothing to show.
    virtual void loadAdvertWithType(long type);
    std::optional<long> advertType() const { return advertType_; }
    // Shows an advert whose picture has arrived and tells the delegate.
    void showAdvert(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIImage>& image,
                    const std::shared_ptr<QMAdvertLocalModel>& record = nullptr);

    void layoutSubviews() override;
    virtual void advertTapped();
    void didClickImageView() { advertTapped(); }
    // Saves the advert's record as closed (it stays away for a day) and tells the delegate.
    void closeTapped();
    void didClickCloseButton() { closeTapped(); }

protected:
    std::shared_ptr<QMAdvertService> advertService;
    std::shared_ptr<QMAdvertModel> advertModel;
    std::shared_ptr<UIImageView> advertImageView;
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<QMAdvertLocalModel> localModel;   // show record of the advert shown
    // The list-row popups' texts (none in the banner): title, text and the tag label, which
    // shows a tag of two characters or more.
    std::shared_ptr<UILabel> titleLabel, infoLabel, activityLabel;

    void build();
    // Fills the labels a list-row popup has from the advert, before the picture goes in.
    void fillTexts(const QMAdvertModel& model);
    // The labels and close picture of a list-row popup, styled alike.
    void buildListRow();

private:
    std::weak_ptr<QMTopAdvertViewDelegate> delegate_;
    std::optional<long> advertType_;
};
