// Command-line options of the demo service: what it accepts and which test or demo scenario it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything the demo service can be told on its command line. Texts that go on the wire (the password, the error
// text, the scripted replies) are held as 8-bit text in the system code page, as the client sends and reads them.
struct DemoOptions {
    std::optional<int> port;                  // none: the port of the stored service address; 0: any free port
    std::string password = "demo";            // the one password accepted
    std::optional<std::uint64_t> rejectAfter; // accepted queries answered before every later one gets "error:6"
    std::optional<std::string> errorText;     // answered to every query instead of anything else
    std::vector<std::string> replies;         // answered in turn to accepted queries, the last one repeated
    std::optional<std::string> fixedSignal;   // signal code sent in every signal reply
    bool changeEveryQuery = false;            // the signal sequence moves on with every accepted query
    int slotSeconds = 15;                     // length of one time slot of the signal sequence
    int delayMs = 0;                          // wait before answering
    int stallMs = 0;                          // stall in the middle of the body
};

// The outcome of reading a command line: options to run with, a request for the usage text, or an error.
struct DemoOptionsParse {
    std::optional<DemoOptions> options;
    bool helpRequested = false;
    std::string error;
};

// Reads the arguments that follow the program name.
DemoOptionsParse ParseDemoOptions(const std::vector<std::string>& args);

// The usage text listing every option.
std::string DemoOptionsUsage();
