#pragma once
// The advert row of the foreign-teacher list (position 1005): a round picture, the title, the
// text, a tag label ("广告" until an advert gives its own) and a small close button. Fetching,
// the day rule, taps and closing are the top advert banner's.
#include "src/ads/QMTopAdvertView.h"

#include <memory>

class QMForeignTeacherAdvertView : public QMTopAdvertView {
public:
    static std::shared_ptr<QMForeignTeacherAdvertView> create();
    void layoutSubviews() override;
};
