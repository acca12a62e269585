#pragma once
// What the app tells its pages about itself: the logged-in user's data (QMOCToJSModel).
#include "src/foundation/web/QMOCToJSModel.h"

#include <string>

class QMNativeObject {
public:
    static std::string getJSONStringFromNative();
};
