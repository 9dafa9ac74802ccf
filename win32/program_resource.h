// The resources carried in the program file, read where they lie.
#pragma once

#include "win32/windows_api.h"

#include <span>

// The bytes of the resource `name` of the type `type` in the program file; empty when it has none. Resources stay
// mapped for the life of the process.
std::span<const BYTE> ProgramResource(const wchar_t* name, const wchar_t* type);
