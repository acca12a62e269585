#pragma once
// The network road's tests run on the app's fake-API fixture.
#include "tests/support/app/ApiTest.h"

class NetTest : public ApiTest {};
