// Decoding the program's pictures with the Windows imaging component.
#include "win32/picture_loader.h"

#include "assets/windows/resource_names.h"
#include "win32/program_resource.h"

#include <algorithm>
#include <array>
#include <limits>

using Microsoft::WRL::ComPtr;

namespace {

// The decoder class of the picture's format by its first bytes (the resources hold PNG and JPEG files); null for
// another format, which the factory then finds itself. Asking the factory reads the description of every installed
// decoder first, which under Wine takes longer than decoding the dialog's art.
const CLSID* DecoderClass(std::span<const BYTE> bytes) {
    static constexpr std::array<BYTE, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<BYTE, 3> kJpegSignature{0xFF, 0xD8, 0xFF};
    auto startsWith = [bytes](const auto& signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (startsWith(kPngSignature)) {
        return &CLSID_WICPngDecoder;
    }
    if (startsWith(kJpegSignature)) {
        return &CLSID_WICJpegDecoder;
    }
    return nullptr;
}

ComPtr<IWICBitmapDecoder> OpenDecoder(IWICImagingFactory& factory, IWICStream* stream, std::span<const BYTE> bytes) {
    ComPtr<IWICBitmapDecoder> decoder;
    if (const CLSID* decoderClass = DecoderClass(bytes)) {
        if (SUCCEEDED(CoCreateInstance(*decoderClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&decoder))) &&
            SUCCEEDED(decoder->Initialize(stream, WICDecodeMetadataCacheOnDemand))) {
            return decoder;
        }
        decoder.Reset();
    }
    if (FAILED(factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))) {
        return nullptr;
    }
    return decoder;
}

} // namespace

TPictureLoader::TPictureLoader() = default;

IWICImagingFactory* TPictureLoader::Factory() const {
    if (!factoryAsked_) {
        factoryAsked_ = true;
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory_));
    }
    return factory_.Get();
}

TPicture TPictureLoader::Load(const wchar_t* resourceName) const {
    const ComPtr<IWICBitmapSource> source = Decode(resourceName);
    return source ? ToBitmap(*source.Get()) : TPicture{};
}

TPicture TPictureLoader::Load(const wchar_t* resourceName, int width, int height) const {
    const ComPtr<IWICBitmapSource> source = Decode(resourceName);
    ComPtr<IWICBitmapScaler> scaler;
    if (!source || FAILED(Factory()->CreateBitmapScaler(&scaler)) ||
        FAILED(scaler->Initialize(source.Get(), static_cast<UINT>(width), static_cast<UINT>(height),
                                  WICBitmapInterpolationModeFant))) {
        return {};
    }
    return ToBitmap(*scaler.Get());
}

ComPtr<IWICBitmapSource> TPictureLoader::Decode(const wchar_t* resourceName) const {
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr) {
        return nullptr;
    }
    const std::span<const BYTE> bytes =
        ProgramResource(resourceName, MAKEINTRESOURCEW(varnolite::resource_names::kPictureType));
    if (bytes.empty()) {
        return nullptr;
    }
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    // The stream reads the resource where it lies; resources stay mapped for the life of the process, and the stream
    // only reads them.
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
        !(decoder = OpenDecoder(*factory, stream.Get(), bytes)) || FAILED(decoder->GetFrame(0, &frame))) {
        return nullptr;
    }
    // The bitmaps GDI draws hold 24-bit or 32-bit blue-green-red pixels; a picture that comes in either (the JPEG
    // art, PNGs with alpha) is copied as it is, any other is converted first.
    WICPixelFormatGUID format{};
    if (SUCCEEDED(frame->GetPixelFormat(&format)) &&
        (format == GUID_WICPixelFormat24bppBGR || format == GUID_WICPixelFormat32bppBGRA)) {
        return frame;
    }
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    return converter;
}

TPicture TPictureLoader::ToBitmap(IWICBitmapSource& source) {
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format{};
    if (FAILED(source.GetSize(&width, &height)) || FAILED(source.GetPixelFormat(&format)) || width == 0 ||
        height == 0 || width > static_cast<UINT>(std::numeric_limits<int>::max() / 4)) {
        return {};
    }
    const WORD bitsPerPixel = format == GUID_WICPixelFormat24bppBGR ? 24 : 32;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height); // top-down, as the decoder writes its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TPicture picture;
    picture.Bitmap = TGdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Rows of a device-independent bitmap start on 4-byte boundaries.
    const UINT stride = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    if (!picture.Bitmap || FAILED(source.CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        return {};
    }
    picture.Width = static_cast<int>(width);
    picture.Height = static_cast<int>(height);
    return picture;
}
