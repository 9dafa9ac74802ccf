// The system DLLs the program loads at their first use: each comes whole from the system folder, and a file of the
// same name beside the program is never loaded in its place.
#include "service/system_library.h"
#include "service/windows/win_inet_library.h"
#include "win32/accessibility_library.h"
#include "win32/sound_library.h"
#include "win32/windows_api.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length)).parent_path();
}

std::filesystem::path SystemFolder() {
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length));
}

// Every function the program calls through a table is found, with the calling convention of the system's header: a
// call of each one that needs no window is made, so a table the system loader cannot fill, or an entry of the wrong
// convention (whose stack would be off on 32-bit Windows), fails here rather than at the user's first login.
TEST(SystemLibrary, every_library_the_program_loads_late_has_all_its_functions) {
    const TWinInetFunctions* inet = TWinInetLibrary::Get();
    ASSERT_NE(inet, nullptr) << TWinInetLibrary::LoadError();
    const TSoundFunctions* sound = TSoundLibrary::Get();
    ASSERT_NE(sound, nullptr) << TSoundLibrary::LoadError();
    const TAccessibilityFunctions* accessibility = TAccessibilityLibrary::Get();
    ASSERT_NE(accessibility, nullptr) << TAccessibilityLibrary::LoadError();

    HINTERNET session = inet->InternetOpenW(L"TC", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    DWORD timeout = 1234;
    EXPECT_TRUE(inet->InternetSetOptionW(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout));
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = 1;
    EXPECT_TRUE(inet->InternetCrackUrlW(L"http://127.0.0.1:9/x", 0, 0, &parts));
    EXPECT_EQ(parts.nPort, 9);
    EXPECT_TRUE(inet->InternetCloseHandle(session));
    // Stopping a sound when none plays asks nothing of the sound device.
    EXPECT_TRUE(sound->SndPlaySoundW(nullptr, 0));
    IUnknown* none = nullptr;
    EXPECT_EQ(accessibility->LresultFromObject(__uuidof(IAccessible), 0, none), E_INVALIDARG);
}

TEST(SystemLibrary, a_dll_beside_the_program_is_not_loaded_in_place_of_one_of_the_system_folder) {
    const std::filesystem::path planted = ProgramFolder() / "varnolite_planted.dll";
    std::filesystem::copy_file(SystemFolder() / "version.dll", planted,
                               std::filesystem::copy_options::overwrite_existing);
    // The plain search finds the planted file.
    HMODULE plain = LoadLibraryW(L"varnolite_planted.dll");
    ASSERT_NE(plain, nullptr);
    FreeLibrary(plain);

    TSystemLibrary library("varnolite_planted.dll");
    EXPECT_FALSE(library.Opened());
    EXPECT_NE(library.Error().find("varnolite_planted.dll could not be loaded from the system folder"),
              std::string::npos)
        << library.Error();
    std::error_code ignored;
    std::filesystem::remove(planted, ignored);
}

TEST(SystemLibrary, a_missing_function_is_named_and_found_as_missing) {
    TSystemLibrary library("version.dll");
    ASSERT_TRUE(library.Opened()) << library.Error();
    decltype(&::GetFileVersionInfoSizeW) present = nullptr;
    decltype(&::GetFileVersionInfoSizeW) absent = nullptr;
    EXPECT_TRUE(library.Resolve("GetFileVersionInfoSizeW", present));
    EXPECT_FALSE(library.Resolve("GetFileVersionInfoAbsentW", absent));
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(library.Error(), "version.dll lacks GetFileVersionInfoAbsentW");
    library.Close();
    EXPECT_FALSE(library.Opened());
}

} // namespace
