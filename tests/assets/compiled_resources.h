// Test helpers that read a compiled Windows resource file (.res) and the version record inside it.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace varnolite::assettest {

// One resource; a type or name given by number has an empty text form.
struct TCompiledResource {
    int TypeId = -1;
    QString TypeName;
    int NameId = -1;
    QString Name;
    int Language = 0;
    QByteArray Data;
};

// Every resource of a .res file except the empty one that starts the file; an unreadable file gives what could be
// read before the damage.
std::vector<TCompiledResource> ReadCompiledResources(const QByteArray& res);

// One block of a version record: its key, its value (text already decoded for text values) and its children.
struct TVersionBlock {
    QString Key;
    bool TextValue = false;
    QByteArray Value;
    QString Text;
    std::vector<TVersionBlock> Children;
};

TVersionBlock ReadVersionBlock(const QByteArray& data);

} // namespace varnolite::assettest
