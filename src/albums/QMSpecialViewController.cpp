#include "src/albums/QMSpecialViewController.h"
