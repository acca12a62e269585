#include "src/foundation/controls/QMMoreCourseSelectButton.h"

CGRect QMMoreCourseSelectButton::imageRectForContentRect(CGRect) const { return {2, 2, 25, 25}; }
