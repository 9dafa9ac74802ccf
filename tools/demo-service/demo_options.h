// Command-line options of the demo service: what it accepts and which test or demo scenario it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything the demo service can be told on its command line. Texts that go on the wire (the password, the error
// text, the scripted replies) are held as 8-bit text in the system code page, as the client sends and reads them.
struct TDemoOptions {
    std::optional<int> Port;                  // none: the port of the stored service address; 0: any free port
    std::string Password = "demo";            // the one password accepted
    std::optional<std::uint64_t> RejectAfter; // accepted queries answered before every later one gets "error:6"
    std::optional<std::string> ErrorText;     // answered to every query instead of anything else
    std::vector<std::string> Replies;         // answered in turn to accepted queries, the last one repeated
    std::optional<std::string> FixedSignal;   // signal code sent in every signal reply
    bool ChangeEveryQuery = false;            // the signal sequence moves on with every accepted query
    int SlotSeconds = 15;                     // length of one time slot of the signal sequence
    int DelayMs = 0;                          // wait before answering
    int StallMs = 0;                          // stall in the middle of the body
};

// The outcome of reading a command line: options to run with, a request for the usage text, or an error.
struct TDemoOptionsParse {
    std::optional<TDemoOptions> Options;
    bool HelpRequested = false;
    std::string Error;
};

// Reads the arguments that follow the program name.
TDemoOptionsParse ParseDemoOptions(const std::vector<std::string>& args);

// The usage text listing every option.
std::string DemoOptionsUsage();
