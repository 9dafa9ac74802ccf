// Decodes a JPEG picture straight into the pixel format the screen takes.
#include "qt/jpeg_image.h"

#include "qt/jpeg_library.h"

#include <csetjmp>

namespace {

// libjpeg's own error handler ends the program; this one returns to the decoder's call instead.
struct TJpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Return;
};

[[noreturn]] void ReturnOnError(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<TJpegErrors*>(decoder->err)->Return, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Fills `image` from the decoder set up on the file; false when the file turns out not to be a whole JPEG.
bool Decode(const TJpegLibrary& jpeg, jpeg_decompress_struct& decoder, TJpegErrors& errors, QImage& image) {
    // No object with a destructor lives between here and the error handler's jump.
    if (setjmp(errors.Return)) {
        return false;
    }
    jpeg.ReadHeader(&decoder, TRUE);
    // Blue, green, red and a filler byte: in memory the layout of Format_RGB32 on a little-endian machine.
    decoder.out_color_space = JCS_EXT_BGRX;
    jpeg.StartDecompress(&decoder);
    image =
        QImage(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(decoder.output_scanline));
        jpeg.ReadScanlines(&decoder, &row, 1);
    }
    jpeg.FinishDecompress(&decoder);
    return true;
}

} // namespace

QImage DecodeJpeg(QByteArrayView file) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JCS_EXT_BGRX is Format_RGB32 only on little-endian machines");
    if (file.isEmpty()) {
        return {};
    }
    const TJpegLibrary jpeg;
    if (!jpeg.Loaded()) {
        return {};
    }
    jpeg_decompress_struct decoder{};
    TJpegErrors errors{};
    decoder.err = jpeg.StdError(&errors.Manager);
    errors.Manager.error_exit = ReturnOnError;
    errors.Manager.output_message = IgnoreMessage;
    jpeg.CreateDecompress(&decoder, JPEG_LIB_VERSION, sizeof(decoder));
    jpeg.MemSrc(&decoder, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    QImage image;
    const bool decoded = Decode(jpeg, decoder, errors, image);
    jpeg.DestroyDecompress(&decoder);
    return decoded ? image : QImage();
}
