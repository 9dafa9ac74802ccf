// Compiles the Windows resource script with the MinGW resource compiler and checks what the program file would get.
#include "asset_bytes.h"
#include "compiled_resources.h"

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
        compiler.start(windres, {QStringLiteral("--preprocessor=" VARNOLITE_C_COMPILER),
                                 QStringLiteral("--preprocessor-arg=-E"), QStringLiteral("--preprocessor-arg=-xc"),
                                 QStringLiteral("--preprocessor-arg=-DRC_INVOKED"), QStringLiteral("-i"),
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

TEST_F(WindowsResourcesTest, holds_only_the_icon_group_its_images_the_manifest_and_the_version_record) {
    EXPECT_EQ(ofType(rtIcon).size(), 5U);
    EXPECT_EQ(ofType(rtGroupIcon).size(), 1U);
    EXPECT_EQ(ofType(rtManifest).size(), 1U);
    EXPECT_EQ(ofType(rtVersion).size(), 1U);
    EXPECT_EQ(compiled->size(), 8U);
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

TEST_F(WindowsResourcesTest, version_record_is_1_0_0_0_with_only_the_two_version_strings) {
    const auto versions = ofType(rtVersion);
    ASSERT_EQ(versions.size(), 1U);
    const VersionBlock root = readVersionBlock(versions[0]->data);
    EXPECT_EQ(root.key, QStringLiteral("VS_VERSION_INFO"));
    ASSERT_EQ(root.value.size(), 52);
    EXPECT_EQ(u32At(root.value, 0), 0xFEEF04BDU);
    EXPECT_EQ(u32At(root.value, 8), 0x00010000U);  // file version 1.0
    EXPECT_EQ(u32At(root.value, 12), 0U);          // .0.0
    EXPECT_EQ(u32At(root.value, 16), 0x00010000U); // product version 1.0
    EXPECT_EQ(u32At(root.value, 20), 0U);

    ASSERT_EQ(root.children.size(), 2U);
    const VersionBlock& strings = root.children[0];
    EXPECT_EQ(strings.key, QStringLiteral("StringFileInfo"));
    ASSERT_EQ(strings.children.size(), 1U);
    EXPECT_EQ(strings.children[0].key.toUpper(), QStringLiteral("040904E4"));
    const std::vector<VersionBlock>& values = strings.children[0].children;
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0].key, QStringLiteral("FileVersion"));
    EXPECT_EQ(values[0].text, QStringLiteral("1.0.0.0"));
    EXPECT_EQ(values[1].key, QStringLiteral("ProductVersion"));
    EXPECT_EQ(values[1].text, QStringLiteral("1.0.0.0"));

    const VersionBlock& variables = root.children[1];
    EXPECT_EQ(variables.key, QStringLiteral("VarFileInfo"));
    ASSERT_EQ(variables.children.size(), 1U);
    EXPECT_EQ(variables.children[0].key, QStringLiteral("Translation"));
    EXPECT_EQ(variables.children[0].value, QByteArray("\x09\x04\xE4\x04", 4)); // 0x409, code page 1252
}

} // namespace
} // namespace varnolite::assettest
