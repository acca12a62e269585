#pragma once
// The advert row of the hot-group list (position 1006): a picture with rounded corners, the
// title, the text and a tag label; the list hides its close button, so it cannot be closed by
// the user. Fetching, the day rule and taps are the top advert banner's.
#include "src/ads/QMTopAdvertView.h"

#include <memory>

class QMInsertAdvertView : public QMTopAdvertView {
public:
    static std::shared_ptr<QMInsertAdvertView> create();
    void layoutSubviews() override;
};
