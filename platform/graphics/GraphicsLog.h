#pragma once
// Error lines of the graphics module (stderr; the app's log picks stderr up).
#include <string>

namespace GraphicsLog {
void error(const std::string& message);
void warning(const std::string& message);
}  // namespace GraphicsLog
