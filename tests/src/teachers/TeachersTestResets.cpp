// Process-wide state of the teachers' code, reset before every test of this program.
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "tests/support/TestResets.h"

namespace {
const bool handlerReset = TestResets::add("teacher call flag", [] { BVVideoTalkLogicHandler::resetForTests(); });
}  // namespace
