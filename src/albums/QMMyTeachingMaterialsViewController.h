#pragma once
// The user's textbooks, filtered by a category.
// Least form: holds its category; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMMyTeachingMaterialsViewController : public QMCommonViewController {
public:
    std::string categoryId;
};
