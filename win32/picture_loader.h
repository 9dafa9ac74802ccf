// Pictures carried in the program's resources, decoded into bitmaps that GDI draws.
#pragma once

#include "win32/gdi_object.h"
#include "win32/windows_api.h"

// One decoded picture: an opaque 32-bit top-down bitmap and its size.
struct TPicture {
    TGdiObject<HBITMAP> Bitmap;
    int Width = 0;
    int Height = 0;
};

// Decodes the PNG and JPEG resources of the program with the Windows imaging component, which it loads at the first
// picture asked for, not before. Needs COM on the thread; used from that thread only.
class TPictureLoader {
public:
    TPictureLoader();

    // The picture with the given resource name at its own size; an empty picture when it cannot be read.
    TPicture Load(const wchar_t* resourceName) const;

    // The picture scaled once to the given size, so that drawing it is a plain copy.
    TPicture Load(const wchar_t* resourceName, int width, int height) const;

private:
    Microsoft::WRL::ComPtr<IWICBitmapSource> Decode(const wchar_t* resourceName) const;
    static TPicture ToBitmap(IWICBitmapSource& source);

    // The imaging component's factory, made at the first call; null when it cannot be had.
    IWICImagingFactory* Factory() const;

    mutable Microsoft::WRL::ComPtr<IWICImagingFactory> factory_;
    mutable bool factoryAsked_ = false;
};
