// The accessible objects of a window's controls.
#include "win32/accessible_server.h"

#include "flow/accessible_names.h"
#include "win32/wide_text.h"

#include <atomic>
#include <oleacc.h>

namespace {

// The interface ids come from __uuidof: the static import library's IID_IAccessible resolves to a thunk, not the id.

// The error a client gets from an object whose window has gone.
constexpr HRESULT kGone = RPC_E_DISCONNECTED;

// Subclass ids of the two hooks below; one window carries at most one of each.
constexpr UINT_PTR kWindowHook = 0x5641;
constexpr UINT_PTR kControlHook = 0x5642;

LONG Role(TControlKind kind) {
    switch (kind) {
    case TControlKind::Picture:
    case TControlKind::StretchedPicture:
        return ROLE_SYSTEM_GRAPHIC;
    case TControlKind::Label:
    case TControlKind::AutoSizeLabel:
    case TControlKind::WrappingText:
        return ROLE_SYSTEM_STATICTEXT;
    case TControlKind::Memo:
    case TControlKind::PasswordEdit:
        return ROLE_SYSTEM_TEXT;
    case TControlKind::ComboBox:
        return ROLE_SYSTEM_COMBOBOX;
    case TControlKind::Panel:
        return ROLE_SYSTEM_GROUPING;
    case TControlKind::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool ShowsText(TControlKind kind) {
    return kind == TControlKind::Label || kind == TControlKind::AutoSizeLabel || kind == TControlKind::WrappingText;
}

// What a text box or a list holds as its value; a password box never tells what was typed.
bool HasValue(TControlKind kind) {
    return kind == TControlKind::Memo || kind == TControlKind::ComboBox;
}

HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// One accessible object: the client area of a window with the named controls as its children (Self < 0), or one
// control on its own, served for the control's child window. Children are simple elements numbered from 1 in the
// order of the controls, except those with a window of their own, which are objects of their own.
class TAccessibleObject final : public IAccessible {
public:
    TAccessibleObject(std::shared_ptr<TAccessibleControls> controls, int self)
        : controls_(std::move(controls)), self_(self) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: clients call the methods directly; the system's type library marshals them between processes.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_INVALIDARG;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return ReturnText({}, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        return ReturnText({}, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_INVALIDARG;
        }
        VariantInit(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~TAccessibleObject() = default;

    // The control `child` names, or null for the object itself when it stands for the client area. False when the
    // child is no child of this object.
    bool Resolve(const VARIANT& child, const std::vector<TAccessibleControl>& controls,
                 const TAccessibleControl*& control) const;

    std::shared_ptr<TAccessibleControls> controls_;
    int self_;
    std::atomic<ULONG> references_{1};
};

bool TAccessibleObject::Resolve(const VARIANT& child, const std::vector<TAccessibleControl>& controls,
                                const TAccessibleControl*& control) const {
    if (child.vt != VT_I4) {
        return false;
    }
    const long id = child.lVal;
    const auto count = static_cast<long>(controls.size());
    if (self_ >= 0) {
        control = id == CHILDID_SELF && self_ < count ? &controls[static_cast<std::size_t>(self_)] : nullptr;
        return control != nullptr;
    }
    if (id == CHILDID_SELF) {
        control = nullptr;
        return true;
    }
    if (id < 1 || id > count) {
        return false;
    }
    control = &controls[static_cast<std::size_t>(id - 1)];
    return true;
}

HRESULT TAccessibleObject::get_accParent(IDispatch** parent) {
    if (parent == nullptr) {
        return E_INVALIDARG;
    }
    *parent = nullptr;
    if (!controls_->Attached()) {
        return kGone;
    }
    HWND window = controls_->Window();
    if (self_ >= 0) {
        const std::vector<TAccessibleControl> controls = controls_->Read();
        if (static_cast<std::size_t>(self_) < controls.size() && controls[static_cast<std::size_t>(self_)].Window) {
            window = controls[static_cast<std::size_t>(self_)].Window;
        }
    }
    return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT TAccessibleObject::get_accChildCount(long* count) {
    if (count == nullptr) {
        return E_INVALIDARG;
    }
    *count = 0;
    if (!controls_->Attached()) {
        return kGone;
    }
    if (self_ < 0) {
        *count = static_cast<long>(controls_->Read().size());
    }
    return S_OK;
}

HRESULT TAccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr) {
        return E_INVALIDARG;
    }
    *object = nullptr;
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    if (control == nullptr || control->Window == nullptr || self_ >= 0) {
        // A simple element: the caller asks this object about it.
        return S_FALSE;
    }
    return AccessibleObjectFromWindow(control->Window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(object));
}

HRESULT TAccessibleObject::get_accName(VARIANT child, BSTR* name) {
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    if (control == nullptr) {
        return ReturnText(WindowText(controls_->Window()), name);
    }
    return ReturnText(WideFromAscii(control->Name), name);
}

HRESULT TAccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    if (control == nullptr || !HasValue(control->Layout->Kind)) {
        return ReturnText({}, value);
    }
    return ReturnText(ToWide(control->Text), value);
}

HRESULT TAccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    if (control == nullptr || !ShowsText(control->Layout->Kind)) {
        return ReturnText({}, description);
    }
    const std::u16string name = FromWide(WideFromAscii(control->Name));
    return ReturnText(ToWide(ShownTextDescription(name, control->Text)), description);
}

HRESULT TAccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(role);
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    role->vt = VT_I4;
    role->lVal = control == nullptr ? ROLE_SYSTEM_CLIENT : Role(control->Layout->Kind);
    return S_OK;
}

HRESULT TAccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(state);
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    LONG flags = 0;
    if (control == nullptr) {
        flags = IsWindowVisible(controls_->Window()) ? 0 : STATE_SYSTEM_INVISIBLE;
    } else {
        flags |= control->Shown ? 0 : STATE_SYSTEM_INVISIBLE;
        const TControlKind kind = control->Layout->Kind;
        flags |= kind == TControlKind::Memo ? STATE_SYSTEM_READONLY : 0;
        flags |= kind == TControlKind::PasswordEdit ? STATE_SYSTEM_PROTECTED : 0;
        if (control->Window != nullptr && (GetWindowLongPtrW(control->Window, GWL_STYLE) & WS_TABSTOP) != 0) {
            flags |= STATE_SYSTEM_FOCUSABLE;
            flags |= GetFocus() == control->Window ? STATE_SYSTEM_FOCUSED : 0;
        }
    }
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
}

HRESULT TAccessibleObject::get_accFocus(VARIANT* focus) {
    if (focus == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(focus);
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    HWND focused = GetFocus();
    if (self_ >= 0) {
        if (static_cast<std::size_t>(self_) < controls.size() &&
            controls[static_cast<std::size_t>(self_)].Window == focused) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
            return S_OK;
        }
        return S_FALSE;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].Window != nullptr && controls[i].Window == focused) {
            focus->vt = VT_DISPATCH;
            VARIANT id{};
            id.vt = VT_I4;
            id.lVal = static_cast<long>(i + 1);
            return get_accChild(id, &focus->pdispVal);
        }
    }
    return S_FALSE;
}

HRESULT TAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    const bool button = control != nullptr && control->Layout->Kind == TControlKind::Button;
    return ReturnText(button ? L"Press" : L"", action);
}

HRESULT TAccessibleObject::accDoDefaultAction(VARIANT child) {
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    if (control == nullptr || control->Layout->Kind != TControlKind::Button || control->Window == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Posted: the client waits for no dialog that the press may open.
    PostMessageW(control->Window, BM_CLICK, 0, 0);
    return S_OK;
}

HRESULT TAccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
        return E_INVALIDARG;
    }
    *left = *top = *width = *height = 0;
    if (!controls_->Attached()) {
        return kGone;
    }
    const std::vector<TAccessibleControl> controls = controls_->Read();
    const TAccessibleControl* control = nullptr;
    if (!Resolve(child, controls, control)) {
        return E_INVALIDARG;
    }
    RECT place{};
    if (control == nullptr) {
        GetClientRect(controls_->Window(), &place);
    } else {
        place = control->Place;
    }
    MapWindowPoints(controls_->Window(), nullptr, reinterpret_cast<POINT*>(&place), 2);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

HRESULT TAccessibleObject::accHitTest(long left, long top, VARIANT* child) {
    if (child == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(child);
    if (!controls_->Attached()) {
        return kGone;
    }
    POINT point{left, top};
    ScreenToClient(controls_->Window(), &point);
    RECT client{};
    GetClientRect(controls_->Window(), &client);
    if (!PtInRect(&client, point)) {
        return S_FALSE;
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    if (self_ >= 0) {
        return S_OK;
    }
    // Later controls are drawn above earlier ones, so the last shown control under the point is the one seen.
    const std::vector<TAccessibleControl> controls = controls_->Read();
    for (std::size_t i = controls.size(); i-- > 0;) {
        if (controls[i].Shown && PtInRect(&controls[i].Place, point)) {
            child->lVal = static_cast<long>(i + 1);
            break;
        }
    }
    return S_OK;
}

// The hook's data, freed with the window it is set on.
struct THookData {
    std::shared_ptr<TAccessibleControls> Controls;
    int Control;
};

LRESULT CALLBACK AnswerForWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR reference) {
    auto* data = reinterpret_cast<THookData*>(reference);
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer = AnswerAccessibleQuery(data->Controls, data->Control, wParam, lParam)) {
            return answer;
        }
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
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !controls->Attached()) {
        return 0;
    }
    auto* object = new TAccessibleObject(controls, control);
    // The answer holds its own reference to the object; a failure comes back as an error code the system reads.
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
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
