// The Windows Installer package of the Windows build read back through its tables: what it names, where it
// installs, the program file, its licence and the icon it carries, its shortcut, its upgrades, the running program it
// ends and what uninstalling removes.
#include "tests/windows_package/msi_package.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace varnolite::packagetest {
namespace {

// Bits of the Upgrade table's Attributes column and of the summary information's word count.
constexpr int kUpgradeOnlyDetect = 0x2;
constexpr int kUpgradeVersionMaxInclusive = 0x200;
constexpr int kWordCountNoElevation = 0x8;
// The Registry table's root HKMU: HKEY_CURRENT_USER per user, HKEY_LOCAL_MACHINE per machine.
constexpr const char* kRegistryUserOrMachine = "-1";
// Custom action types: a property set to a formatted text (51), a program named by a property run (50), and the
// flag that ignores its exit code.
constexpr int kActionSetProperty = 51;
constexpr int kActionRunProgramOfProperty = 50;
constexpr int kActionTypeMask = 0x3F;
constexpr int kActionIgnoreExitCode = 0x40;

const std::filesystem::path kPackage = VARNOLITE_WINDOWS_PACKAGE;

class WindowsPackageTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(kPackage)) {
            Package.emplace(kPackage, Scratch());
        }
    }
    static void TearDownTestSuite() {
        Package.reset();
        std::filesystem::remove_all(Scratch());
    }

    // CTest runs each case in a process of its own, several at once: each dumps the package into its own folder.
    static std::filesystem::path Scratch() {
        return std::filesystem::path(VARNOLITE_PACKAGE_SCRATCH) / std::to_string(getpid());
    }

    void SetUp() override {
        if (!Package) {
            GTEST_SKIP() << kPackage << " has not been built (cmake --build --preset windows)";
        }
    }

    // The one row a table must have for `value` in `column`.
    static TMsiRow OnlyRow(const std::string& table, const std::string& column, const std::string& value) {
        std::vector<TMsiRow> rows = Package->Rows(table, column, value);
        EXPECT_EQ(rows.size(), 1u) << table << " rows with " << column << " = " << value;
        return rows.empty() ? TMsiRow{} : rows.front();
    }

    static int Number(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }

    static inline std::optional<TMsiPackage> Package;
};

TEST_F(WindowsPackageTest, names_the_product_its_version_publisher_and_upgrade_code) {
    EXPECT_EQ(Package->Property("ProductName"), VARNOLITE_PRODUCT_NAME);
    EXPECT_EQ(Package->Property("ProductVersion"), VARNOLITE_PRODUCT_VERSION);
    EXPECT_EQ(Package->Property("Manufacturer"), VARNOLITE_PUBLISHER);
    EXPECT_EQ(Package->Property("UpgradeCode"), "{" VARNOLITE_UPGRADE_CODE "}");
    // The installed programs list shows the program icon, carried by the package.
    const std::string icon = Package->Property("ARPPRODUCTICON");
    ASSERT_FALSE(icon.empty());
    OnlyRow("Icon", "Name", icon);
    EXPECT_EQ(Package->Stream("Icon." + icon), FileText(VARNOLITE_ASSETS_DIR "/varnolite.ico"));
}

TEST_F(WindowsPackageTest, installs_for_the_user_alone_into_the_users_programs_folder_without_elevation) {
    EXPECT_EQ(Package->Property("ALLUSERS"), "") << "ALLUSERS set makes the install per machine";
    EXPECT_NE(Number(Package->Summary(15)) & kWordCountNoElevation, 0) << "word count " << Package->Summary(15);
    EXPECT_EQ(Package->Summary(7), "Intel;1033") << "the 32-bit program's package is for Intel processors";

    const TMsiRow program = OnlyRow("File", "FileName", VARNOLITE_EXECUTABLE_NAME ".exe");
    const TMsiRow component = OnlyRow("Component", "Component", program.at("Component_"));
    // The folders from the program's up to the user's local application data: Varnolite, Programs.
    std::vector<std::string> names;
    std::string directory = component.at("Directory_");
    while (directory != "LocalAppDataFolder" && !directory.empty() && names.size() < 8) {
        const TMsiRow row = OnlyRow("Directory", "Directory", directory);
        names.push_back(row.at("DefaultDir"));
        directory = row.at("Directory_Parent");
    }
    EXPECT_EQ(directory, "LocalAppDataFolder");
    EXPECT_EQ(names, (std::vector<std::string>{VARNOLITE_PRODUCT_NAME, "Programs"}));
}

TEST_F(WindowsPackageTest, carries_the_program_file_beside_it_byte_for_byte) {
    const std::string program = FileText(kPackage.parent_path() / VARNOLITE_EXECUTABLE_NAME ".exe");
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(Package->InstalledFile(VARNOLITE_EXECUTABLE_NAME ".exe") == program)
        << "the cabinet's program file differs from the one beside the package";
    const TMsiRow file = OnlyRow("File", "FileName", VARNOLITE_EXECUTABLE_NAME ".exe");
    EXPECT_EQ(file.at("FileSize"), std::to_string(program.size()));
    EXPECT_EQ(Package->Table("File").size(), 2u) << "the program is one file, beside its licence";
}

TEST_F(WindowsPackageTest, installs_the_licence_beside_the_program) {
    const TMsiRow program = OnlyRow("File", "FileName", VARNOLITE_EXECUTABLE_NAME ".exe");
    const TMsiRow licence = OnlyRow("File", "FileName", "LICENSE.txt");
    ASSERT_FALSE(licence.empty());
    EXPECT_EQ(OnlyRow("Component", "Component", licence.at("Component_")).at("Directory_"),
              OnlyRow("Component", "Component", program.at("Component_")).at("Directory_"));
    EXPECT_EQ(Package->InstalledFile("LICENSE.txt"), FileText(VARNOLITE_LICENSE_FILE));
}

TEST_F(WindowsPackageTest, puts_a_start_menu_shortcut_with_the_program_icon_to_the_installed_program) {
    const std::vector<TMsiRow> shortcuts = Package->Table("Shortcut");
    ASSERT_EQ(shortcuts.size(), 1u);
    const TMsiRow& shortcut = shortcuts.front();
    const TMsiRow program = OnlyRow("File", "FileName", VARNOLITE_EXECUTABLE_NAME ".exe");
    const TMsiRow component = OnlyRow("Component", "Component", program.at("Component_"));
    EXPECT_EQ(shortcut.at("Directory_"), "ProgramMenuFolder");
    EXPECT_EQ(shortcut.at("Name"), VARNOLITE_PRODUCT_NAME);
    // A target naming the file makes a plain shortcut to it; a feature's name would make an advertised one.
    EXPECT_EQ(shortcut.at("Target"), "[#" + program.at("File") + "]");
    EXPECT_EQ(shortcut.at("WkDir"), component.at("Directory_"));
    EXPECT_EQ(shortcut.at("Icon_"), Package->Property("ARPPRODUCTICON"));
}

TEST_F(WindowsPackageTest, replaces_an_installed_older_version_and_refuses_to_replace_a_newer_one) {
    const std::vector<TMsiRow> upgrades = Package->Rows("Upgrade", "UpgradeCode", "{" VARNOLITE_UPGRADE_CODE "}");
    const auto older = std::find_if(upgrades.begin(), upgrades.end(), [](const TMsiRow& row) {
        return row.at("VersionMin").empty() && row.at("VersionMax") == VARNOLITE_PRODUCT_VERSION;
    });
    const auto newer = std::find_if(upgrades.begin(), upgrades.end(), [](const TMsiRow& row) {
        return row.at("VersionMin") == VARNOLITE_PRODUCT_VERSION && row.at("VersionMax").empty();
    });
    ASSERT_NE(older, upgrades.end()) << "no Upgrade row finds older versions";
    ASSERT_NE(newer, upgrades.end()) << "no Upgrade row finds newer versions";
    EXPECT_EQ(Number(older->at("Attributes")) & kUpgradeOnlyDetect, 0) << "older versions must be removed";
    // Another build of this version (another product code) replaces the installed one too.
    EXPECT_NE(Number(older->at("Attributes")) & kUpgradeVersionMaxInclusive, 0)
        << "another build of the same version would be refused";
    EXPECT_NE(Number(newer->at("Attributes")) & kUpgradeOnlyDetect, 0) << "a newer version must not be removed";
    OnlyRow("LaunchCondition", "Condition", "NOT " + newer->at("ActionProperty"));

    // The older version goes after the installation is validated and before this one's files are put in place.
    const auto sequence = [](const std::string& action) {
        return Number(OnlyRow("InstallExecuteSequence", "Action", action).at("Sequence"));
    };
    EXPECT_GT(sequence("RemoveExistingProducts"), sequence("InstallValidate"));
    EXPECT_LT(sequence("RemoveExistingProducts"), sequence("InstallInitialize"));
}

TEST_F(WindowsPackageTest, ends_a_running_program_before_an_installed_version_is_replaced_or_removed) {
    const auto sequence = [](const std::string& action) {
        return Number(OnlyRow("InstallExecuteSequence", "Action", action).at("Sequence"));
    };
    const TMsiRow close = OnlyRow("CustomAction", "Action", "CloseRunningProgram");
    EXPECT_EQ(Number(close.at("Type")) & kActionTypeMask, kActionRunProgramOfProperty);
    EXPECT_NE(Number(close.at("Type")) & kActionIgnoreExitCode, 0) << "no program running must not fail the install";
    EXPECT_EQ(close.at("Target"), "/F /IM " VARNOLITE_EXECUTABLE_NAME ".exe");
    const TMsiRow find = OnlyRow("CustomAction", "Action", "FindTaskkill");
    EXPECT_EQ(Number(find.at("Type")) & kActionTypeMask, kActionSetProperty);
    EXPECT_EQ(find.at("Source"), close.at("Source"));
    EXPECT_EQ(find.at("Target"), "[SystemFolder]taskkill.exe");
    // Only when a version is installed (a first install leaves a portable copy running), after that is known and
    // before the files in use are checked.
    EXPECT_EQ(OnlyRow("InstallExecuteSequence", "Action", "CloseRunningProgram").at("Condition"),
              "Installed OR WIX_UPGRADE_DETECTED");
    EXPECT_GT(sequence("FindTaskkill"), sequence("FindRelatedProducts"));
    EXPECT_GT(sequence("CloseRunningProgram"), sequence("FindTaskkill"));
    EXPECT_LT(sequence("CloseRunningProgram"), sequence("InstallValidate"));
}

TEST_F(WindowsPackageTest, installs_into_program_files_for_all_users) {
    const TMsiRow folder = OnlyRow("CustomAction", "Action", "InstallForAllUsers");
    EXPECT_EQ(Number(folder.at("Type")) & kActionTypeMask, kActionSetProperty);
    EXPECT_EQ(folder.at("Target"), "[ProgramFilesFolder]" VARNOLITE_PRODUCT_NAME "\\");
    const TMsiRow program = OnlyRow("File", "FileName", VARNOLITE_EXECUTABLE_NAME ".exe");
    EXPECT_EQ(folder.at("Source"), OnlyRow("Component", "Component", program.at("Component_")).at("Directory_"));
    const TMsiRow step = OnlyRow("InstallExecuteSequence", "Action", "InstallForAllUsers");
    EXPECT_EQ(step.at("Condition"), "ALLUSERS=1");
    // Set before the folders are resolved.
    EXPECT_LT(Number(step.at("Sequence")),
              Number(OnlyRow("InstallExecuteSequence", "Action", "CostFinalize").at("Sequence")));
}

TEST_F(WindowsPackageTest, every_component_and_folder_it_makes_is_removed_on_uninstall) {
    // A component keeps its key path in the registry of its scope: files in a profile cannot be key paths.
    for (const TMsiRow& component : Package->Table("Component")) {
        const TMsiRow key = OnlyRow("Registry", "Registry", component.at("KeyPath"));
        EXPECT_EQ(key.at("Root"), kRegistryUserOrMachine) << component.at("Component");
        EXPECT_EQ(key.at("Component_"), component.at("Component"));
    }
    // Each folder the package names (all but the system's own, whose name is ".") goes once it is empty.
    for (const TMsiRow& directory : Package->Table("Directory")) {
        if (directory.at("DefaultDir") == "." || directory.at("Directory_Parent").empty()) {
            continue;
        }
        const std::vector<TMsiRow> removals = Package->Rows("RemoveFile", "DirProperty", directory.at("Directory"));
        const bool removedOnUninstall = std::any_of(removals.begin(), removals.end(), [](const TMsiRow& row) {
            return row.at("FileName").empty() && (Number(row.at("InstallMode")) & 2) != 0;
        });
        EXPECT_TRUE(removedOnUninstall) << "the folder " << directory.at("Directory") << " stays after uninstalling";
    }
}

TEST_F(WindowsPackageTest, has_a_package_code_of_its_own) {
    const std::string code = Package->Summary(9);
    EXPECT_EQ(code.size(), 38u) << code;
    EXPECT_NE(code, "{00000000-0000-0000-0000-000000000000}") << "the package code was never derived";
    EXPECT_NE(code, Package->Property("ProductCode"));
}

} // namespace
} // namespace varnolite::packagetest
