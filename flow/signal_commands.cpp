// The signal window's menu.
#include "flow/signal_commands.h"

#include <array>

namespace {

// The menu is a constant table in display order; callers get a view of it, valid for the whole
// run.
constexpr std::array kCommands{
    TCommandLayout{TSignalCommand::OpenSignalHistory, u"Open signal history", false},
    TCommandLayout{TSignalCommand::MuteAlert, u"Mute alert", true},
};

} // namespace

std::span<const TCommandLayout> SignalWindowCommands() {
    return kCommands;
}
