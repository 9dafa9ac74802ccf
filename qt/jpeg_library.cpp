// libjpeg, opened from the system for the time of one decoding.
#include "qt/jpeg_library.h"

namespace {

// The soname of libjpeg's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
constexpr const char* kLibraryName = VARNOLITE_JPEG_SONAME;

} // namespace

TJpegLibrary::TJpegLibrary() : library_(kLibraryName) {
    loaded_ = library_.Opened() && ResolveAll(library_, *this, Table());
}

TJpegLibrary::~TJpegLibrary() {
    library_.Close();
}

bool TJpegLibrary::Loaded() const {
    return loaded_;
}
