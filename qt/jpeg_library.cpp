// libjpeg, opened from the system for the time of one decoding.
#include "qt/jpeg_library.h"

namespace {

// The soname of libjpeg's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
constexpr const char* kLibraryName = VARNOLITE_JPEG_SONAME;

} // namespace

TJpegLibrary::TJpegLibrary() : library_(kLibraryName) {
    loaded_ = library_.Opened() && library_.Resolve("jpeg_std_error", StdError) &&
              library_.Resolve("jpeg_CreateDecompress", CreateDecompress) && library_.Resolve("jpeg_mem_src", MemSrc) &&
              library_.Resolve("jpeg_read_header", ReadHeader) &&
              library_.Resolve("jpeg_start_decompress", StartDecompress) &&
              library_.Resolve("jpeg_read_scanlines", ReadScanlines) &&
              library_.Resolve("jpeg_finish_decompress", FinishDecompress) &&
              library_.Resolve("jpeg_destroy_decompress", DestroyDecompress);
}

TJpegLibrary::~TJpegLibrary() {
    library_.Close();
}

bool TJpegLibrary::Loaded() const {
    return loaded_;
}
