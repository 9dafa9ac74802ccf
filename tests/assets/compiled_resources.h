// Test helpers that read a compiled Windows resource file (.res) and the version record inside it.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace varnolite::assettest {

// One resource; a type or name given by number has an empty text form.
struct CompiledResource {
    int typeId = -1;
    QString typeName;
    int nameId = -1;
    QString name;
    int language = 0;
    QByteArray data;
};

// Every resource of a .res file except the empty one that starts the file; an unreadable file gives what could be
// read before the damage.
std::vector<CompiledResource> readCompiledResources(const QByteArray& res);

// One block of a version record: its key, its value (text already decoded for text values) and its children.
struct VersionBlock {
    QString key;
    bool textValue = false;
    QByteArray value;
    QString text;
    std::vector<VersionBlock> children;
};

VersionBlock readVersionBlock(const QByteArray& data);

} // namespace varnolite::assettest
