// The fonts of the windows.
#include "win32/font_set.h"

#include "win32/screen_context.h"
#include "win32/wide_text.h"

namespace {

int CALLBACK NoteFamily(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFamily(const wchar_t* family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    const TScreenContext screen;
    EnumFontFamiliesExW(screen.Get(), &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The dialog's own font size at 96 pixels per inch, rounded to whole pixels: an 11-pixel em.
constexpr int kDialogEmPixels = (kDialogDefaultPoints * 96 + 36) / 72;

} // namespace

const std::wstring& TFontSet::SignalFamily() {
    if (signalFamily_.empty()) {
        const std::wstring preferred = ToWide(FontFamilies(TFontRole::SignalWindow)[0]);
        signalFamily_ = HasFamily(preferred.c_str()) ? preferred : L"Tahoma";
    }
    return signalFamily_;
}

HFONT TFontSet::Get(TFontRole role, int emPixels, bool bold) {
    auto [place, made] = fonts_.try_emplace({role, emPixels, bold});
    if (made) {
        // The dialog's families are always there, and a missing one the system maps to another by itself.
        const std::wstring family = role == TFontRole::SignalWindow ? SignalFamily() : ToWide(FontFamilies(role)[0]);
        const int em = emPixels > 0 ? emPixels : kDialogEmPixels;
        // A negative height asks for the em (character) height rather than the cell height.
        place->second = TGdiObject<HFONT>(CreateFontW(-em, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                                      CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str()));
    }
    return place->second.Get();
}
