#include "platform/ui/kit/JSContext.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Utf16.h"

#include <duktape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Duktape is a C library: its errors unwind with longjmp. Code below never lets a script
// error unwind through a C++ frame that owns objects: every engine call that can throw runs
// either through a protected call (duk_pcall, duk_peval, duk_safe_call) or in the small
// trampolines, whose only live objects are plain pointers.

// ---------------------------------------------------------------------------------------
// JSScriptThread

JSScriptThread::JSScriptThread(std::string name) : name_(std::move(name)), state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_, label = name_] { run(state, label); });
}

JSScriptThread::~JSScriptThread() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->cv.notify_all();
    if (thread_.joinable()) {
        if (std::this_thread::get_id() == thread_.get_id()) thread_.detach();
        else thread_.join();
    }
}

void JSScriptThread::run(const std::shared_ptr<State>& state, const std::string& name) {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->cv.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
            if (state->tasks.empty()) return;   // stopping, and nothing left to do
            task = std::move(state->tasks.front());
            state->tasks.pop_front();
        }
        try {
            task();
        } catch (const std::exception& e) {
            Log::error("script thread %@: task failed: %@", name, std::string(e.what()));
        } catch (...) {
            Log::error("script thread %@: task failed", name);
        }
    }
}

void JSScriptThread::async(Task task) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) return;
        state_->tasks.push_back(std::move(task));
    }
    state_->cv.notify_all();
}

void JSScriptThread::sync(const Task& task) {
    if (isCurrent()) {
        task();
        return;
    }
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping) return;
        state_->tasks.push_back([&] {
            struct Signal {
                std::mutex& m;
                std::condition_variable& done;
                bool& finished;
                ~Signal() {
                    std::lock_guard<std::mutex> l(m);
                    finished = true;
                    done.notify_all();
                }
            } signal{m, done, finished};
            task();
        });
    }
    state_->cv.notify_all();
    std::unique_lock<std::mutex> lock(m);
    done.wait(lock, [&] { return finished; });
}

bool JSScriptThread::isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

// ---------------------------------------------------------------------------------------
// JSExportObject

void JSExportObject::exportFunction(const std::string& name, Function function) {
    std::lock_guard<std::mutex> lock(mutex_);
    functions_[name] = std::move(function);
}

std::vector<std::string> JSExportObject::exportedNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (auto& [name, f] : functions_) out.push_back(name);
    return out;
}

JSExportObject::Function JSExportObject::function(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = functions_.find(name);
    return it == functions_.end() ? Function() : it->second;
}

// ---------------------------------------------------------------------------------------
// Conversions

namespace {

constexpr const char* kSelfKey = "larkwellContext";

// Duktape keeps characters outside the BMP as surrogate pairs, each encoded on its own
// (CESU-8). Native code gets proper UTF-8: pairs are joined, strays become U+FFFD.
std::string cesuToUtf8(const char* s, std::size_t n) {
    std::string out;
    out.reserve(n);
    auto u = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    for (std::size_t i = 0; i < n;) {
        if (i + 6 <= n && u(i) == 0xED && (u(i + 1) & 0xF0) == 0xA0 && u(i + 3) == 0xED &&
            (u(i + 4) & 0xF0) == 0xB0) {
            unsigned hi = 0xD000 | ((u(i + 1) & 0x3F) << 6) | (u(i + 2) & 0x3F);
            unsigned lo = 0xD000 | ((u(i + 4) & 0x3F) << 6) | (u(i + 5) & 0x3F);
            unsigned cp = 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
            i += 6;
            continue;
        }
        out += s[i++];
    }
    return Utf16::sanitize(out);
}

duk_ret_t safeJsonEncode(duk_context* ctx, void*) {
    duk_json_encode(ctx, -1);
    return 1;
}

// A JSON string literal of the (well-formed) UTF-8 text in ASCII: other characters as \u
// escapes, those past U+FFFF as surrogate pairs, which is how the engine's strings hold them.
// `write` is called with each piece, so the literal can be measured and then written.
template <class Write>
void jsonStringPieces(std::string_view text, Write write) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto unit = [&](unsigned u) {
        const char escaped[6] = {'\\', 'u', kHex[(u >> 12) & 15], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
        write(std::string_view(escaped, 6));
    };
    write("\"");
    std::size_t plain = 0;   // where the ASCII not yet written starts
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        write(text.substr(plain, i - plain));
        if (c == '"') write("\\\"");
        else if (c == '\\') write("\\\\");
        else if (c == '\n') write("\\n");
        else if (c < 0x80) unit(c);
        std::size_t length = 1;
        if (c >= 0x80) {
            length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            char32_t code = c & (c >= 0xF0 ? 0x07 : c >= 0xE0 ? 0x0F : 0x1F);
            for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (bytes[i + k] & 0x3F);
            if (code > 0xFFFF) {
                code -= 0x10000;
                unit(0xD800 + static_cast<unsigned>(code >> 10));
                unit(0xDC00 + static_cast<unsigned>(code & 0x3FF));
            } else {
                unit(static_cast<unsigned>(code));
            }
        }
        i += length;
        plain = i;
    }
    write(text.substr(plain));
    write("\"");
}

// The page's texts as the JSON object the engine reads them from, written in one go: the room
// for it is made once, so the page's text is never held a second time over while it is written.
std::string pageJsonText(const std::vector<std::pair<const char*, std::string_view>>& fields) {
    std::vector<std::string> cleaned;   // the texts with ill-formed bytes, made well-formed
    cleaned.reserve(fields.size());
    std::vector<std::string_view> texts;
    for (const auto& [name, text] : fields) {
        if (Utf16::isValidUtf8(text)) {
            texts.push_back(text);
        } else {
            cleaned.push_back(Utf16::sanitize(text));
            texts.push_back(cleaned.back());
        }
    }
    std::size_t size = 2;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        size += std::strlen(fields[i].first) + 4;
        jsonStringPieces(texts[i], [&](std::string_view piece) { size += piece.size(); });
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += i == 0 ? "{\"" : ",\"";
        out += fields[i].first;
        out += "\":";
        jsonStringPieces(texts[i], [&](std::string_view piece) { out += piece; });
    }
    out += '}';
    return out;
}

duk_ret_t safeJsonDecode(duk_context* ctx, void*) {
    duk_json_decode(ctx, -1);
    return 1;
}

// The value at `idx` as JSON; never throws into the engine.
Json toJson(duk_context* ctx, duk_idx_t idx) {
    switch (duk_get_type(ctx, idx)) {
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL:
        return nullptr;
    case DUK_TYPE_BOOLEAN:
        return static_cast<bool>(duk_get_boolean(ctx, idx));
    case DUK_TYPE_NUMBER: {
        double d = duk_get_number(ctx, idx);
        if (!std::isfinite(d)) return nullptr;
        if (std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
        return d;
    }
    case DUK_TYPE_STRING: {
        duk_size_t len = 0;
        const char* s = duk_get_lstring(ctx, idx, &len);
        return cesuToUtf8(s, len);
    }
    default:
        break;
    }
    if (duk_is_function(ctx, idx)) return nullptr;
    duk_dup(ctx, idx);
    if (duk_safe_call(ctx, safeJsonEncode, nullptr, 1, 1) != DUK_EXEC_SUCCESS || !duk_is_string(ctx, -1)) {
        duk_pop(ctx);
        return nullptr;
    }
    duk_size_t len = 0;
    const char* s = duk_get_lstring(ctx, -1, &len);
    Json parsed = Json::parse(cesuToUtf8(s, len), nullptr, false);
    duk_pop(ctx);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

// Pushes a JSON value (undefined when it cannot be represented).
void pushJson(duk_context* ctx, const Json& value) {
    if (value.is_null()) {
        duk_push_null(ctx);
        return;
    }
    if (value.is_boolean()) {
        duk_push_boolean(ctx, value.get<bool>());
        return;
    }
    if (value.is_number()) {
        duk_push_number(ctx, value.get<double>());
        return;
    }
    // Texts and containers go through the engine's JSON reader, so characters outside the
    // BMP arrive as the surrogate pairs scripts expect.
    std::string text = value.dump(-1, ' ', true, Json::error_handler_t::replace);
    duk_push_lstring(ctx, text.data(), text.size());
    if (duk_safe_call(ctx, safeJsonDecode, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
        duk_pop(ctx);
        duk_push_undefined(ctx);
    }
}

std::string stringOf(duk_context* ctx, duk_idx_t idx) {
    if (duk_is_null_or_undefined(ctx, idx)) return {};
    duk_size_t len = 0;
    const char* s = duk_safe_to_lstring(ctx, idx, &len);
    return s ? cesuToUtf8(s, len) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Joining a page's scripts
//
// The engine's cost of a script is mostly the compiling of it, much of it the same for every
// script however small, so a page's inline scripts are compiled in groups: one program of many
// scripts with a marker between them. The marker (a getter) tells which script runs, so an
// error thrown by one is reported as its own and the scripts after it run in the next group; a
// group the engine cannot compile (a script with a syntax error) runs script by script. A
// script joins a group only when running it so cannot differ from running it alone: its text is
// read here far enough to know that it is complete on its own (strings, comments, regular
// expressions and brackets closed), whether what follows it could continue it (then it goes in
// a block of its own, which it must complete), that it has no "use strict", and which names its
// var statements declare. The first script of a group declares its names and functions at its
// own start, as alone; every later one joins only without function statements and with names
// the page's global object already holds, which the group's start declares again to no effect,
// and its marker checks they are still there when it starts (a page can delete them), else the
// group stops and the rest runs in a new one.

namespace {

struct ScriptShape {
    bool joinable = false;
    bool declaresFunctions = false;   // or may: a function statement, hoisted to the program's start
    bool endsComplete = false;        // ends with a value, ";" or "}": nothing after it can continue it
    std::vector<std::string_view> names;      // declared by its var statements, in functions too
    std::vector<std::string_view> declared;   // those it declares on the page's global object
};

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isIdentifierStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool isIdentifierPart(unsigned char c) { return isIdentifierStart(c) || isDigit(c); }

template <std::size_t N>
bool isOneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

constexpr std::string_view kRefusedWords[] = {"class",     "const",   "enum",    "export",    "extends", "import",
                                              "super",     "implements", "interface", "let",    "package", "private",
                                              "protected", "public",  "static",  "yield",     "async",   "await"};
constexpr std::string_view kReservedWords[] = {"break",  "case", "catch",  "continue", "debugger", "default", "delete", "do",
                                               "else",   "finally", "for", "function", "if",       "in",      "instanceof",
                                               "new",    "return", "switch", "this",   "throw",    "try",     "typeof",
                                               "var",    "void", "while",  "with",     "null",     "true",    "false"};
constexpr std::string_view kValueWords[] = {"this", "null", "true", "false"};
// Keywords that an expression must follow ("function" after them is a function expression).
constexpr std::string_view kOperatorWords[] = {"return", "typeof", "instanceof", "in", "new", "delete", "void", "throw"};

// Reads the script's tokens as the engine would, far enough to tell its shape; anything it is
// not sure of leaves the script to run alone.
ScriptShape shapeOf(std::string_view s) {
    // What the last token was, which decides whether a "/" divides or starts a regular
    // expression, and whether "function" can start a declaration.
    enum class Last { Start, Value, Close, Operator, Keyword, Step };
    ScriptShape shape;
    std::string brackets;   // open brackets, innermost last; 'F' is the brace of a function's body
    std::size_t functionAt = std::string_view::npos;   // depth of a "function" whose body has not begun
    struct Var {
        std::size_t depth;
        bool expectName;
    };
    std::vector<Var> vars;   // var statements still open, innermost last
    Last last = Last::Start;
    bool afterDot = false;
    std::size_t tokenStart = std::string_view::npos;   // where the last token starts
    const std::size_t n = s.size();
    auto at = [&](std::size_t i) { return i < n ? static_cast<unsigned char>(s[i]) : 0u; };
    auto lineSeparator = [&](std::size_t i) { return at(i) == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9); };
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = at(i);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '/' && at(i + 1) == '/') {
            for (i += 2; i < n && at(i) != '\n' && at(i) != '\r'; ++i)
                if (lineSeparator(i)) return {};
            continue;
        }
        if (c == '/' && at(i + 1) == '*') {
            const std::size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos) return {};
            i = end + 2;
            continue;
        }
        tokenStart = i;
        if (c >= 0x80 || c == '\\' || c == '`' || c == '#' || c == '@' || c < 0x20 || c == 0x7F) return {};
        const bool dotted = afterDot;
        afterDot = false;
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            for (; j < n && at(j) != c; ++j) {
                if (at(j) == '\n' || at(j) == '\r' || lineSeparator(j)) return {};
                if (at(j) == '\\') {
                    if (lineSeparator(j + 1)) return {};
                    j += at(j + 1) == '\r' && at(j + 2) == '\n' ? 2 : 1;
                }
            }
            if (j >= n) return {};
            const std::string_view text = s.substr(i + 1, j - i - 1);
            if (text == "use strict") return {};
            i = j + 1;
            last = Last::Value;
            continue;
        }
        if (isIdentifierStart(c)) {
            std::size_t j = i + 1;
            while (j < n && isIdentifierPart(at(j))) ++j;
            const std::string_view word = s.substr(i, j - i);
            i = j;
            if (word.substr(0, 10) == "__larkwell") return {};
            const bool reserved = isOneOf(word, kReservedWords);
            if (dotted) {
                // A property name. The engine still reads a reserved word as its keyword, so
                // whether a "/" after it divides is not sure.
                last = reserved || isOneOf(word, kRefusedWords) ? Last::Close : Last::Value;
                continue;
            }
            if (isOneOf(word, kRefusedWords)) return {};
            if (!vars.empty() && vars.back().expectName && vars.back().depth == brackets.size()) {
                if (reserved) return {};
                shape.names.push_back(word);
                if (brackets.find('F') == std::string::npos) shape.declared.push_back(word);
                vars.back().expectName = false;
                last = Last::Value;
                continue;
            }
            if (word == "function") {
                // A function expression where an expression must follow, or one without a name
                // (a statement cannot start with one); anything else may declare a function.
                std::size_t next = i;
                while (at(next) == ' ' || at(next) == '\t' || at(next) == '\r' || at(next) == '\n') ++next;
                if (last != Last::Operator && last != Last::Keyword && at(next) != '(') shape.declaresFunctions = true;
                if (functionAt == std::string_view::npos) functionAt = brackets.size();
                last = Last::Keyword;
                continue;
            }
            if (word == "var") {
                vars.push_back({brackets.size(), true});
                last = Last::Keyword;
                continue;
            }
            if (!reserved || isOneOf(word, kValueWords)) {
                last = Last::Value;
            } else {
                // A keyword after which an expression may start; "function" after some of them
                // ("else", "do", "case", a label's "default") starts a statement, so only those
                // that must be followed by an expression count as operators for it.
                last = isOneOf(word, kOperatorWords) ? Last::Keyword : Last::Start;
            }
            continue;
        }
        if (!vars.empty() && vars.back().expectName && vars.back().depth == brackets.size()) return {};   // var [x], var {x}
        if (isDigit(c) || (c == '.' && isDigit(at(i + 1)))) {
            std::size_t j = i + 1;
            while (j < n && (isIdentifierPart(at(j)) || at(j) == '.' ||
                             ((at(j) == '+' || at(j) == '-') && (at(j - 1) == 'e' || at(j - 1) == 'E'))))
                ++j;
            i = j;
            last = Last::Value;
            continue;
        }
        if (c == '/') {
            if (last == Last::Close || last == Last::Step) return {};   // either could be meant
            if (last == Last::Value) {   // a division
                i += at(i + 1) == '=' ? 2 : 1;
                last = Last::Operator;
                continue;
            }
            if (at(i + 1) == '*') return {};
            bool inClass = false;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                const unsigned char r = at(j);
                if (r == '\n' || r == '\r' || r >= 0x80) return {};
                if (r == '\\') {
                    ++j;
                    if (at(j) == '\n' || at(j) == '\r' || at(j) >= 0x80 || j >= n) return {};
                } else if (r == '[') {
                    inClass = true;
                } else if (r == ']') {
                    inClass = false;
                } else if (r == '/' && !inClass) {
                    break;
                }
            }
            if (j >= n) return {};
            for (++j; j < n && isIdentifierPart(at(j)); ++j) {
            }
            i = j;
            last = Last::Value;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            const bool body = c == '{' && functionAt == brackets.size();
            if (body) functionAt = std::string_view::npos;
            brackets += body ? 'F' : static_cast<char>(c);
            ++i;
            last = c == '{' ? Last::Start : Last::Operator;
            continue;
        }
        if (c == ')' || c == ']' || c == '}') {
            const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
            if (brackets.empty() || (brackets.back() != open && !(c == '}' && brackets.back() == 'F'))) return {};
            brackets.pop_back();
            while (!vars.empty() && vars.back().depth > brackets.size()) vars.pop_back();
            ++i;
            last = c == ']' ? Last::Value : Last::Close;
            continue;
        }
        if (c == ';') {
            while (!vars.empty() && vars.back().depth >= brackets.size()) vars.pop_back();
            ++i;
            last = Last::Start;
            continue;
        }
        if (c == ',') {
            if (!vars.empty() && vars.back().depth == brackets.size()) vars.back().expectName = true;
            ++i;
            last = Last::Operator;
            continue;
        }
        if (c == '.') {
            afterDot = true;
            ++i;
            last = Last::Operator;
            continue;
        }
        if ((c == '+' || c == '-') && at(i + 1) == c) {
            if (c == '-' && at(i + 2) == '>') return {};   // a comment in some engines
            i += 2;
            last = Last::Step;
            continue;
        }
        if (c == '<' && s.substr(i, 4) == "<!--") return {};
        if (c == '=' && at(i + 1) == '>') return {};
        if (c == ':') {
            // A label, a case or a conditional's second part: what follows is a statement for the
            // first two.
            ++i;
            last = Last::Start;
            continue;
        }
        if (std::strchr("=+-*%&|^!~<>?", c) == nullptr) return {};
        ++i;
        last = Last::Operator;
    }
    if (!brackets.empty()) return {};
    shape.joinable = true;
    shape.endsComplete = last == Last::Value || (tokenStart < n && (s[tokenStart] == ';' || s[tokenStart] == '}'));
    return shape;
}

// The running group of joined scripts of a context (groups nest when a native function that a
// script called runs scripts of its own).
struct ScriptGroup {
    const std::vector<ScriptShape>* shapes = nullptr;
    std::size_t current = 0;   // the member running
    bool stopped = false;      // a member's name was gone at its start
};

constexpr const char* kNextScript = "__larkwellNextScript";

}  // namespace

// ---------------------------------------------------------------------------------------
// JSContext

namespace {

// Page scripts allocate through a budget: a runaway page runs out of its own memory, not the
// app's. Each block carries its size in a header that keeps the engine's alignment.
//
// The heap's budget holds the page's time as well (the engine hands the same pointer to its
// time-out check, larkwellScriptTimedOut): while scripts run, `deadline` is when the running one
// is stopped and `end` when the whole run is; neither is set between runs.
using ScriptClock = std::chrono::steady_clock;
struct HeapBudget {
    std::size_t used = 0;
    std::size_t limit = 0;
    std::chrono::milliseconds scriptTime{0};
    std::chrono::milliseconds batchTime{0};
    std::optional<ScriptClock::time_point> deadline;
    std::optional<ScriptClock::time_point> end;
};

// The time of one run of page scripts on the script thread: `most` in all, each script within it
// `scriptTime` from when it starts (startScript). A run inside another (a native function that a
// script called running scripts) keeps within the outer one's time and gives it back as it was.
class ScriptTime {
public:
    ScriptTime(HeapBudget& budget, std::chrono::milliseconds most)
        : budget_(budget), outerDeadline_(budget.deadline), outerEnd_(budget.end) {
        const auto limit = ScriptClock::now() + most;
        budget_.end = outerDeadline_ ? std::min(*outerDeadline_, limit) : limit;
        startScript(budget_);
    }
    ~ScriptTime() {
        budget_.deadline = outerDeadline_;
        budget_.end = outerEnd_;
    }
    ScriptTime(const ScriptTime&) = delete;
    ScriptTime& operator=(const ScriptTime&) = delete;
    // The next script starts: its own time, within the run's.
    static void startScript(HeapBudget& budget) {
        if (budget.end) budget.deadline = std::min(ScriptClock::now() + budget.scriptTime, *budget.end);
    }

private:
    HeapBudget& budget_;
    std::optional<ScriptClock::time_point> outerDeadline_;
    std::optional<ScriptClock::time_point> outerEnd_;
};
constexpr std::size_t kHeader = 16;

void* budgetAlloc(void* udata, duk_size_t size) {
    auto* budget = static_cast<HeapBudget*>(udata);
    if (size == 0) return nullptr;
    if (size > budget->limit || budget->used > budget->limit - size) return nullptr;
    auto* base = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!base) return nullptr;
    std::memcpy(base, &size, sizeof size);
    budget->used += size;
    return base + kHeader;
}

void budgetFree(void* udata, void* ptr) {
    if (!ptr) return;
    auto* budget = static_cast<HeapBudget*>(udata);
    auto* base = static_cast<unsigned char*>(ptr) - kHeader;
    duk_size_t size = 0;
    std::memcpy(&size, base, sizeof size);
    budget->used -= size;
    std::free(base);
}

void* budgetRealloc(void* udata, void* ptr, duk_size_t size) {
    if (!ptr) return budgetAlloc(udata, size);
    if (size == 0) {
        budgetFree(udata, ptr);
        return nullptr;
    }
    auto* budget = static_cast<HeapBudget*>(udata);
    auto* base = static_cast<unsigned char*>(ptr) - kHeader;
    duk_size_t old = 0;
    std::memcpy(&old, base, sizeof old);
    if (size > old && (size - old > budget->limit || budget->used > budget->limit - (size - old))) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(base, size + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof size);
    budget->used = budget->used - old + size;
    return grown + kHeader;
}

void fatalHandler(void*, const char* message) {
    // Only errors outside a protected call end up here, and every call into the engine is
    // protected; should one happen anyway, say what it was before the engine stops.
    Log::error("page scripts: fatal engine error: %@", std::string(message ? message : ""));
    std::abort();
}

}  // namespace

// Asked by the engine now and then while a script runs (every some hundred thousand of its
// instructions): whether to stop it. Once past its deadline it stays past, so the engine's error
// is thrown again at every catch and finally of the page until the script is left.
extern "C" duk_bool_t larkwellScriptTimedOut(void* heapUdata) {
    const auto* budget = static_cast<const HeapBudget*>(heapUdata);
    return budget && budget->deadline && ScriptClock::now() >= *budget->deadline;
}

struct JSContext::Impl {
    HeapBudget budget;
    duk_context* ctx = nullptr;
    std::map<std::string, std::shared_ptr<JSExportObject>> objects;
    ScriptGroup* group = nullptr;
    bool joinsScripts = false;   // the marker between joined scripts is there
};

struct JSContextAccess {
    static JSContext* of(duk_context* ctx) {
        duk_push_heap_stash(ctx);
        duk_get_prop_string(ctx, -1, kSelfKey);
        auto* self = static_cast<JSContext*>(duk_get_pointer(ctx, -1));
        duk_pop_2(ctx);
        return self;
    }
    static void recordException(JSContext& self, const std::string& message) {
        {
            std::lock_guard<std::mutex> lock(self.stateMutex_);
            self.exception_ = message;
        }
        Log::warn("page script error: %@", message);
        if (self.exceptionHandler) self.exceptionHandler(message);
    }
    static void console(JSContext& self, const std::string& line) {
        std::lock_guard<std::mutex> lock(self.stateMutex_);
        self.console_.push_back(line);
    }
    static std::map<std::string, std::shared_ptr<JSExportObject>>& objects(JSContext& self) { return self.impl_->objects; }
    static ScriptGroup* group(JSContext& self) { return self.impl_->group; }
    static HeapBudget& budget(JSContext& self) { return self.impl_->budget; }
    // Runs the page's scripts in order, joined in groups where that changes nothing.
    static void runScripts(JSContext& self, const std::vector<std::string>& scripts);

    // Runs `script` on the script thread with the last exception cleared; on success `read`
    // takes the value the script left on the stack, on failure the error becomes the exception.
    static void evaluate(JSContext& self, const std::string& script, const std::function<void(duk_context*)>& read) {
        self.onThread([&] { evaluateHere(self, script, read); });
    }
    // The same, already on the script thread.
    static void evaluateHere(JSContext& self, const std::string& script, const std::function<void(duk_context*)>& read) {
        duk_context* ctx = self.impl_->ctx;
        if (!ctx) return;
        {
            std::lock_guard<std::mutex> lock(self.stateMutex_);
            self.exception_.reset();
        }
        // Reading the value or the error may run the page's own functions (toString, toJSON):
        // they run in the script's time too.
        ScriptTime time(self.impl_->budget, self.impl_->budget.scriptTime);
        if (duk_peval_lstring(ctx, script.data(), script.size()) != 0) {
            std::string message = stringOf(ctx, -1);
            duk_pop(ctx);
            recordException(self, message);
            return;
        }
        if (read) read(ctx);
        duk_pop(ctx);
    }
};

namespace {

// Calls the native function behind the running script function. Leaves the result (1) or
// an error message (-1) on the stack; all C++ objects are gone when it returns.
int callExported(duk_context* ctx) {
    JSContext* self = JSContextAccess::of(ctx);
    duk_idx_t argc = duk_get_top(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("object"));
    duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("function"));
    std::string objectName = duk_is_string(ctx, -2) ? duk_get_string(ctx, -2) : "";
    std::string functionName = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
    duk_pop_3(ctx);
    std::vector<Json> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (duk_idx_t i = 0; i < argc; ++i) args.push_back(toJson(ctx, i));
    JSExportObject::Function fn;
    if (self) {
        auto& objects = JSContextAccess::objects(*self);
        auto it = objects.find(objectName);
        if (it != objects.end() && it->second) fn = it->second->function(functionName);
    }
    std::string error;
    Json result;
    if (!fn) {
        error = objectName + "." + functionName + " is not available";
    } else {
        try {
            result = fn(args);
        } catch (const std::exception& e) {
            error = std::string("native ") + functionName + " failed: " + e.what();
        } catch (...) {
            error = std::string("native ") + functionName + " failed";
        }
    }
    if (!error.empty()) {
        duk_push_lstring(ctx, error.data(), error.size());
        return -1;
    }
    pushJson(ctx, result);
    return 1;
}

duk_ret_t exportTrampoline(duk_context* ctx) {
    if (callExported(ctx) < 0) {
        duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", duk_get_string(ctx, -1));
        return duk_throw(ctx);
    }
    return 1;
}

// console.log(text), location.href = url, setTimeout(id, ms): the page's ways out.
enum class Builtin { Console, Navigate, Timer };
void runBuiltin(duk_context* ctx, Builtin which) {
    JSContext* self = JSContextAccess::of(ctx);
    if (!self) return;
    switch (which) {
    case Builtin::Console:
        JSContextAccess::console(*self, stringOf(ctx, 0));
        break;
    case Builtin::Navigate: {
        std::string url = stringOf(ctx, 0);
        if (self->onNavigate) self->onNavigate(url);
        break;
    }
    case Builtin::Timer: {
        long id = static_cast<long>(duk_get_number(ctx, 0));
        double ms = duk_is_number(ctx, 1) ? duk_get_number(ctx, 1) : 0;
        if (!std::isfinite(ms) || ms < 0) ms = 0;
        if (self->onTimer) self->onTimer(id, ms / 1000.0);
        break;
    }
    }
}
// The marker between joined scripts: the next member starts, and the names it declares must
// still be there (as when it runs alone, every such check is the engine's own lookup).
duk_ret_t nextScriptNative(duk_context* ctx) {
    JSContext* self = JSContextAccess::of(ctx);
    ScriptGroup* group = self ? JSContextAccess::group(*self) : nullptr;
    if (!group || group->current + 1 >= group->shapes->size()) return 0;
    const ScriptShape& next = (*group->shapes)[++group->current];
    ScriptTime::startScript(JSContextAccess::budget(*self));
    if (next.names.empty()) return 0;
    duk_push_global_object(ctx);
    for (const std::string_view name : next.names)
        if (!duk_has_prop_lstring(ctx, -1, name.data(), name.size())) {
            group->stopped = true;
            return DUK_RET_ERROR;
        }
    duk_pop(ctx);
    return 0;
}

duk_ret_t installNextScript(duk_context* ctx, void*) {
    duk_push_global_object(ctx);
    duk_push_string(ctx, kNextScript);
    duk_push_c_function(ctx, nextScriptNative, 0);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_HAVE_CONFIGURABLE);
    duk_pop(ctx);
    return 0;
}

// Whether the page's global object holds every name as its own (those in `known` are known to
// be there; the ones found are added).
struct NamesToFind {
    const std::vector<std::string_view>* names;
    std::vector<std::string_view>* known;
    bool found = true;
};
duk_ret_t findGlobalNames(duk_context* ctx, void* udata) {
    auto* what = static_cast<NamesToFind*>(udata);
    duk_push_global_object(ctx);
    for (const std::string_view name : *what->names) {
        if (std::find(what->known->begin(), what->known->end(), name) != what->known->end()) continue;
        duk_push_lstring(ctx, name.data(), name.size());
        duk_get_prop_desc(ctx, -2, 0);
        const bool own = duk_is_object(ctx, -1);
        duk_pop(ctx);
        if (!own) {
            what->found = false;
            break;
        }
        what->known->push_back(name);
    }
    duk_pop(ctx);
    return 0;
}

bool globalHolds(duk_context* ctx, const std::vector<std::string_view>& names, std::vector<std::string_view>& known) {
    if (names.empty()) return true;
    NamesToFind what{&names, &known};
    const bool ran = duk_safe_call(ctx, findGlobalNames, &what, 0, 1) == DUK_EXEC_SUCCESS;
    duk_pop(ctx);
    return ran && what.found;
}

duk_ret_t consoleNative(duk_context* ctx) { runBuiltin(ctx, Builtin::Console); return 0; }
duk_ret_t navigateNative(duk_context* ctx) { runBuiltin(ctx, Builtin::Navigate); return 0; }
duk_ret_t timerNative(duk_context* ctx) { runBuiltin(ctx, Builtin::Timer); return 0; }

struct ObjectToInstall {
    const char* name;
    const std::vector<std::string>* functions;
};

duk_ret_t installObject(duk_context* ctx, void* udata) {
    auto* what = static_cast<ObjectToInstall*>(udata);
    duk_push_object(ctx);
    for (std::size_t i = 0; i < what->functions->size(); ++i) {
        const char* fname = (*what->functions)[i].c_str();
        duk_push_c_function(ctx, exportTrampoline, DUK_VARARGS);
        duk_push_string(ctx, what->name);
        duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("object"));
        duk_push_string(ctx, fname);
        duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("function"));
        duk_put_prop_string(ctx, -2, fname);
    }
    duk_put_global_string(ctx, what->name);
    return 0;
}

duk_ret_t removeGlobal(duk_context* ctx, void* udata) {
    duk_push_global_object(ctx);
    duk_del_prop_string(ctx, -1, static_cast<const char*>(udata));
    duk_pop(ctx);
    return 0;
}

duk_ret_t hasGlobalCall(duk_context* ctx, void* udata) {
    duk_push_global_object(ctx);
    duk_bool_t has = duk_has_prop_string(ctx, -1, static_cast<const char*>(udata));
    duk_pop(ctx);
    duk_push_boolean(ctx, has);
    return 1;
}

constexpr const char* kBootstrap = R"JS(
(function (g, page) {
  var timers = {}, nextTimer = 1;
  var nativeConsole = g.__larkwellConsole, nativeNavigate = g.__larkwellNavigate, nativeTimer = g.__larkwellTimer;
  delete g.__larkwellConsole; delete g.__larkwellNavigate; delete g.__larkwellTimer;
  g.window = g;
  var log = function () { nativeConsole(Array.prototype.join.call(arguments, ' ')); };
  g.console = { log: log, info: log, warn: log, error: log, debug: log };
  g.alert = log;
  g.document = { title: page.title, URL: page.url, cookie: '', body: { innerText: page.text } };
  g.navigator = { userAgent: page.userAgent, platform: 'iPhone' };
  var location = {};
  Object.defineProperty(location, 'href', {
    get: function () { return g.document.URL; },
    set: function (u) { nativeNavigate(String(u)); }
  });
  location.toString = function () { return g.document.URL; };
  location.reload = function () { nativeNavigate(g.document.URL); };
  g.location = location;
  g.setTimeout = function (fn, ms) {
    var id = nextTimer++;
    timers[id] = fn;
    nativeTimer(id, Number(ms) || 0);
    return id;
  };
  g.clearTimeout = function (id) { delete timers[id]; };
  Object.defineProperty(g, '__larkwellFireTimer', { value: function (id) {
    var fn = timers[id];
    delete timers[id];
    if (typeof fn === 'function') fn();
    else if (typeof fn === 'string') (0, eval)(fn);
  }});
})(this, __larkwellPage);
delete this.__larkwellPage;
)JS";

}  // namespace

JSContext::JSContext(std::shared_ptr<JSScriptThread> thread) : thread_(std::move(thread)), impl_(std::make_unique<Impl>()) {}

JSContext::~JSContext() {
    if (impl_ && impl_->ctx) {
        // Nothing else can be using the heap: every task that touches it holds the context.
        duk_destroy_heap(impl_->ctx);
        impl_->ctx = nullptr;
    }
}

std::shared_ptr<JSContext> JSContext::create(std::shared_ptr<JSScriptThread> thread, const Page& page) {
    auto self = std::make_shared<JSContext>(std::move(thread));
    self->onThread([&] {
        self->impl_->budget.limit = page.memoryLimit;
        self->impl_->budget.scriptTime = page.scriptTime;
        self->impl_->budget.batchTime = page.batchTime;
        duk_context* ctx = duk_create_heap(budgetAlloc, budgetRealloc, budgetFree, &self->impl_->budget, fatalHandler);
        if (!ctx) {
            Log::error("page scripts: cannot create a script heap");
            return;
        }
        self->impl_->ctx = ctx;
        duk_push_heap_stash(ctx);
        duk_push_pointer(ctx, self.get());
        duk_put_prop_string(ctx, -2, kSelfKey);
        duk_pop(ctx);
        duk_push_c_function(ctx, consoleNative, 1);
        duk_put_global_string(ctx, "__larkwellConsole");
        duk_push_c_function(ctx, navigateNative, 1);
        duk_put_global_string(ctx, "__larkwellNavigate");
        duk_push_c_function(ctx, timerNative, 2);
        duk_put_global_string(ctx, "__larkwellTimer");
        // The page's texts are written straight into one JSON text for the engine to read: it
        // is all that is held of them besides the page's own. Well-formed text with no
        // character past U+FFFF is already in the engine's own form and goes in as it stands,
        // without a JSON text of it (the others need the reader's surrogate pairs).
        const bool textAsItIs = Utf16::isValidUtf8(page.text) &&
                                std::none_of(page.text.begin(), page.text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
        std::string pageText = pageJsonText({{"url", page.url},
                                             {"title", page.title},
                                             {"text", textAsItIs ? std::string_view{} : std::string_view{page.text}},
                                             {"userAgent", page.userAgent}});
        duk_push_lstring(ctx, pageText.data(), pageText.size());
        pageText = {};
        if (duk_safe_call(ctx, safeJsonDecode, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
            duk_pop(ctx);
            duk_push_undefined(ctx);
        } else if (textAsItIs && duk_is_object(ctx, -1)) {
            duk_push_lstring(ctx, page.text.data(), page.text.size());
            duk_put_prop_string(ctx, -2, "text");
        }
        duk_put_global_string(ctx, "__larkwellPage");
        if (duk_peval_string(ctx, kBootstrap) != 0) Log::error("page scripts: bootstrap failed: %@", stringOf(ctx, -1));
        duk_pop(ctx);
        self->impl_->joinsScripts = duk_safe_call(ctx, installNextScript, nullptr, 0, 1) == DUK_EXEC_SUCCESS;
        duk_pop(ctx);
    });
    return self;
}

void JSContext::onThread(const Task& task) {
    if (!thread_) return;
    thread_->sync(task);
}

Json JSContext::evaluateScript(const std::string& script) {
    Json result;
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    JSContextAccess::evaluate(*this, script, [&](duk_context* ctx) { result = toJson(ctx, -1); });
    return result;
}

void JSContext::evaluateScripts(const std::vector<std::string>& scripts) {
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    onThread([&] { JSContextAccess::runScripts(*this, scripts); });
}

void JSContextAccess::runScripts(JSContext& self, const std::vector<std::string>& scripts) {
    // A group's size: large enough that the engine's cost per compiled program is spread thin,
    // small enough that what a group costs after an error (the rest of it compiled again) stays
    // small; after an error the next group is of one script again, then twice as many.
    constexpr std::size_t kMostScripts = 256;
    constexpr std::size_t kMostBytes = 64u << 10;
    std::size_t size = kMostScripts;
    std::vector<ScriptShape> shapes;
    std::vector<std::string_view> known;
    std::string text;
    ScriptTime time(self.impl_->budget, self.impl_->budget.batchTime);
    for (std::size_t i = 0; i < scripts.size();) {
        duk_context* ctx = self.impl_->ctx;
        if (!ctx) return;
        shapes.clear();
        // Past the run's time the scripts left are not started (each would be stopped at once).
        if (ScriptClock::now() >= *self.impl_->budget.end) {
            recordException(self, "RangeError: execution timeout (" + std::to_string(scripts.size() - i) +
                                      " of the page's scripts not run)");
            return;
        }
        ScriptTime::startScript(self.impl_->budget);
        // A group's program takes memory while it runs: none is joined when the page is short of
        // it, nor where the engine's stack has no room left for the group's call.
        const HeapBudget& budget = self.impl_->budget;
        const bool join = self.impl_->joinsScripts && budget.used < budget.limit / 2 && duk_check_stack(ctx, 4);
        shapes.push_back(join ? shapeOf(scripts[i]) : ScriptShape{});
        const ScriptShape& first = shapes.front();
        if (first.joinable && (first.endsComplete || !first.declaresFunctions)) {
            known = first.declared;
            std::size_t bytes = scripts[i].size();
            while (i + shapes.size() < scripts.size() && shapes.size() < size) {
                const std::string& next = scripts[i + shapes.size()];
                if (bytes + next.size() > kMostBytes) break;
                ScriptShape shape = shapeOf(next);
                if (!shape.joinable || shape.declaresFunctions || !globalHolds(ctx, shape.names, known)) break;
                bytes += next.size();
                shapes.push_back(std::move(shape));
            }
        }
        if (shapes.size() == 1) {
            evaluateHere(self, scripts[i], {});
            ++i;
            size = std::min(kMostScripts, size * 2);
            continue;
        }
        text.clear();
        // A script that could be continued by what follows it (one that ends with "if (x)", say,
        // which is an error alone) goes in a block of its own, which it must complete.
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            if (k > 0) {
                text += kNextScript;
                text += ';';
            }
            if (!shapes[k].endsComplete) text += '{';
            text += scripts[i + k];
            text += shapes[k].endsComplete ? "\n" : "\n}\n";
        }
        {
            std::lock_guard<std::mutex> lock(self.stateMutex_);
            self.exception_.reset();
        }
        if (duk_pcompile_lstring(ctx, DUK_COMPILE_EVAL, text.data(), text.size()) != 0) {
            // One of them does not compile: each runs alone, that one with its own error.
            duk_pop(ctx);
            for (std::size_t k = 0; k < shapes.size(); ++k) {
                ScriptTime::startScript(self.impl_->budget);
                evaluateHere(self, scripts[i + k], {});
            }
            i += shapes.size();
            size = 1;
            continue;
        }
        ScriptGroup group{&shapes};
        ScriptGroup* outer = std::exchange(self.impl_->group, &group);
        duk_push_global_object(ctx);
        const bool ran = duk_pcall_method(ctx, 0) == DUK_EXEC_SUCCESS;
        self.impl_->group = outer;
        if (ran || group.stopped) {
            // All ran, or the member whose names were gone starts the next group.
            duk_pop(ctx);
            i += ran ? shapes.size() : group.current;
            if (ran) size = std::min(kMostScripts, size * 2);
            continue;
        }
        std::string message = stringOf(ctx, -1);
        duk_pop(ctx);
        recordException(self, message);
        i += group.current + 1;
        size = 1;
    }
}

std::string JSContext::evaluateScriptToString(const std::string& script) {
    std::string result;
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    JSContextAccess::evaluate(*this, script, [&](duk_context* ctx) { result = stringOf(ctx, -1); });
    return result;
}

void JSContext::setObject(const std::string& name, const std::shared_ptr<JSExportObject>& object) {
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    onThread([&] {
        duk_context* ctx = impl_->ctx;
        if (!ctx || name.empty()) return;
        if (!object) {
            impl_->objects.erase(name);
            duk_safe_call(ctx, removeGlobal, const_cast<char*>(name.c_str()), 0, 1);
            duk_pop(ctx);
            return;
        }
        impl_->objects[name] = object;
        std::vector<std::string> functions = object->exportedNames();
        ObjectToInstall what{name.c_str(), &functions};
        if (duk_safe_call(ctx, installObject, &what, 0, 1) != DUK_EXEC_SUCCESS)
            Log::warn("page scripts: cannot install %@: %@", name, stringOf(ctx, -1));
        duk_pop(ctx);
    });
}

bool JSContext::hasGlobal(const std::string& name) {
    bool has = false;
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    onThread([&] {
        duk_context* ctx = impl_->ctx;
        if (!ctx) return;
        if (duk_safe_call(ctx, hasGlobalCall, const_cast<char*>(name.c_str()), 0, 1) == DUK_EXEC_SUCCESS)
            has = duk_get_boolean(ctx, -1);
        duk_pop(ctx);
    });
    return has;
}

void JSContext::fireTimer(long id) {
    auto self = std::static_pointer_cast<JSContext>(shared_from_this());
    onThread([&] {
        duk_context* ctx = impl_->ctx;
        if (!ctx) return;
        ScriptTime time(impl_->budget, impl_->budget.scriptTime);
        duk_push_global_object(ctx);
        duk_push_string(ctx, "__larkwellFireTimer");
        duk_push_number(ctx, static_cast<double>(id));
        if (duk_pcall_prop(ctx, -3, 1) != 0) JSContextAccess::recordException(*this, stringOf(ctx, -1));
        duk_pop_2(ctx);
    });
}

std::optional<std::string> JSContext::exception() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return exception_;
}

std::vector<std::string> JSContext::consoleLines() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return console_;
}
