// Encoders that turn drawn pictures into the exact file formats the windows load.
#include "tools/assetgen/image_encoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace varnolite::assetgen {

namespace {

// 96 dots per inch / 0.0254 metres per inch = 3779.5, rounded up.
constexpr int kDotsPerMeterAt96Dpi = 3780;

// libjpeg reports fatal errors through a callback that must not return; it jumps back to the encoder.
struct TJpegErrorTrap {
    // Must stay the first member: LeaveOnJpegError gets a pointer to this field and casts it to
    // the whole trap.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void LeaveOnJpegError(j_common_ptr info) {
    auto* trap = reinterpret_cast<TJpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->Message);
    // Makes the setjmp in EncodeBaselineJpeg return a second time, now with 1. The message is
    // formatted before the jump, while the library's error state is still at hand.
    std::longjmp(trap->Jump, 1);
}

} // namespace

QByteArray EncodeOpaquePng(const QImage& image) {
    // Non-premultiplied 32-bit pixels can be read as QRgb below, and the alpha channel is kept so
    // the PNG comes out as RGBA.
    QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgba.constScanLine(y));
        for (int x = 0; x < rgba.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                throw std::runtime_error("picture has a see-through pixel at " + std::to_string(x) + "," +
                                         std::to_string(y));
            }
        }
    }
    rgba.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    rgba.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(rgba)) {
        throw std::runtime_error("PNG encoding failed: " + writer.errorString().toStdString());
    }
    return bytes;
}

QByteArray EncodeBaselineJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    TJpegErrorTrap trap{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    // The standard handlers are filled in first, then the fatal one is replaced. Both come before
    // jpeg_create_compress, which can itself report an error.
    info.err = jpeg_std_error(&trap.Manager);
    trap.Manager.error_exit = LeaveOnJpegError;
    // Returns 0 on the direct call and 1 after a jump. longjmp runs no destructors, so create no
    // object that owns resources between here and jpeg_finish_compress; rgb is built earlier for
    // that reason.
    if (setjmp(trap.Jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(output);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.Message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set first, and it resets the other parameters, so
    // quality, sampling and density must follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The defaults halve the colour resolution both ways: a 723x480 picture would keep only
    // 362x240 chroma samples. Factors of 1 keep all three components at full size.
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    // Unit 1 means dots per inch.
    info.density_unit = 1;
    info.X_density = 96;
    info.Y_density = 96;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        // Advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last data and sets output and outputSize, so the copy below can't be made
    // earlier.
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(output), static_cast<qsizetype>(outputSize));
    jpeg_destroy_compress(&info);
    std::free(output);
    return bytes;
}

} // namespace varnolite::assetgen
