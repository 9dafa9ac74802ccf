// Checks that the generator is the source of the committed assets: a fresh run gives the same files, byte for byte.
#include "tests/assets/asset_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Runs the asset generator into a temporary folder and compares the outcome with the committed
// files. This list serves twice: as the exact set of files a run must leave, and as the files
// whose bytes are compared. It has to stay in the order QStringList::sort gives, which goes by
// character code: 128x128 stands before 16x16 because 2 comes before 6.
const QStringList kGeneratedFiles = {
    QStringLiteral("alert.wav"),
    QStringLiteral("icons/hicolor/128x128/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/16x16/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/24x24/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/256x256/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/32x32/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/48x48/apps/varnolite.png"),
    QStringLiteral("icons/hicolor/64x64/apps/varnolite.png"),
    QStringLiteral("images/chart.png"),
    QStringLiteral("images/dialog_art.jpg"),
    QStringLiteral("images/mark_cross.png"),
    QStringLiteral("images/mark_tick.png"),
    QStringLiteral("images/signal_background.png"),
    QStringLiteral("varnolite.ico"),
};

// Paths are relative to folder so that they can equal the list's entries, and sorted because
// QDirIterator promises no order.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

TEST(AssetGenerator, fresh_run_reproduces_every_committed_asset) {
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    QProcess generator;
    // Starts from the current environment, so the generator keeps its search paths, and changes
    // only the platform plugin.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    generator.setProcessEnvironment(environment);
    generator.start(QStringLiteral(VARNOLITE_ASSETGEN), {output.path()});
    // Also false when the generator could not be started. The exit code means something only after
    // a normal exit, so the status is checked first.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    EXPECT_EQ(FilesUnder(output.path()), kGeneratedFiles);
    for (const QString& file : kGeneratedFiles) {
        const QByteArray fresh = FileBytes(output.filePath(file));
        const QByteArray committed = CommittedAsset(file);
        ASSERT_FALSE(committed.isEmpty()) << file.toStdString();
        EXPECT_TRUE(fresh == committed) << file.toStdString()
                                        << " differs from the generator's output: run the regenerate-assets target";
    }
}

} // namespace
} // namespace varnolite::assettest
