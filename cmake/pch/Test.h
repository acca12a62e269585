// Headers that most test sources include, compiled once per build for every test program
// (see larkwell_test in cmake/Larkwell.cmake).
#pragma once

#include "cmake/pch/Library.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
