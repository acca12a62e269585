#pragma once
// An album's study strategy page.
// Least form: reads the album id of a link; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMDubbingStrategyViewController : public QMCommonViewController {
public:
    // "albumId" as text.
    void initControllerWithParameters(const Json& parameters) override;
    std::string albumId;
};
