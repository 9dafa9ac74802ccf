// Test helpers that read a compiled Windows resource file (.res) and the version record inside it.
#include "compiled_resources.h"

#include "asset_bytes.h"

namespace varnolite::assettest {

namespace {

qsizetype alignedTo4(qsizetype offset) {
    return (offset + 3) / 4 * 4;
}

// Zero-terminated UTF-16 text at offset; returns the offset after the terminator.
qsizetype readUtf16(const QByteArray& bytes, qsizetype offset, QString& text) {
    text.clear();
    while (offset + 1 < bytes.size()) {
        const char16_t unit = u16At(bytes, offset);
        offset += 2;
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return offset;
}

// A type or name field: 0xFFFF and a number, or zero-terminated UTF-16 text.
qsizetype readIdentifier(const QByteArray& bytes, qsizetype offset, int& id, QString& text) {
    if (u16At(bytes, offset) == 0xFFFF) {
        id = u16At(bytes, offset + 2);
        return offset + 4;
    }
    id = -1;
    return readUtf16(bytes, offset, text);
}

VersionBlock readBlockAt(const QByteArray& data, qsizetype start, qsizetype& end) {
    VersionBlock block;
    const qsizetype length = u16At(data, start);
    const qsizetype valueLength = u16At(data, start + 2);
    block.textValue = u16At(data, start + 4) == 1;
    end = start + std::max<qsizetype>(length, 6);
    qsizetype offset = alignedTo4(readUtf16(data, start + 6, block.key));
    const qsizetype valueBytes = block.textValue ? valueLength * 2 : valueLength;
    block.value = data.mid(offset, valueBytes);
    if (block.textValue) {
        readUtf16(block.value + QByteArray(2, '\0'), 0, block.text);
    }
    offset = alignedTo4(offset + valueBytes);
    while (offset + 6 <= end && offset + 6 <= data.size()) {
        qsizetype childEnd = 0;
        block.children.push_back(readBlockAt(data, offset, childEnd));
        offset = alignedTo4(childEnd);
    }
    return block;
}

} // namespace

std::vector<CompiledResource> readCompiledResources(const QByteArray& res) {
    std::vector<CompiledResource> resources;
    qsizetype offset = 0;
    while (offset + 32 <= res.size()) {
        const qsizetype dataSize = u32At(res, offset);
        const qsizetype headerSize = u32At(res, offset + 4);
        if (headerSize < 32 || offset + headerSize + dataSize > res.size()) {
            break;
        }
        CompiledResource resource;
        qsizetype field = readIdentifier(res, offset + 8, resource.typeId, resource.typeName);
        field = alignedTo4(readIdentifier(res, field, resource.nameId, resource.name));
        resource.language = u16At(res, field + 6);
        resource.data = res.mid(offset + headerSize, dataSize);
        if (!(resource.typeId == 0 && resource.nameId == 0 && dataSize == 0)) {
            resources.push_back(resource);
        }
        offset = alignedTo4(offset + headerSize + dataSize);
    }
    return resources;
}

VersionBlock readVersionBlock(const QByteArray& data) {
    qsizetype end = 0;
    return readBlockAt(data, 0, end);
}

} // namespace varnolite::assettest
