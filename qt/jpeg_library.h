// libjpeg, opened from the system for the time of one decoding.
#pragma once

#include "service/system_library.h"

#include <cstdio>
#include <jpeglib.h>

// The functions of libjpeg a decoding uses, looked up in a library opened by the constructor and let go by the
// destructor: the picture is decoded once, when its window is first painted, and the library then leaves the
// process instead of staying mapped for the rest of its life.
class TJpegLibrary {
public:
    TJpegLibrary();
    ~TJpegLibrary();
    TJpegLibrary(const TJpegLibrary&) = delete;
    TJpegLibrary& operator=(const TJpegLibrary&) = delete;

    // Whether the library was opened and has every function below.
    bool Loaded() const;

    decltype(&jpeg_std_error) StdError = nullptr;
    decltype(&jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&jpeg_mem_src) MemSrc = nullptr;
    decltype(&jpeg_read_header) ReadHeader = nullptr;
    decltype(&jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) DestroyDecompress = nullptr;

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        return std::tuple{
            TLibraryFunction{"jpeg_std_error", &TJpegLibrary::StdError},
            TLibraryFunction{"jpeg_CreateDecompress", &TJpegLibrary::CreateDecompress},
            TLibraryFunction{"jpeg_mem_src", &TJpegLibrary::MemSrc},
            TLibraryFunction{"jpeg_read_header", &TJpegLibrary::ReadHeader},
            TLibraryFunction{"jpeg_start_decompress", &TJpegLibrary::StartDecompress},
            TLibraryFunction{"jpeg_read_scanlines", &TJpegLibrary::ReadScanlines},
            TLibraryFunction{"jpeg_finish_decompress", &TJpegLibrary::FinishDecompress},
            TLibraryFunction{"jpeg_destroy_decompress", &TJpegLibrary::DestroyDecompress},
        };
    }

private:
    TSystemLibrary library_;
    bool loaded_ = false;
};
