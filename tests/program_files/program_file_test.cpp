// The shipped Windows program file read back: processor, windowed subsystem, no DLL beyond Windows, every asset.
#include "tests/program_files/pe_file.h"
#include "tests/program_files/program_resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

namespace varnolite::programfiles {
namespace {

// DLLs that every Windows the program runs on has in its system folder. The C and C++ runtime of the compiler
// (libstdc++-6, libgcc_s_*, libwinpthread-1) is not among them: it must be linked into the program file.
constexpr std::array<std::string_view, 23> kWindowsDlls = {
    "advapi32.dll", "bcrypt.dll",        "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
    "gdiplus.dll",  "imm32.dll",         "kernel32.dll", "msimg32.dll",  "msvcrt.dll",  "ole32.dll",
    "oleacc.dll",   "oleaut32.dll",      "shell32.dll",  "shlwapi.dll",  "user32.dll",  "uxtheme.dll",
    "version.dll",  "windowscodecs.dll", "winhttp.dll",  "wininet.dll",  "winmm.dll",
};

// A DLL's name as the file spells it, in lower case: Windows compares them without case.
std::string LowerCase(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return name;
}

bool IsWindowsDll(const std::string& name) {
    return std::find(kWindowsDlls.begin(), kWindowsDlls.end(), LowerCase(name)) != kWindowsDlls.end();
}

bool IsDllLoadedAtFirstUse(const std::string& name) {
    const std::string lower = LowerCase(name);
    return lower == "wininet.dll" || lower == "winmm.dll" || lower == "oleacc.dll";
}

// The oldest Windows the program starts on, as the README names it: Windows 7 SP1.
constexpr std::pair<int, int> kOldestWindows{6, 1};

// The functions the program may import, by "dll!function", with the oldest Windows version that has each.
std::map<std::string, std::pair<int, int>> KnownWindowsFunctions() {
    std::map<std::string, std::pair<int, int>> known;
    std::ifstream list(VARNOLITE_WINDOWS_FUNCTIONS);
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string dll;
        std::string function;
        int major = 0;
        int minor = 0;
        char dot = 0;
        if (line.empty() || line[0] == '#' || !(fields >> dll >> function >> major >> dot >> minor) || dot != '.') {
            continue;
        }
        known[dll + "!" + function] = {major, minor};
    }
    return known;
}

struct TBuiltProgram {
    const char* Label;
    const char* Path;
    const char* BuiltBy;
    std::uint16_t Machine;
};

class BuiltProgramFileTest : public testing::TestWithParam<TBuiltProgram> {
protected:
    void SetUp() override {
        const std::filesystem::path path = GetParam().Path;
        if (!std::filesystem::exists(path)) {
            GTEST_SKIP() << path << " has not been built (" << GetParam().BuiltBy << ")";
        }
        std::string whyNot;
        file_ = TPeFile::Read(FileBytes(path), &whyNot);
        ASSERT_TRUE(file_.has_value()) << path << " is not a readable program file: " << whyNot;
    }

    std::optional<TPeFile> file_;
};

TEST_P(BuiltProgramFileTest, is_a_windowed_program_for_its_processor) {
    EXPECT_EQ(file_->Machine(), GetParam().Machine);
    EXPECT_EQ(file_->Is64Bit(), GetParam().Machine == kMachineAmd64);
    EXPECT_EQ(file_->Subsystem(), kSubsystemWindowsGui);
}

TEST_P(BuiltProgramFileTest, imports_only_from_dlls_of_windows_itself) {
    EXPECT_FALSE(file_->ImportedDlls().empty());
    for (const std::string& dll : file_->ImportedDlls()) {
        EXPECT_TRUE(IsWindowsDll(dll)) << dll << " is not part of Windows: the program file would need it beside it";
    }
}

// These are loaded from the system folder at their first use (the HTTP client after the password is typed, the sound
// at the first alert, the accessible objects when a screen reader asks), never imported: an import would load them
// before the password dialog opens, and from the program's own folder first.
TEST_P(BuiltProgramFileTest, imports_none_of_the_dlls_it_loads_at_their_first_use) {
    for (const std::string& dll : file_->ImportedDlls()) {
        EXPECT_FALSE(IsDllLoadedAtFirstUse(dll)) << dll << " is imported";
    }
}

// The task dialog is looked up when the error box is shown: a system without it still starts the program.
TEST_P(BuiltProgramFileTest, starts_without_the_task_dialog) {
    EXPECT_FALSE(file_->ImportedFunctions().empty());
    for (const std::string& function : file_->ImportedFunctions()) {
        EXPECT_EQ(function.find("!TaskDialog"), std::string::npos) << function << " is imported";
    }
}

// Each import is a function the oldest Windows named in the README has: a newer one would keep the program from
// starting there at all, with only the loader's message to say why.
TEST_P(BuiltProgramFileTest, imports_only_functions_the_oldest_windows_it_names_has) {
    const std::map<std::string, std::pair<int, int>> known = KnownWindowsFunctions();
    ASSERT_FALSE(known.empty()) << "cannot read " << VARNOLITE_WINDOWS_FUNCTIONS;
    for (const std::string& import : file_->ImportedFunctions()) {
        const std::size_t bang = import.find('!');
        const auto found = known.find(LowerCase(import.substr(0, bang)) + import.substr(bang));
        if (found == known.end()) {
            ADD_FAILURE() << import << " is imported but not listed in " << VARNOLITE_WINDOWS_FUNCTIONS;
        } else {
            EXPECT_LE(found->second, kOldestWindows)
                << import << " needs Windows " << found->second.first << "." << found->second.second;
        }
    }
}

TEST_P(BuiltProgramFileTest, carries_every_committed_asset_byte_for_byte_and_the_version_record) {
    for (const std::string& problem : ProgramResourceDifferences(file_->Resources(), VARNOLITE_ASSETS_DIR)) {
        ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, BuiltProgramFileTest,
    testing::Values(TBuiltProgram{"shipped_i686", VARNOLITE_WINDOWS_PROGRAM, "cmake --preset windows", kMachineI386}),
    [](const testing::TestParamInfo<TBuiltProgram>& param) { return std::string(param.param.Label); });

} // namespace
} // namespace varnolite::programfiles
