// Compiles the Windows resource script with the MinGW resource compiler and checks what the program file would get.
#include "tests/assets/asset_bytes.h"
#include "tests/assets/compiled_resources.h"
#include "tests/program_files/program_resources.h"
#include "varnolite_version.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Compiles the resource script once for the whole suite and lets each test look at the parsed
// result. SetUpTestSuite runs the compiler and hands its output to ReadCompiledResources; the
// result stays in Compiled, or the messages in CompilerErrors. SetUp then fails each test if there
// is nothing to check. The tests cover the asset bytes, the icon group, the manifest and the
// version record, the last three finding their resources through OfType by these predefined
// Windows type numbers.
constexpr int kRtIcon = 3;
constexpr int kRtGroupIcon = 14;
constexpr int kRtVersion = 16;
constexpr int kRtManifest = 24;

// ReadIdentifier sets the number to -1 for text, which selects the second form: -1 with MAINICON
// gives number 0 and that text, while 3 gives number 3 and no text.
programfiles::TResourceKey KeyOf(int id, const QString& text) {
    return id >= 0 ? programfiles::TResourceKey{static_cast<std::uint16_t>(id), {}}
                   : programfiles::TResourceKey{0, text.toStdU16String()};
}

// The results are static because GoogleTest makes a new fixture object for every test.
class WindowsResourcesTest : public testing::Test {
protected:
    // An early return leaves Compiled empty but not null, so SetUp can look into it and report the
    // reason.
    static void SetUpTestSuite() {
        Compiled = new std::vector<TCompiledResource>();
        // The folder is deleted when this function returns, so the compiled file has to be read
        // before that.
        QTemporaryDir output;
        const QString windres = QStringLiteral(VARNOLITE_WINDRES);
        if (windres.isEmpty() || !output.isValid()) {
            return;
        }
        QProcess compiler;
        // The script goes through the configured C compiler's preprocessor first. RC_INVOKED makes
        // the Windows headers leave out declarations that a resource compiler cannot parse.
        compiler.start(windres,
                       {QStringLiteral("--preprocessor=" VARNOLITE_C_COMPILER), QStringLiteral("--preprocessor-arg=-E"),
                        QStringLiteral("--preprocessor-arg=-xc"), QStringLiteral("--preprocessor-arg=-DRC_INVOKED"),
                        QStringLiteral("-I" VARNOLITE_WINDOWS_RC_INCLUDE_DIR), QStringLiteral("-i"),
                        QStringLiteral(VARNOLITE_ASSETS_DIR "/windows/varnolite.rc"), QStringLiteral("-O"),
                        QStringLiteral("res"), QStringLiteral("-o"), output.filePath("varnolite.res")});
        // waitForFinished is also false when the compiler did not start. CompilerErrors is then
        // set even if its text is empty, and SetUp goes by the pointer, not by the text.
        if (!compiler.waitForFinished(60000) || compiler.exitCode() != 0) {
            CompilerErrors = new QByteArray(compiler.readAllStandardError());
            return;
        }
        *Compiled = ReadCompiledResources(FileBytes(output.filePath("varnolite.res")));
    }
    // The pointers are reset so that a repeated run in the same process does not meet old errors.
    static void TearDownTestSuite() {
        delete Compiled;
        delete CompilerErrors;
        Compiled = nullptr;
        CompilerErrors = nullptr;
    }

    // The missing compiler is checked first, as it leaves no messages and would otherwise show
    // only as an empty list. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_FALSE(QStringLiteral(VARNOLITE_WINDRES).isEmpty())
            << "i686-w64-mingw32-windres was not found (Debian package binutils-mingw-w64-i686)";
        ASSERT_EQ(CompilerErrors, nullptr) << CompilerErrors->toStdString();
        ASSERT_FALSE(Compiled->empty());
    }

    // The pointers lead into Compiled, so they hold until TearDownTestSuite. Resources with a
    // textual type have TypeId -1 and are not found by number.
    static std::vector<const TCompiledResource*> OfType(int type) {
        std::vector<const TCompiledResource*> found;
        for (const TCompiledResource& resource : *Compiled) {
            if (resource.TypeId == type) {
                found.push_back(&resource);
            }
        }
        return found;
    }

    static inline std::vector<TCompiledResource>* Compiled = nullptr;
    static inline QByteArray* CompilerErrors = nullptr;
};

// The same check reads the resources back out of the built program files.
TEST_F(WindowsResourcesTest, carry_every_committed_asset_byte_for_byte_under_the_names_the_code_looks_up) {
    std::vector<programfiles::TResource> resources;
    for (const TCompiledResource& resource : *Compiled) {
        resources.push_back({KeyOf(resource.TypeId, resource.TypeName), KeyOf(resource.NameId, resource.Name),
                             static_cast<std::uint16_t>(resource.Language),
                             std::vector<std::uint8_t>(resource.Data.begin(), resource.Data.end())});
    }
    // Each difference becomes a failure of its own, so one run shows them all.
    for (const std::string& problem : programfiles::ProgramResourceDifferences(resources, VARNOLITE_ASSETS_DIR)) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(WindowsResourcesTest, icon_group_MAINICON_lists_the_five_sizes_in_24_bit_colour) {
    const auto groups = OfType(kRtGroupIcon);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0]->Name, QStringLiteral("MAINICON"));
    const QByteArray& group = groups[0]->Data;
    ASSERT_EQ(U16At(group, 2), 1);
    ASSERT_EQ(U16At(group, 4), 5);
    const auto icons = OfType(kRtIcon);
    const int sizes[] = {16, 24, 32, 48, 64};
    for (int i = 0; i < 5; ++i) {
        // The group starts with 6 bytes like an icon file, but its entries take 14 bytes, not 16:
        // they end in a 2-byte image number where the file has a 4-byte offset. Entry 2 starts at
        // 34 and has its number at 46.
        const qsizetype entry = 6 + 14 * i;
        EXPECT_EQ(static_cast<std::uint8_t>(group[entry]), sizes[i]);
        EXPECT_EQ(static_cast<std::uint8_t>(group[entry + 1]), sizes[i]);
        EXPECT_EQ(U16At(group, entry + 6), 24);
        const int id = U16At(group, entry + 12);
        const auto icon = std::find_if(icons.begin(), icons.end(), [id](auto* r) { return r->NameId == id; });
        ASSERT_NE(icon, icons.end()) << "group entry " << i << " names a missing image";
        EXPECT_EQ(static_cast<std::uint32_t>((*icon)->Data.size()), U32At(group, entry + 8));
        // An icon resource starts directly with its bitmap header, which holds the width at 4 and
        // the bits per pixel at 14.
        EXPECT_EQ(U32At((*icon)->Data, 4), static_cast<std::uint32_t>(sizes[i]));
        EXPECT_EQ(U16At((*icon)->Data, 14), 24);
    }
}

TEST_F(WindowsResourcesTest, manifest_asks_for_common_controls_6_and_as_invoker_and_nothing_about_dpi_or_os) {
    const auto manifests = OfType(kRtManifest);
    ASSERT_EQ(manifests.size(), 1U);
    EXPECT_EQ(manifests[0]->NameId, 1);
    QXmlStreamReader xml(manifests[0]->Data);
    bool commonControls = false;
    bool asInvoker = false;
    QSet<QString> elements;
    // The loop also ends at a syntax error, so hasError is checked afterwards; otherwise a broken
    // manifest could pass for one without the unwanted elements.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // name() leaves out the namespace prefix, so the names below match whatever prefix the
        // manifest uses.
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
    const auto versions = OfType(kRtVersion);
    ASSERT_EQ(versions.size(), 1U);
    const TVersionBlock root = ReadVersionBlock(versions[0]->Data);
    EXPECT_EQ(root.Key, QStringLiteral("VS_VERSION_INFO"));
    // 52 bytes is the size of the fixed version structure, which opens with its signature.
    ASSERT_EQ(root.Value.size(), 52);
    EXPECT_EQ(U32At(root.Value, 0), 0xFEEF04BDU);
    // Each half packs two numbers into 32 bits, the first in the high 16: major 2 and minor 5 give
    // 0x00020005.
    constexpr std::uint32_t kHigh = (VARNOLITE_VERSION_MAJOR << 16U) | VARNOLITE_VERSION_MINOR;
    constexpr std::uint32_t kLow = (VARNOLITE_VERSION_PATCH << 16U) | VARNOLITE_VERSION_BUILD;
    EXPECT_EQ(U32At(root.Value, 8), kHigh); // file version
    EXPECT_EQ(U32At(root.Value, 12), kLow);
    EXPECT_EQ(U32At(root.Value, 16), kHigh); // product version
    EXPECT_EQ(U32At(root.Value, 20), kLow);

    // The children are taken by position, so the order of the blocks in the script matters here.
    ASSERT_EQ(root.Children.size(), 2U);
    const TVersionBlock& strings = root.Children[0];
    EXPECT_EQ(strings.Key, QStringLiteral("StringFileInfo"));
    ASSERT_EQ(strings.Children.size(), 1U);
    // The key is the language and code page of the Translation value below, as eight hex digits;
    // upper case makes the comparison ignore how the letters were written.
    EXPECT_EQ(strings.Children[0].Key.toUpper(), QStringLiteral("040904E4"));
    const std::vector<TVersionBlock>& values = strings.Children[0].Children;
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0].Key, QStringLiteral("FileVersion"));
    EXPECT_EQ(values[0].Text, QStringLiteral(VARNOLITE_VERSION_TEXT));
    EXPECT_EQ(values[1].Key, QStringLiteral("ProductVersion"));
    EXPECT_EQ(values[1].Text, QStringLiteral(VARNOLITE_VERSION_TEXT));

    const TVersionBlock& variables = root.Children[1];
    EXPECT_EQ(variables.Key, QStringLiteral("VarFileInfo"));
    ASSERT_EQ(variables.Children.size(), 1U);
    EXPECT_EQ(variables.Children[0].Key, QStringLiteral("Translation"));
    EXPECT_EQ(variables.Children[0].Value, QByteArray("\x09\x04\xE4\x04", 4)); // 0x409, code page 1252
}

} // namespace
} // namespace varnolite::assettest
