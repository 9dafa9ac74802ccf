// A Windows Installer package read back on Linux through msitools: its tables, summary information, streams and the
// files its cabinet holds, each dumped once into a scratch folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varnolite::packagetest {

// One row of a table: column name to the column's text (empty for a null value).
using TMsiRow = std::map<std::string, std::string>;

class TMsiPackage {
public:
    // Dumps `package` into `scratch` (made afresh) with msidump and msiextract; throws std::runtime_error with the
    // tools' output when they fail.
    TMsiPackage(const std::filesystem::path& package, const std::filesystem::path& scratch);

    // Every row of a table, in the package's order; empty when the package has no such table.
    std::vector<TMsiRow> Table(const std::string& name) const;
    // The rows of a table whose `column` holds `value`.
    std::vector<TMsiRow> Rows(const std::string& table, const std::string& column, const std::string& value) const;
    // The Property table's value of `name`; empty when the package does not set it.
    std::string Property(const std::string& name) const;
    // A field of the summary information by its property id (7: template, 9: package code, 15: word count).
    std::string Summary(int propertyId) const;
    // The bytes of a stream, such as "Icon.varnolite.ico".
    std::string Stream(const std::string& name) const;
    // The bytes of the installed file `name` as the cabinet holds it; empty when it holds no such file.
    std::string InstalledFile(const std::string& name) const;

private:
    std::filesystem::path dump_;
    std::filesystem::path files_;
};

// The whole content of a file; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

} // namespace varnolite::packagetest
