// Command-line options of the demo service: one table drives both the parsing and the usage text.
#include "tools/demo-service/demo_options.h"

#include "service/code_page.h"
#include "tools/demo-service/reply_lines.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

namespace {

// Decodes UTF-8, as command lines come on this platform; no value for malformed input.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string result;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the lead byte give the length of the sequence: 0xC3 starts two bytes and
        // 0xE2 three. A continuation byte (0x80 to 0xBF) cannot start a character and gets 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut off by the end of the text is refused here, so the loop below can read
        // its bytes without a bounds check.
        if (length == 0 || i + length > utf8.size()) {
            return std::nullopt;
        }
        // The mask drops the length bits. For 0xC3 0xA9 it is 0x1F and leaves 3, and the
        // continuation byte adds 0x29, which gives 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        i += length;
        // Code points beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
        // whose upper part 0x3D gives 0xD83D and whose low ten bits 0x200 give 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

// Command-line text as the code page's 8-bit text, as the client would send it.
std::string ToAnsi(std::string_view utf8, std::string& error) {
    const auto text = Utf8ToUtf16(utf8);
    if (!text) {
        error = "is not valid UTF-8";
        return {};
    }
    return UnicodeToAnsi(*text);
}

// Reads a whole number within [low, high].
template <typename Number>
bool ReadNumber(std::string_view text, Number low, Number high, Number& value, std::string& error) {
    Number parsed{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars takes neither leading spaces nor a plus sign, and the end check refuses trailing
    // text, so "15s" fails instead of reading as 15. On failure `value` keeps what it held.
    if (status != std::errc{} || end != text.data() + text.size() || parsed < low || parsed > high) {
        error = "needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    value = parsed;
    return true;
}

// Ten minutes, the longest that --delay-ms and --stall-ms accept.
constexpr int kMaxMilliseconds = 600'000;

// One option: its name, the name of its value (empty for a flag), its help line and how it changes the options.
// `apply` sets `error` when the value is not usable.
struct TOptionEntry {
    std::string_view Name;
    std::string_view ValueName;
    std::string_view Help;
    // The value is a view into the arguments, so an entry copies what it keeps; a flag gets an
    // empty one.
    std::function<void(TDemoOptions&, std::string_view, std::string&)> Apply;
};

// The table is built on the first call and lives until the program ends, so the pointers
// FindOption returns stay valid.
const std::vector<TOptionEntry>& OptionTable() {
    static const std::vector<TOptionEntry> table = {
        {"--port", "N", "listen on port N instead of the service address's port (0: any free port)",
         [](TDemoOptions& o, std::string_view v, std::string& e) {
             // ReadNumber needs a plain int to write to, and a refused value leaves o.Port as it
             // was.
             int port = 0;
             if (ReadNumber(v, 0, 65535, port, e)) {
                 o.Port = port;
             }
         }},
        {"--password", "TEXT", "the password accepted (default: demo)",
         [](TDemoOptions& o, std::string_view v, std::string& e) { o.Password = ToAnsi(v, e); }},
        {"--reject-after", "N", "answer \"error:6\" from the (N+1)th accepted query on",
         [](TDemoOptions& o, std::string_view v, std::string& e) {
             std::uint64_t count = 0;
             // The zero is typed because both limits and the result must have the same type for
             // the template to deduce it.
             if (ReadNumber(v, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), count, e)) {
                 o.RejectAfter = count;
             }
         }},
        {"--error", "TEXT", "answer TEXT (e.g. error:maintenance) to every query",
         [](TDemoOptions& o, std::string_view v, std::string& e) { o.ErrorText = ToAnsi(v, e); }},
        {"--replies", "FILE", "answer the lines of FILE in turn (escapes \\r \\n \\0 \\\\), then repeat the last",
         [](TDemoOptions& o, std::string_view v, std::string& e) { o.Replies = LoadReplyLines(std::string(v), e); }},
        {"--fixed-signal", "CODE", "send CODE (1 call, 2 put, other: no trade) as the signal of every reply",
         [](TDemoOptions& o, std::string_view v, std::string& e) { o.FixedSignal = ToAnsi(v, e); }},
        {"--change-every-query", "", "move the signal sequence on with every accepted query instead of the clock",
         [](TDemoOptions& o, std::string_view, std::string&) { o.ChangeEveryQuery = true; }},
        {"--slot-seconds", "N", "length of a time slot of the signal sequence (default: 15)",
         [](TDemoOptions& o, std::string_view v, std::string& e) { ReadNumber(v, 1, 86'400, o.SlotSeconds, e); }},
        {"--delay-ms", "N", "wait N ms before answering",
         [](TDemoOptions& o, std::string_view v, std::string& e) { ReadNumber(v, 0, kMaxMilliseconds, o.DelayMs, e); }},
        {"--stall-ms", "N", "send the headers and the first half of the body, then stall N ms",
         [](TDemoOptions& o, std::string_view v, std::string& e) { ReadNumber(v, 0, kMaxMilliseconds, o.StallMs, e); }},
    };
    return table;
}

const TOptionEntry* FindOption(std::string_view name) {
    for (const auto& entry : OptionTable()) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

// Reads the arguments from left to right and stops at the first error or help request. Options is
// filled only after the last argument was read, so a caller never gets half-read settings. An
// option given twice keeps its last value, because its entry overwrites the field.
TDemoOptionsParse ParseDemoOptions(const std::vector<std::string>& args) {
    TDemoOptionsParse parse;
    TDemoOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Only an argument in option position asks for help: in "--password --help" the second
        // word is consumed below as the password.
        if (arg == "--help" || arg == "-h") {
            parse.HelpRequested = true;
            return parse;
        }
        // Both "--name value" and "--name=value" are read.
        std::optional<std::string_view> inlineValue;
        // The first equals sign splits, so --password=a=b gives the value a=b.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const TOptionEntry* entry = FindOption(arg);
        if (entry == nullptr) {
            parse.Error = "unknown option " + std::string(arg);
            return parse;
        }
        std::string_view value;
        if (!entry->ValueName.empty()) {
            // An empty inline value still counts as given, so "--password=" does not take the next
            // argument as its value.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                parse.Error = std::string(arg) + " needs a value";
                return parse;
            }
        } else if (inlineValue) {
            parse.Error = std::string(arg) + " takes no value";
            return parse;
        }
        std::string error;
        entry->Apply(options, value, error);
        if (!error.empty()) {
            parse.Error = std::string(arg) + ": " + error;
            return parse;
        }
    }
    parse.Options = std::move(options);
    return parse;
}

std::string DemoOptionsUsage() {
    std::string usage = "Usage: varnolite-demo-service [options]\n"
                        "Answers signal queries of Varnolite on 127.0.0.1 at the stored service address.\n\n";
    for (const auto& entry : OptionTable()) {
        std::string left = "  " + std::string(entry.Name);
        if (!entry.ValueName.empty()) {
            left += " " + std::string(entry.ValueName);
        }
        // The help texts start in column 28, or two spaces after a longer left part: "  --port N"
        // has 10 characters and gets 18 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        usage += left + std::string(entry.Help) + "\n";
    }
    // ParseDemoOptions handles --help before it looks at the table, so it has no entry there.
    usage += "  --help                    show this text\n";
    return usage;
}
