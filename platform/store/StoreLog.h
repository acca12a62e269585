#pragma once
// Diagnostics of the store module. Messages name files and keys, never stored values.
#include <string>

namespace StoreLog {
void error(const std::string& message);
}
