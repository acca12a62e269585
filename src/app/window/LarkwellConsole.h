#pragma once
// What the `larkwell` program says on its console: a person running it reads warnings and
// errors there, and every line of the log (debug and info too) goes to a file in the app's
// home, Library/Logs/larkwell.log, each start's lines after a line of its own. `--verbose` puts every line on
// the console as well.
#include "platform/core/Log.h"

#include <string>

namespace LarkwellConsole {

// The file the log goes to (under `home`).
std::string logPath(const std::string& home);
// Routes the log: into the file under `home`, and to the console from `consoleLevel` up.
// Returns false (and leaves the console sink as it was) when the file cannot be opened.
bool install(const std::string& home, LogLevel consoleLevel);

}  // namespace LarkwellConsole
