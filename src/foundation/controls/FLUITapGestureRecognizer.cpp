#include "src/foundation/controls/FLUITapGestureRecognizer.h"

FLUITapGestureRecognizer::~FLUITapGestureRecognizer() {
    // The parameter is let go with the recogniser, not kept alive by a late reader.
    tapParameter.reset();
    rate = -1;
    tag = 0;
}
