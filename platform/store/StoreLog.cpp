#include "platform/store/StoreLog.h"

#include <cstdio>

namespace StoreLog {

void error(const std::string& message) { std::fprintf(stderr, "[store] error: %s\n", message.c_str()); }

}  // namespace StoreLog
