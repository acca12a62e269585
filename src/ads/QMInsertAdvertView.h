#pragma once
// An advert shown among the rows of a list (position 1006 for the group list): the top advert
// banner, loading the advert of its position ("basic_advert") and showing it once its picture
// has arrived, which the delegate hears as topAdvertViewShowWithView. A tap on the picture
// (didClickImageView) hands a web advert's address, title and advert to the delegate; an
// in-app advert goes to the delegate without an address.
//
// Least form: the own advert of the position and its picture; opening in-app activities is
// completed by the advertising feature that owns this view.
#include "src/ads/QMTopAdvertView.h"

#include <memory>

class WebImageOperation;

class QMInsertAdvertView : public QMTopAdvertView {
public:
    static std::shared_ptr<QMInsertAdvertView> create();

    void loadAdvertWithType(long type) override;
    void advertTapped() override { didClickImageView(); }
    void didClickImageView();

private:
    void advertArrived(const std::shared_ptr<QMAdvertModel>& advert);
    std::shared_ptr<WebImageOperation> pictureLoad_;
};
