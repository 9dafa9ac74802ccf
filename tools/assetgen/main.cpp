// varnolite-assetgen: draws every asset from code and writes it into the folder given on the command line.
#include "alert_sound.h"
#include "background_art.h"
#include "chart_art.h"
#include "dialog_art.h"
#include "font_library.h"
#include "mark_art.h"
#include "program_icon.h"
#include "theme_icon.h"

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

void writeAsset(const QDir& folder, const Asset& asset) {
    const QString path = folder.filePath(asset.relativePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QByteArray bytes = asset.encode();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    std::cout << asset.relativePath().toStdString() << ": " << bytes.size() << " bytes\n";
}

} // namespace

int main(int argc, char** argv) {
    // The fonts need a GUI application, but no screen: the generator runs on build machines too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::cerr << "usage: varnolite-assetgen OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const FontLibrary fonts;
        std::vector<std::unique_ptr<Asset>> assets;
        assets.push_back(std::make_unique<BackgroundArt>(fonts));
        assets.push_back(std::make_unique<ChartArt>());
        assets.push_back(std::make_unique<MarkArt>(MarkArt::Kind::Cross));
        assets.push_back(std::make_unique<MarkArt>(MarkArt::Kind::Tick));
        assets.push_back(std::make_unique<DialogArt>(fonts));
        assets.push_back(std::make_unique<AlertSound>());
        assets.push_back(std::make_unique<ProgramIcon>());
        for (const int size : ThemeIcon::sizes) {
            assets.push_back(std::make_unique<ThemeIcon>(size));
        }
        const QDir folder(arguments.at(1));
        for (const auto& asset : assets) {
            writeAsset(folder, *asset);
        }
    } catch (const std::exception& error) {
        std::cerr << "varnolite-assetgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
