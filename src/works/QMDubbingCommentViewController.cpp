#include "src/works/QMDubbingCommentViewController.h"
