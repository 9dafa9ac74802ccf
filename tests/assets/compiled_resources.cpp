// Test helpers that read a compiled Windows resource file (.res) and the version record inside it.
#include "tests/assets/compiled_resources.h"

#include "tests/assets/asset_bytes.h"

namespace varnolite::assettest {

namespace {

// Turns the bytes of a .res file into a list of resources, and the bytes of a version record into
// a tree of blocks. ReadCompiledResources steps from entry to entry and takes type and name
// through ReadIdentifier; ReadVersionBlock starts ReadBlockAt at offset 0, and that calls itself
// for the children. Both round offsets up to a multiple of 4 with AlignedTo4: 5 becomes 8, and 8
// stays 8. Offsets count from the start of the given array, so a version record has to come alone,
// as Data holds it.
qsizetype AlignedTo4(qsizetype offset) {
    return (offset + 3) / 4 * 4;
}

// Zero-terminated UTF-16 text at offset; returns the offset after the terminator.
qsizetype ReadUtf16(const QByteArray& bytes, qsizetype offset, QString& text) {
    text.clear();
    while (offset + 1 < bytes.size()) {
        const char16_t unit = U16At(bytes, offset);
        offset += 2;
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return offset;
}

// A type or name field: 0xFFFF and a number, or zero-terminated UTF-16 text.
qsizetype ReadIdentifier(const QByteArray& bytes, qsizetype offset, int& id, QString& text) {
    if (U16At(bytes, offset) == 0xFFFF) {
        id = U16At(bytes, offset + 2);
        return offset + 4;
    }
    // -1 marks a textual identifier; a numeric one leaves text as it was.
    id = -1;
    return ReadUtf16(bytes, offset, text);
}

TVersionBlock ReadBlockAt(const QByteArray& data, qsizetype start, qsizetype& end) {
    TVersionBlock block;
    const qsizetype length = U16At(data, start);
    const qsizetype valueLength = U16At(data, start + 2);
    block.TextValue = U16At(data, start + 4) == 1;
    // A block takes at least its 6 header bytes, so the loop over children moves on even when a
    // length field is 0.
    end = start + std::max<qsizetype>(length, 6);
    qsizetype offset = AlignedTo4(ReadUtf16(data, start + 6, block.Key));
    // The value length counts UTF-16 units for text and bytes for binary data: 5 units are 10
    // bytes.
    const qsizetype valueBytes = block.TextValue ? valueLength * 2 : valueLength;
    block.Value = data.mid(offset, valueBytes);
    if (block.TextValue) {
        ReadUtf16(block.Value + QByteArray(2, '\0'), 0, block.Text);
    }
    offset = AlignedTo4(offset + valueBytes);
    while (offset + 6 <= end && offset + 6 <= data.size()) {
        qsizetype childEnd = 0;
        block.Children.push_back(ReadBlockAt(data, offset, childEnd));
        offset = AlignedTo4(childEnd);
    }
    return block;
}

} // namespace

std::vector<TCompiledResource> ReadCompiledResources(const QByteArray& res) {
    std::vector<TCompiledResource> resources;
    qsizetype offset = 0;
    while (offset + 32 <= res.size()) {
        const qsizetype dataSize = U32At(res, offset);
        const qsizetype headerSize = U32At(res, offset + 4);
        // 32 is the smallest header: 8 bytes of sizes, two numeric identifiers of 4 bytes each and
        // 16 bytes of fixed fields.
        if (headerSize < 32 || offset + headerSize + dataSize > res.size()) {
            break;
        }
        TCompiledResource resource;
        qsizetype field = ReadIdentifier(res, offset + 8, resource.TypeId, resource.TypeName);
        field = AlignedTo4(ReadIdentifier(res, field, resource.NameId, resource.Name));
        resource.Language = U16At(res, field + 6);
        resource.Data = res.mid(offset + headerSize, dataSize);
        if (!(resource.TypeId == 0 && resource.NameId == 0 && dataSize == 0)) {
            resources.push_back(resource);
        }
        offset = AlignedTo4(offset + headerSize + dataSize);
    }
    return resources;
}

TVersionBlock ReadVersionBlock(const QByteArray& data) {
    qsizetype end = 0;
    return ReadBlockAt(data, 0, end);
}

} // namespace varnolite::assettest
