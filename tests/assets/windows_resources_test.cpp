// Compiles the Windows resource script with the MinGW resource compiler and checks what the program file would get.
#include "asset_bytes.h"
#include "compiled_resources.h"
#include "tests/windows/program_resources.h"
#include "varnolite_version.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

constexpr int rtIcon = 3;
constexpr int rtGroupIcon = 14;
constexpr int rtVersion = 16;
constexpr int rtManifest = 24;

windowstest::TResourceKey KeyOf(int id, const QString& text) {
    return id >= 0 ? windowstest::TResourceKey{static_cast<std::uint16_t>(id), {}}
                   : windowstest::TResourceKey{0, text.toStdU16String()};
}

class WindowsResourcesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        compiled = new std::vector<CompiledResource>();
        QTemporaryDir output;
        const QString windres = QStringLiteral(VARNOLITE_WINDRES);
        if (windres.isEmpty() || !output.isValid()) {
            return;
        }
        QProcess compiler;
        compiler.start(windres,
                       {QStringLiteral("--preprocessor=" VARNOLITE_C_COMPILER), QStringLiteral("--preprocessor-arg=-E"),
                        QStringLiteral("--preprocessor-arg=-xc"), QStringLiteral("--preprocessor-arg=-DRC_INVOKED"),
                        QStringLiteral("-I" VARNOLITE_WINDOWS_RC_INCLUDE_DIR), QStringLiteral("-i"),
                        QStringLiteral(VARNOLITE_ASSETS_DIR "/windows/varnolite.rc"), QStringLiteral("-O"),
                        QStringLiteral("res"), QStringLiteral("-o"), output.filePath("varnolite.res")});
        if (!compiler.waitForFinished(60000) || compiler.exitCode() != 0) {
            compilerErrors = new QByteArray(compiler.readAllStandardError());
            return;
        }
        *compiled = readCompiledResources(fileBytes(output.filePath("varnolite.res")));
    }
    static void TearDownTestSuite() {
        delete compiled;
        delete compilerErrors;
        compiled = nullptr;
        compilerErrors = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(QStringLiteral(VARNOLITE_WINDRES).isEmpty())
            << "i686-w64-mingw32-windres was not found (Debian package binutils-mingw-w64-i686)";
        ASSERT_EQ(compilerErrors, nullptr) << compilerErrors->toStdString();
        ASSERT_FALSE(compiled->empty());
    }

    static std::vector<const CompiledResource*> ofType(int type) {
        std::vector<const CompiledResource*> found;
        for (const CompiledResource& resource : *compiled) {
            if (resource.typeId == type) {
                found.push_back(&resource);
            }
        }
        return found;
    }

    static inline std::vector<CompiledResource>* compiled = nullptr;
    static inline QByteArray* compilerErrors = nullptr;
};

// The same check reads the resources back out of the built program files.
TEST_F(WindowsResourcesTest, carry_every_committed_asset_byte_for_byte_under_the_names_the_code_looks_up) {
    std::vector<windowstest::TResource> resources;
    for (const CompiledResource& resource : *compiled) {
        resources.push_back({KeyOf(resource.typeId, resource.typeName), KeyOf(resource.nameId, resource.name),
                             static_cast<std::uint16_t>(resource.language),
                             std::vector<std::uint8_t>(resource.data.begin(), resource.data.end())});
    }
    for (const std::string& problem : windowstest::ProgramResourceDifferences(resources, VARNOLITE_ASSETS_DIR)) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(WindowsResourcesTest, icon_group_MAINICON_lists_the_five_sizes_in_24_bit_colour) {
    const auto groups = ofType(rtGroupIcon);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0]->name, QStringLiteral("MAINICON"));
    const QByteArray& group = groups[0]->data;
    ASSERT_EQ(u16At(group, 2), 1);
    ASSERT_EQ(u16At(group, 4), 5);
    const auto icons = ofType(rtIcon);
    const int sizes[] = {16, 24, 32, 48, 64};
    for (int i = 0; i < 5; ++i) {
        const qsizetype entry = 6 + 14 * i;
        EXPECT_EQ(static_cast<std::uint8_t>(group[entry]), sizes[i]);
        EXPECT_EQ(static_cast<std::uint8_t>(group[entry + 1]), sizes[i]);
        EXPECT_EQ(u16At(group, entry + 6), 24);
        const int id = u16At(group, entry + 12);
        const auto icon = std::find_if(icons.begin(), icons.end(), [id](auto* r) { return r->nameId == id; });
        ASSERT_NE(icon, icons.end()) << "group entry " << i << " names a missing image";
        EXPECT_EQ(static_cast<std::uint32_t>((*icon)->data.size()), u32At(group, entry + 8));
        EXPECT_EQ(u32At((*icon)->data, 4), static_cast<std::uint32_t>(sizes[i]));
        EXPECT_EQ(u16At((*icon)->data, 14), 24);
    }
}

TEST_F(WindowsResourcesTest, manifest_asks_for_common_controls_6_and_as_invoker_and_nothing_about_dpi_or_os) {
    const auto manifests = ofType(rtManifest);
    ASSERT_EQ(manifests.size(), 1U);
    EXPECT_EQ(manifests[0]->nameId, 1);
    QXmlStreamReader xml(manifests[0]->data);
    bool commonControls = false;
    bool asInvoker = false;
    QSet<QString> elements;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        elements.insert(xml.name().toString());
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("assemblyIdentity") &&
            attributes.value("name") == QLatin1String("Microsoft.Windows.Common-Controls")) {
            commonControls = attributes.value("version") == QLatin1String("6.0.0.0");
        }
        if (xml.name() == QLatin1String("requestedExecutionLevel")) {
            asInvoker = attributes.value("level") == QLatin1String("asInvoker") &&
                        attributes.value("uiAccess") == QLatin1String("false");
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(commonControls);
    EXPECT_TRUE(asInvoker);
    for (const char* absent : {"dpiAware", "dpiAwareness", "supportedOS", "compatibility"}) {
        EXPECT_FALSE(elements.contains(QLatin1String(absent))) << absent;
    }
}

TEST_F(WindowsResourcesTest, version_record_holds_the_project_version_with_only_the_two_version_strings) {
    const auto versions = ofType(rtVersion);
    ASSERT_EQ(versions.size(), 1U);
    const VersionBlock root = readVersionBlock(versions[0]->data);
    EXPECT_EQ(root.key, QStringLiteral("VS_VERSION_INFO"));
    ASSERT_EQ(root.value.size(), 52);
    EXPECT_EQ(u32At(root.value, 0), 0xFEEF04BDU);
    constexpr std::uint32_t high = (VARNOLITE_VERSION_MAJOR << 16U) | VARNOLITE_VERSION_MINOR;
    constexpr std::uint32_t low = (VARNOLITE_VERSION_PATCH << 16U) | VARNOLITE_VERSION_BUILD;
    EXPECT_EQ(u32At(root.value, 8), high); // file version
    EXPECT_EQ(u32At(root.value, 12), low);
    EXPECT_EQ(u32At(root.value, 16), high); // product version
    EXPECT_EQ(u32At(root.value, 20), low);

    ASSERT_EQ(root.children.size(), 2U);
    const VersionBlock& strings = root.children[0];
    EXPECT_EQ(strings.key, QStringLiteral("StringFileInfo"));
    ASSERT_EQ(strings.children.size(), 1U);
    EXPECT_EQ(strings.children[0].key.toUpper(), QStringLiteral("040904E4"));
    const std::vector<VersionBlock>& values = strings.children[0].children;
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0].key, QStringLiteral("FileVersion"));
    EXPECT_EQ(values[0].text, QStringLiteral(VARNOLITE_VERSION_TEXT));
    EXPECT_EQ(values[1].key, QStringLiteral("ProductVersion"));
    EXPECT_EQ(values[1].text, QStringLiteral(VARNOLITE_VERSION_TEXT));

    const VersionBlock& variables = root.children[1];
    EXPECT_EQ(variables.key, QStringLiteral("VarFileInfo"));
    ASSERT_EQ(variables.children.size(), 1U);
    EXPECT_EQ(variables.children[0].key, QStringLiteral("Translation"));
    EXPECT_EQ(variables.children[0].value, QByteArray("\x09\x04\xE4\x04", 4)); // 0x409, code page 1252
}

} // namespace
} // namespace varnolite::assettest
