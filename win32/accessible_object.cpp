// The accessible object of a window's controls (MSAA's IAccessible).
#include "win32/accessible_object.h"

#include "flow/accessible_names.h"
#include "flow/text_selection.h"
#include "win32/accessibility_library.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"
#include "win32/window_frame.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <oleacc.h>

namespace {

// The interface ids come from __uuidof: the static import library's IID_IAccessible resolves to a thunk, not the id.

// The error a client gets from an object whose window has gone.
constexpr HRESULT kGone = RPC_E_DISCONNECTED;

// The switch has no default, so compilers that check enum switches can report a kind added later;
// until it gets a case, such a kind is answered as a plain client area.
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
    // Shares the text role with the memo; the protected flag set in get_accState is what tells a
    // client that this is a password box.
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

// Kinds whose text goes out as the description. get_accDescription and AnnounceControlChange both
// rely on this test, so the event sent for a new text names the property that carries it.
bool ShowsText(TControlKind kind) {
    return kind == TControlKind::Label || kind == TControlKind::AutoSizeLabel || kind == TControlKind::WrappingText;
}

// What a text box or a list holds as its value; a password box never tells what was typed.
bool HasValue(TControlKind kind) {
    return kind == TControlKind::Memo || kind == TControlKind::ComboBox;
}

// Hands `text` out as a BSTR, which the caller then owns and frees. Empty text becomes a null
// string with S_FALSE, the MSAA answer for a property that an object does not have.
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

// `lines` joined by CRLF, written straight into the answer: the text of a long log is never built as a whole.
HRESULT ReturnLines(const TTextLines& lines, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    const TTextPosition end = EndOfLines(lines);
    // The 2 is the width of one line break and must match the CRLF appended below: the lines "ab"
    // and "c" need 2 + 2 + 1 = 5 units. The cap keeps the size in bytes, terminator included,
    // within a UINT.
    const std::size_t length = std::min<std::size_t>(LengthBetween(lines, {}, end, 2), UINT_MAX / sizeof(OLECHAR) - 1);
    if (length == 0) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (*out == nullptr) {
        return E_OUTOFMEMORY;
    }
    // SysAllocStringLen with a null source leaves the characters unset, so the visit below has to
    // fill all `length` units.
    std::size_t written = 0;
    const auto append = [&](std::u16string_view part) {
        // Copies no more than the room left, which matters once the length has been capped: with 4
        // of 5 units written, a CRLF adds only its CR, and later parts add nothing.
        const std::size_t units = std::min(part.size(), length - written);
        std::memcpy(*out + written, part.data(), units * sizeof(OLECHAR));
        written += units;
    };
    VisitBetween(lines, {}, end, append, [&] { append(u"\r\n"); });
    return S_OK;
}

// The system's accessible object of `window` for the object id `id`; E_FAIL where the system's accessibility DLL is
// missing.
HRESULT SystemObjectOfWindow(HWND window, LONG id, IDispatch** object) {
    const TAccessibilityFunctions* accessibility = TAccessibilityLibrary::Get();
    if (accessibility == nullptr) {
        return E_FAIL;
    }
    // Object ids such as OBJID_CLIENT (-4) are negative LONGs, while the function takes a DWORD;
    // the cast keeps the bits, here 0xFFFFFFFC. The reference in `object` passes to the caller.
    return accessibility->AccessibleObjectFromWindow(window, static_cast<DWORD>(id), IID_IDispatch,
                                                     reinterpret_cast<void**>(object));
}

} // namespace

// The common frame of the questions about one child: it checks that the window is still there,
// reads the controls afresh, resolves the child id and calls `answer` with the control, or with
// null for the window itself. The control lives in the local vector, so `answer` must not keep the
// pointer beyond its call.
template <typename TAnswer> HRESULT TAccessibleObject::AboutChild(const VARIANT& child, TAnswer answer) const {
    return AnswerComClient([&]() -> HRESULT {
        if (!controls_->Attached()) {
            return kGone;
        }
        const std::vector<TAccessibleControl> controls = controls_->Read();
        const TAccessibleControl* control = nullptr;
        if (!Resolve(child, controls, control)) {
            return E_INVALIDARG;
        }
        return answer(control);
    });
}

// No control has a help text, so the answer is S_FALSE with a null string whatever the child id,
// even after the window has gone.
HRESULT TAccessibleObject::get_accHelp(VARIANT, BSTR* help) {
    return ReturnText({}, help);
}

HRESULT TAccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    return ReturnText({}, shortcut);
}

// Turns a child id into a control. An object with `self_` >= 0 stands for that one control and
// accepts only CHILDID_SELF; with a negative `self_` it stands for the whole window, where
// CHILDID_SELF succeeds with a null control and the ids count from 1. With three controls, ids 1
// to 3 give indexes 0 to 2, and id 4 fails.
bool TAccessibleObject::Resolve(const VARIANT& child, const std::vector<TAccessibleControl>& controls,
                                const TAccessibleControl*& control) const {
    if (child.vt != VT_I4) {
        return false;
    }
    const long id = child.lVal;
    const auto count = static_cast<long>(controls.size());
    if (self_ >= 0) {
        // The list is new at every question and may have become shorter than when this object was
        // made, hence the range check on `self_`.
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
    return AnswerComClient([&]() -> HRESULT {
        if (!controls_->Attached()) {
            return kGone;
        }
        // In MSAA the parent of a client area is the window object of the same window. That is the
        // control's own child window if this object stands for a control that has one, and the
        // owning window otherwise.
        HWND window = controls_->Window();
        if (self_ >= 0) {
            const std::vector<TAccessibleControl> controls = controls_->Read();
            if (static_cast<std::size_t>(self_) < controls.size() && controls[static_cast<std::size_t>(self_)].Window) {
                window = controls[static_cast<std::size_t>(self_)].Window;
            }
        }
        return SystemObjectOfWindow(window, OBJID_WINDOW, parent);
    });
}

HRESULT TAccessibleObject::get_accChildCount(long* count) {
    if (count == nullptr) {
        return E_INVALIDARG;
    }
    *count = 0;
    return AnswerComClient([&]() -> HRESULT {
        if (!controls_->Attached()) {
            return kGone;
        }
        // An object for a single control is a leaf and keeps the count of 0 set above.
        if (self_ < 0) {
            *count = static_cast<long>(controls_->Read().size());
        }
        return S_OK;
    });
}

HRESULT TAccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr) {
        return E_INVALIDARG;
    }
    *object = nullptr;
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        if (control == nullptr || control->Window == nullptr || self_ >= 0) {
            // A simple element: the caller asks this object about it.
            return S_FALSE;
        }
        // A control with its own window is represented by that window's client object, so the
        // client gets the object it would also find by going to the child window directly.
        return SystemObjectOfWindow(control->Window, OBJID_CLIENT, object);
    });
}

HRESULT TAccessibleObject::get_accName(VARIANT child, BSTR* name) {
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        // Null means the window itself, whose title serves as its name.
        if (control == nullptr) {
            return ReturnText(WindowText(controls_->Window()), name);
        }
        return ReturnText(WideFromAscii(control->Name), name);
    });
}

HRESULT TAccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        if (control == nullptr || !HasValue(control->Layout->Kind)) {
            return ReturnText({}, value);
        }
        // A memo keeps its text in `Lines`, which go out without first being joined in memory.
        // Past this test only a combo box is left, with the chosen entry in `Text`.
        if (control->Layout->Kind == TControlKind::Memo) {
            return ReturnLines(control->Lines, value);
        }
        return ReturnText(ToWide(control->Text), value);
    });
}

// A label's name is the fixed one from the table, so the text it shows at the moment is told here.
// Other kinds and the window itself have no description.
HRESULT TAccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        if (control == nullptr || !ShowsText(control->Layout->Kind)) {
            return ReturnText({}, description);
        }
        const std::u16string name = FromWide(WideFromAscii(control->Name));
        return ReturnText(ToWide(ShownTextDescription(name, control->Text)), description);
    });
}

HRESULT TAccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr) {
        return E_INVALIDARG;
    }
    // Sets the type to VT_EMPTY without freeing anything, since an out parameter may arrive
    // uninitialised. A question that fails later then leaves an empty variant behind.
    VariantInit(role);
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        role->vt = VT_I4;
        role->lVal = control == nullptr ? ROLE_SYSTEM_CLIENT : Role(control->Layout->Kind);
        return S_OK;
    });
}

HRESULT TAccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(state);
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        // The flags add up: a shown password box that is a tab stop and has the focus reports
        // protected, focusable and focused together.
        LONG flags = 0;
        if (control == nullptr) {
            flags = IsWindowVisible(controls_->Window()) ? 0 : STATE_SYSTEM_INVISIBLE;
        } else {
            flags |= control->Shown ? 0 : STATE_SYSTEM_INVISIBLE;
            const TControlKind kind = control->Layout->Kind;
            flags |= kind == TControlKind::Memo ? STATE_SYSTEM_READONLY : 0;
            flags |= kind == TControlKind::PasswordEdit ? STATE_SYSTEM_PROTECTED : 0;
            // Whether a control can take the focus is read from the live tab stop style of its
            // window; a painted control has no window and so gets neither focus flag.
            if (control->Window != nullptr && (GetWindowLongPtrW(control->Window, GWL_STYLE) & WS_TABSTOP) != 0) {
                flags |= STATE_SYSTEM_FOCUSABLE;
                // GetFocus knows only the focus of the calling thread's own input queue, so this
                // answer depends on running on the window's thread.
                flags |= GetFocus() == control->Window ? STATE_SYSTEM_FOCUSED : 0;
            }
        }
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    });
}

HRESULT TAccessibleObject::get_accFocus(VARIANT* focus) {
    if (focus == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(focus);
    return AnswerComClient([&]() -> HRESULT {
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
            // Painted controls have a null window, and GetFocus returns null when this thread has
            // no focus; without the first test the two would match.
            if (controls[i].Window != nullptr && controls[i].Window == focused) {
                focus->vt = VT_DISPATCH;
                VARIANT id{};
                id.vt = VT_I4;
                // Child ids count from 1, so the control at index 2 is asked for as id 3.
                // get_accChild then reads the controls again and resolves that id itself.
                id.lVal = static_cast<long>(i + 1);
                return get_accChild(id, &focus->pdispVal);
            }
        }
        // Reached when the focus is on the window itself or elsewhere; the variant stays empty.
        return S_FALSE;
    });
}

HRESULT TAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        const bool button = control != nullptr && control->Layout->Kind == TControlKind::Button;
        // The empty text turns into S_FALSE with a null string, so only buttons report an action,
        // the same kind that accDoDefaultAction accepts.
        return ReturnText(button ? L"Press" : L"", action);
    });
}

HRESULT TAccessibleObject::accDoDefaultAction(VARIANT child) {
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        // The press is a message to the button's own window, so a control without one cannot be
        // pressed this way.
        if (control == nullptr || control->Layout->Kind != TControlKind::Button || control->Window == nullptr) {
            return DISP_E_MEMBERNOTFOUND;
        }
        // Posted: the client waits for no dialog that the press may open.
        PostMessageW(control->Window, BM_CLICK, 0, 0);
        // Tells the client that the press was requested; the button acts on it only when its
        // thread takes the message from the queue.
        return S_OK;
    });
}

HRESULT TAccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
        return E_INVALIDARG;
    }
    *left = *top = *width = *height = 0;
    return AboutChild(child, [&](const TAccessibleControl* control) -> HRESULT {
        RECT place{};
        if (control == nullptr) {
            GetClientRect(controls_->Window(), &place);
        } else {
            place = control->Place;
        }
        // Both rectangles are in client coordinates, while MSAA expects screen coordinates. The
        // RECT is passed as its two corner points: with the client area at (300, 200), a place of
        // 10, 20, 110, 45 becomes 310, 220, 410, 245, reported as left 310, top 220, width 100,
        // height 25.
        MapWindowPoints(controls_->Window(), nullptr, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    });
}

HRESULT TAccessibleObject::accHitTest(long left, long top, VARIANT* child) {
    if (child == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(child);
    return AnswerComClient([&]() -> HRESULT {
        if (!controls_->Attached()) {
            return kGone;
        }
        // The client passes screen coordinates; the controls' places are relative to the client
        // area, so the point is converted before any comparison.
        POINT point{left, top};
        ScreenToClient(controls_->Window(), &point);
        RECT client{};
        GetClientRect(controls_->Window(), &client);
        if (!PtInRect(&client, point)) {
            return S_FALSE;
        }
        child->vt = VT_I4;
        // Stands as the answer if no shown control lies under the point.
        child->lVal = CHILDID_SELF;
        if (self_ >= 0) {
            return S_OK;
        }
        // Later controls are drawn above earlier ones, so the last shown control under the point is the one seen.
        const std::vector<TAccessibleControl> controls = controls_->Read();
        // The decrement inside the condition lets an unsigned index run down to 0 without wrapping
        // and skips an empty list. Of three controls it tries indexes 2, 1 and 0; a hit at index 1
        // is returned as child id 2.
        for (std::size_t i = controls.size(); i-- > 0;) {
            if (controls[i].Shown && PtInRect(&controls[i].Place, point)) {
                child->lVal = static_cast<long>(i + 1);
                break;
            }
        }
        return S_OK;
    });
}

// Tells screen readers about a change in one control; `index` is its zero-based place in the list
// that the window's reader returns. An event of 0 means there is nothing to announce, as for a
// text change in a password box or a button.
void AnnounceControlChange(HWND window, const TAccessibleControl& control, std::size_t index,
                           TAccessibleChange change) {
    DWORD event = 0;
    if (change == TAccessibleChange::Text) {
        event = ShowsText(control.Layout->Kind)  ? EVENT_OBJECT_DESCRIPTIONCHANGE
                : HasValue(control.Layout->Kind) ? EVENT_OBJECT_VALUECHANGE
                                                 : 0;
    } else if (control.Window == nullptr) {
        // Only painted controls need this: for a control with its own window, Windows raises the
        // show and hide events itself.
        event = change == TAccessibleChange::Shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE;
    }
    if (event == 0 || window == nullptr) {
        return;
    }
    // A control with a window of its own is an object of its own; a painted one is a child of the client area.
    if (control.Window != nullptr) {
        NotifyWinEvent(event, control.Window, OBJID_CLIENT, CHILDID_SELF);
    } else {
        // The same numbering as in Resolve: index 0 is announced as child 1, so a client that asks
        // back with this id reaches the same control.
        NotifyWinEvent(event, window, OBJID_CLIENT, static_cast<LONG>(index + 1));
    }
}

// The object shares ownership of the link to the window, so a client that still holds it after the
// window has gone can be answered with kGone.
IAccessible* MakeAccessibleObject(std::shared_ptr<TAccessibleControls> controls, int control) {
    return new TAccessibleObject(std::move(controls), control);
}
