// Checks that every asset reaches a linked program under the resource path the windows use, byte for byte.
#include "asset_bytes.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

struct EmbeddedAsset {
    const char* resourcePath;
    const char* committedFile;
};

class EmbeddedResourceTest : public testing::TestWithParam<EmbeddedAsset> {};

TEST_P(EmbeddedResourceTest, resource_holds_the_committed_file) {
    const EmbeddedAsset asset = GetParam();
    const QByteArray embedded = fileBytes(QString::fromLatin1(asset.resourcePath));
    const QByteArray committed = committedAsset(QLatin1String(asset.committedFile));
    ASSERT_FALSE(committed.isEmpty()) << asset.committedFile;
    ASSERT_FALSE(embedded.isEmpty()) << asset.resourcePath << " is missing from the program";
    EXPECT_TRUE(embedded == committed) << asset.resourcePath;
}

INSTANTIATE_TEST_SUITE_P(
    AllAssets, EmbeddedResourceTest,
    testing::Values(EmbeddedAsset{":/images/signal_background.png", "images/signal_background.png"},
                    EmbeddedAsset{":/images/chart.png", "images/chart.png"},
                    EmbeddedAsset{":/images/mark_cross.png", "images/mark_cross.png"},
                    EmbeddedAsset{":/images/mark_tick.png", "images/mark_tick.png"},
                    EmbeddedAsset{":/images/dialog_art.jpg", "images/dialog_art.jpg"},
                    EmbeddedAsset{":/WAV/AUDIO1", "alert.wav"}, EmbeddedAsset{":/ICON/MAINICON", "varnolite.ico"}));

} // namespace
} // namespace varnolite::assettest
