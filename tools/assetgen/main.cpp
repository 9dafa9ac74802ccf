// varnolite-assetgen: draws every asset from code and writes it into the folder given on the command line.
#include "tools/assetgen/alert_sound.h"
#include "tools/assetgen/background_art.h"
#include "tools/assetgen/chart_art.h"
#include "tools/assetgen/dialog_art.h"
#include "tools/assetgen/font_library.h"
#include "tools/assetgen/mark_art.h"
#include "tools/assetgen/program_icon.h"
#include "tools/assetgen/theme_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace varnolite::assetgen;

namespace {

// Encoding finishes before the file is opened for truncation, so an exception from Encode leaves
// an existing file as it was.
void WriteAsset(const QDir& folder, const TAsset& asset) {
    const QString path = folder.filePath(asset.RelativePath());
    // The result of mkpath is not looked at here: a folder that could not be made shows up as a
    // failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray bytes = asset.Encode();
    // QFile::write returns -1 on an error and a smaller count on a partial write, so both differ
    // from the size and end in the exception.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    std::cout << asset.RelativePath().toStdString() << ": " << bytes.size() << " bytes\n";
}

} // namespace

int main(int argc, char** argv) {
    // The fonts need a GUI application, but no screen: the generator runs on build machines too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This has to happen before QGuiApplication is constructed, because the constructor picks
        // the platform plugin. A value the caller has already set is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // Read from Qt rather than argv, since the application object takes out the options it handles
    // itself. What must remain is the program name and the folder, hence two entries.
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::cerr << "usage: varnolite-assetgen OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        // Declared before the assets, so it is destroyed after the ones that were constructed with
        // it.
        const TFontLibrary fonts;
        std::vector<std::unique_ptr<TAsset>> assets;
        assets.push_back(std::make_unique<TBackgroundArt>(fonts));
        assets.push_back(std::make_unique<TChartArt>());
        assets.push_back(std::make_unique<TMarkArt>(TMarkArt::TKind::Cross));
        assets.push_back(std::make_unique<TMarkArt>(TMarkArt::TKind::Tick));
        assets.push_back(std::make_unique<TDialogArt>(fonts));
        assets.push_back(std::make_unique<TAlertSound>());
        assets.push_back(std::make_unique<TProgramIcon>());
        for (const int size : TThemeIcon::kSizes) {
            assets.push_back(std::make_unique<TThemeIcon>(size));
        }
        const QDir folder(arguments.at(1));
        // The first asset that throws ends the run with exit code 1; files written before it stay
        // in the folder.
        for (const auto& asset : assets) {
            WriteAsset(folder, *asset);
        }
    } catch (const std::exception& error) {
        std::cerr << "varnolite-assetgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
