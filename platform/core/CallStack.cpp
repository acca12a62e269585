#include "platform/core/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

std::vector<std::string> callStackSymbols() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::vector<std::string> lines;
    if (count <= 1) return lines;
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols) return lines;
    for (int i = 1; i < count; ++i) lines.emplace_back(symbols.get()[i] ? symbols.get()[i] : "?");
    return lines;
}
