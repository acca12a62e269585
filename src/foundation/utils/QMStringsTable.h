#pragma once
// String tables of the bundle ("<name>.strings", lines `"key" = "value";`), looked up in the
// preferred language's folder first.
#include <map>
#include <string>

// The table of a text; comments and unreadable lines are skipped, so a damaged line costs only
// its own text.
std::map<std::string, std::string> QMParseStringsTable(const std::string& text);
// The text of a key in the bundle's table of that name; the key itself when the table or the
// key is missing. The table is read on every call (tables are small and read rarely).
std::string QMLocalizedStringFromTable(const std::string& key, const std::string& tableName);
