// The folders the program keeps its own files in for the user, as the system names them.
#pragma once

#include "service/file_access.h"

// What the program keeps: data the user reads back (the signal history), or state the user need not see (the log).
enum class TUserFolder { Data, State };

// The program's folder of that kind: %LOCALAPPDATA%\Varnolite on Windows, for both; elsewhere "varnolite" in the
// base directory the XDG rules give ($XDG_DATA_HOME or ~/.local/share; $XDG_STATE_HOME or ~/.local/state; a variable
// that is not an absolute path is ignored). Empty where the system names no such folder.
TFilePath ProgramFolder(TUserFolder kind);

// `name` in the program's folder of that kind; empty where there is no such folder.
TFilePath ProgramFile(TUserFolder kind, std::string_view name);
