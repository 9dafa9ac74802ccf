// The failure hook of MinGW's delay-load helper: a DLL or a function that is missing becomes a C++ exception.
#include "win32/delay_load_failure.h"

#include "win32/program_log.h"
#include "win32/windows_api.h"

#include <delayimp.h>
#include <stdexcept>
#include <string>

namespace {

// Stands in for every function that could not be found. The helper jumps to it in place of the function, with the
// caller's return address and arguments on the stack, so its frame lies directly on the caller's: the exception
// leaves it as it would leave the function itself, and the arguments are left to that unwinding (a 32-bit stdcall
// callee that throws never pops them either).
[[noreturn]] void FailedDelayedCall() {
    throw std::runtime_error("a function of a system DLL could not be loaded");
}

std::string FunctionName(const DelayLoadInfo& info) {
    if (info.dlp.fImportByName) {
        return info.dlp.szProcName;
    }
    return "ordinal " + std::to_string(info.dlp.dwOrdinal);
}

void LogFailure(unsigned notice, const DelayLoadInfo& info) noexcept {
    try {
        const std::string dll = info.szDll != nullptr ? info.szDll : "a DLL";
        const std::string what =
            notice == dliFailLoadLib ? dll + " could not be loaded" : FunctionName(info) + " is missing from " + dll;
        WriteLog("varnolite.shell", std::string_view(what + " (error " + std::to_string(info.dwLastError) + ")"));
    } catch (...) {
        // Without memory for the line the call still fails as it must.
    }
}

// Called by the helper, which runs between the caller and the function: nothing may leave it by an exception.
FARPROC WINAPI OnDelayLoadFailure(unsigned notice, PDelayLoadInfo info) noexcept {
    if (notice != dliFailLoadLib && notice != dliFailGetProc) {
        return nullptr;
    }
    LogFailure(notice, *info);
    if (notice == dliFailLoadLib) {
        // The helper looks each function up in the module given in place of the DLL (and keeps it for later calls).
        // The program's own file exports none of them, so every function of the missing DLL ends at dliFailGetProc.
        return reinterpret_cast<FARPROC>(GetModuleHandleW(nullptr));
    }
    // The helper stores the stand-in in place of the function: later calls fail at once, without another line.
    return reinterpret_cast<FARPROC>(&FailedDelayedCall);
}

} // namespace

void InstallDelayLoadFailureHook() {
    __pfnDliFailureHook2 = &OnDelayLoadFailure;
}
