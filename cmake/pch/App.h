// Headers that most sources of the app's features include: the platform's (Library.h) and the
// foundation's screen, style and model bases with the account and request headers. Compiled
// once per build for every feature library (see larkwell_library in cmake/Larkwell.cmake).
#pragma once

#include "cmake/pch/Library.h"

#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
