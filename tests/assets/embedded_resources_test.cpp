// Checks that every asset reaches a linked program under the resource path the windows use, byte for byte.
#include "tests/assets/asset_bytes.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Compares the resources linked into the test program with the committed files. Each
// TEmbeddedAsset pairs a resource path with a file, and the test runs once per pair, reading one
// side with FileBytes and the other with CommittedAsset.
struct TEmbeddedAsset {
    const char* ResourcePath;
    const char* CommittedFile;
};

class EmbeddedResourceTest : public testing::TestWithParam<TEmbeddedAsset> {};

TEST_P(EmbeddedResourceTest, resource_holds_the_committed_file) {
    const TEmbeddedAsset asset = GetParam();
    const QByteArray embedded = FileBytes(QString::fromLatin1(asset.ResourcePath));
    const QByteArray committed = CommittedAsset(QLatin1String(asset.CommittedFile));
    // Two empty arrays are equal, so without these checks a pair with both sides missing would
    // pass.
    ASSERT_FALSE(committed.isEmpty()) << asset.CommittedFile;
    ASSERT_FALSE(embedded.isEmpty()) << asset.ResourcePath << " is missing from the program";
    EXPECT_TRUE(embedded == committed) << asset.ResourcePath;
}

// The sound and the icon have resource paths unlike their file names, so both are spelled out.
INSTANTIATE_TEST_SUITE_P(
    AllAssets, EmbeddedResourceTest,
    testing::Values(TEmbeddedAsset{":/images/signal_background.png", "images/signal_background.png"},
                    TEmbeddedAsset{":/images/chart.png", "images/chart.png"},
                    TEmbeddedAsset{":/images/mark_cross.png", "images/mark_cross.png"},
                    TEmbeddedAsset{":/images/mark_tick.png", "images/mark_tick.png"},
                    TEmbeddedAsset{":/images/dialog_art.jpg", "images/dialog_art.jpg"},
                    TEmbeddedAsset{":/WAV/AUDIO1", "alert.wav"}, TEmbeddedAsset{":/ICON/MAINICON", "varnolite.ico"}));

} // namespace
} // namespace varnolite::assettest
