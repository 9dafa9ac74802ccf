// Screen readers' questions to a window answered with the accessible objects of its controls.
#include "win32/accessible_server.h"

#include "win32/accessibility_library.h"
#include "win32/accessible_object.h"
#include "win32/system_call_barrier.h"

namespace {

// Subclass ids of the two hooks below; one window carries at most one of each.
constexpr UINT_PTR kWindowHook = 0x5641;
constexpr UINT_PTR kControlHook = 0x5642;

// The hook's data, freed with the window it is set on.
struct THookData {
    std::shared_ptr<TAccessibleControls> Controls;
    int Control;
};

LRESULT AnswerForWindowUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, THookData* data);

// A list among `controls` whose window is `list` took another entry: its value changed. The program serves the list's
// accessible object itself, so it tells of the new value itself.
void AnnounceNewChoice(const TAccessibleControls& controls, HWND list) {
    const std::vector<TAccessibleControl> named = controls.Read();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i].Window == list && list != nullptr) {
            AnnounceControlChange(controls.Window(), named[i], i, TAccessibleChange::Text);
        }
    }
}

LRESULT CALLBACK AnswerForWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR reference) {
    auto* data = reinterpret_cast<THookData*>(reference);
    return CallFromSystem([&] { return AnswerForWindowUnguarded(window, message, wParam, lParam, id, data); });
}

LRESULT AnswerForWindowUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 THookData* data) {
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer = AnswerAccessibleQuery(data->Controls, data->Control, wParam, lParam)) {
            return answer;
        }
    } else if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && id == kWindowHook) {
        AnnounceNewChoice(*data->Controls, reinterpret_cast<HWND>(lParam));
    } else if (message == WM_NCDESTROY) {
        if (id == kWindowHook) {
            data->Controls->Detach();
        }
        RemoveWindowSubclass(window, AnswerForWindow, id);
        delete data;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

LRESULT AnswerAccessibleQuery(const std::shared_ptr<TAccessibleControls>& controls, int control, WPARAM wParam,
                              LPARAM lParam) {
    // The object id is a 32-bit value even where LPARAM is wider.
    const TAccessibilityFunctions* accessibility = TAccessibilityLibrary::Get();
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !controls->Attached() || accessibility == nullptr) {
        return 0;
    }
    IAccessible* object = MakeAccessibleObject(controls, control);
    // The answer holds its own reference to the object; a failure comes back as an error code the system reads.
    const LRESULT answer = accessibility->LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return answer;
}

void ServeControlAccessible(HWND window, const std::shared_ptr<TAccessibleControls>& controls, int control) {
    auto* data = new THookData{controls, control};
    if (!SetWindowSubclass(window, AnswerForWindow, kControlHook, reinterpret_cast<DWORD_PTR>(data))) {
        delete data;
    }
}

void ServeWindowAccessible(HWND window, const std::shared_ptr<TAccessibleControls>& controls) {
    auto* data = new THookData{controls, -1};
    if (!SetWindowSubclass(window, AnswerForWindow, kWindowHook, reinterpret_cast<DWORD_PTR>(data))) {
        delete data;
        return;
    }
    const std::vector<TAccessibleControl> named = controls->Read();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i].Window != nullptr) {
            ServeControlAccessible(named[i].Window, controls, static_cast<int>(i));
        }
    }
}
