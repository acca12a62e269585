#pragma once
// The viewer's own standing in the group (and the head of a member's works): filled field by
// field by the screens.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMPersonContributionModel : public QMBaseModel {
public:
    long rank = 0;
    std::string nickname;
    std::string avater;            // the avatar address, spelled as the reply spells it
    long persiontop = 0;           // the viewer's place in the weekly ranking (a member's
                                   // latest work, seconds since 1970, on the works screen)
    std::string persionliveness;   // this week's contribution (today's on the works screen)
    bool isShowRanking = false;    // filled from the server on the daily page
    QM_MODEL(QMPersonContributionModel)
};
