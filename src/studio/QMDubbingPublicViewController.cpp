#include "src/studio/QMDubbingPublicViewController.h"
