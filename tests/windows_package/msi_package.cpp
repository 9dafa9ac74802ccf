// Reads a Windows Installer package through msitools' dumps: msidump writes every table as an IDT text file (a line
// of column names, a line of column types, a line naming the table, then one line per row, tab-separated, with CR LF
// ends) and every stream as a file; msiextract unpacks the cabinet into the folders the package installs into.
#include "tests/windows_package/msi_package.h"

#include "tests/util/child_process.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varnolite::packagetest {
namespace {

constexpr auto kToolTime = std::chrono::seconds(60);

void RunTool(const std::vector<std::string>& argv) {
    TChildProcess tool(argv);
    const std::optional<int> exitCode = tool.WaitForExit(kToolTime);
    if (exitCode != 0) {
        throw std::runtime_error(argv.front() + " failed on the package: " + tool.Output());
    }
}

std::vector<std::string> SplitFields(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TMsiPackage::TMsiPackage(const std::filesystem::path& package, const std::filesystem::path& scratch)
    : dump_(scratch / "dump"), files_(scratch / "files") {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(dump_);
    std::filesystem::create_directories(files_);
    RunTool({"msidump", "--directory", dump_.string(), "--tables", "--streams", package.string()});
    RunTool({"msiextract", "--directory", files_.string(), package.string()});
}

std::vector<TMsiRow> TMsiPackage::Table(const std::string& name) const {
    std::ifstream file(dump_ / (name + ".idt"), std::ios::binary);
    std::string line;
    if (!std::getline(file, line)) {
        return {};
    }
    const std::vector<std::string> columns = SplitFields(line);
    // The column types and the table's own line.
    std::getline(file, line);
    std::getline(file, line);
    std::vector<TMsiRow> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = SplitFields(line);
        TMsiRow row;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            row[columns[column]] = column < fields.size() ? fields[column] : "";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TMsiRow> TMsiPackage::Rows(const std::string& table, const std::string& column,
                                       const std::string& value) const {
    std::vector<TMsiRow> matching;
    for (TMsiRow& row : Table(table)) {
        if (row[column] == value) {
            matching.push_back(std::move(row));
        }
    }
    return matching;
}

std::string TMsiPackage::Property(const std::string& name) const {
    const std::vector<TMsiRow> rows = Rows("Property", "Property", name);
    return rows.empty() ? "" : rows.front().at("Value");
}

std::string TMsiPackage::Summary(int propertyId) const {
    const std::vector<TMsiRow> rows = Rows("_SummaryInformation", "PropertyId", std::to_string(propertyId));
    return rows.empty() ? "" : rows.front().at("Value");
}

std::string TMsiPackage::Stream(const std::string& name) const {
    return FileText(dump_ / "_Streams" / name);
}

std::string TMsiPackage::InstalledFile(const std::string& name) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files_)) {
        if (entry.is_regular_file() && entry.path().filename() == name) {
            return FileText(entry.path());
        }
    }
    return "";
}

} // namespace varnolite::packagetest
