#pragma once
// Error and warning lines of the graphics module, through the app's log.
#include <string>

namespace GraphicsLog {
void error(const std::string& message);
void warning(const std::string& message);
}  // namespace GraphicsLog
