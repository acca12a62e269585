// Headers that most test sources of the app's features include: the features' (App.h), the
// test framework and the app and screen fixtures. Compiled once per build for every test
// program of the app (see larkwell_test in cmake/Larkwell.cmake).
#pragma once

#include "cmake/pch/App.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/AppTest.h"
#include "tests/support/Gate.h"
#include "tests/support/TempDir.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/ScreenTest.h"
