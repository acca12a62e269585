#pragma once
// An empty screen kept for foreign-teacher messages; it has only the common screen's behaviour.
#include "src/foundation/screens/QMCommonViewController.h"

class QMForeignTeacherMessageViewController : public QMCommonViewController {};
