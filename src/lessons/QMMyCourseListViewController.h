#pragma once
// The teacher lessons the user bought ("已购课程"), the second page of my purchases.
// Least form: a plain page; the list itself is completed by the lessons feature.
#include "src/foundation/screens/QMCommonViewController.h"

class QMMyCourseListViewController : public QMCommonViewController {
public:
};
