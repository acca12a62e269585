#pragma once
// The UI driver lives with the views (the app's headless tour drives screens with it too).
#include "platform/ui/UIDriver.h"
