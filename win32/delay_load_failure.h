// A delay-loaded DLL that cannot be loaded, or that lacks a function, as a C++ exception at the call instead of a
// crash.
#pragma once

// Makes every call of a delay-loaded function whose DLL cannot be loaded, or which its DLL lacks, throw
// std::runtime_error, after one log line ("varnolite.shell") that names the DLL or the function and the system's
// error. Without it the delay-load helper raises a structured exception that no C++ handler catches. Call once, at
// program start, before the first delay-loaded function.
void InstallDelayLoadFailureHook();
