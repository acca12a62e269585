#pragma once
// The calling thread's stack, one symbol line per frame, innermost first (the frames of this
// function left out). For log records that need to say where something was started from.
#include <string>
#include <vector>

std::vector<std::string> callStackSymbols();
