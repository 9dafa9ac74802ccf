// A delay-loaded DLL that is missing, or lacks a function, fails the call with a C++ exception and a log line.
#include "tests/win32/captured_log.h"
#include "win32/delay_load_failure.h"
#include "win32/windows_api.h"

#include <gtest/gtest.h>
#include <stdexcept>

// Delay-loaded through libraries made like the program's (win32/DelayedImports.cmake): a DLL that no system has,
// and a function that a DLL every system has does not export.
extern "C" __declspec(dllimport) int WINAPI VarnoliteAbsentFunction(int value);
extern "C" __declspec(dllimport) BOOL WINAPI
    GetFileVersionInfoAbsentW(LPCWSTR name, DWORD handle, DWORD size, LPVOID data);

namespace {

class DelayLoadFailureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallDelayLoadFailureHook(); }
};

TEST_F(DelayLoadFailureTest, a_dll_that_cannot_be_loaded_throws_at_every_call_and_logs_why_once) {
    const TCapturedLog log;
    EXPECT_THROW(VarnoliteAbsentFunction(1), std::runtime_error);
    const std::string firstCall = log.Text();
    EXPECT_NE(firstCall.find("varnolite.shell: varnolite_absent.dll could not be loaded (error 126)"),
              std::string::npos)
        << firstCall;
    EXPECT_NE(firstCall.find("VarnoliteAbsentFunction is missing from varnolite_absent.dll"), std::string::npos)
        << firstCall;

    // The stand-in now answers the call at once: the same exception, nothing more in the log.
    EXPECT_THROW(VarnoliteAbsentFunction(2), std::runtime_error);
    EXPECT_EQ(log.Text(), firstCall);
}

TEST_F(DelayLoadFailureTest, a_function_missing_from_a_loaded_dll_throws_and_is_named_in_the_log) {
    const TCapturedLog log;
    // The exception is an ordinary one: the handlers that stop every failure of a query (catch (...)) stop it.
    bool caught = false;
    try {
        GetFileVersionInfoAbsentW(L"x", 0, 0, nullptr);
    } catch (...) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_NE(log.Text().find("varnolite.shell: GetFileVersionInfoAbsentW is missing from version.dll (error 127)"),
              std::string::npos)
        << log.Text();
}

} // namespace
