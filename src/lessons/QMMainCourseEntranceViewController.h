#pragma once
// The lessons page (lesson blocks), the second page of the teachers tab.
// Least form: a plain screen; completed by the lessons feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMMainCourseEntranceViewController : public QMCommonViewController {};
