// The accessible object (MSAA's IAccessible) of a window's controls: how a screen reader learns their roles, names,
// values, states and places, painted controls included.
#pragma once

#include "win32/accessible_controls.h"
#include "win32/windows_api.h"

#include <atomic>
#include <memory>
#include <oleacc.h>
#include <vector>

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
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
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

    // Answers a question about `child` with `answer(control)`, the control being null for the object itself: a
    // window gone gives RPC_E_DISCONNECTED and a child that is none of this object's E_INVALIDARG, unasked.
    template <typename TAnswer> HRESULT AboutChild(const VARIANT& child, TAnswer answer) const;

    std::shared_ptr<TAccessibleControls> controls_;
    int self_;
    std::atomic<ULONG> references_{1};
};

// A new object with one reference, for the client area of the window of `controls` (`control` < 0: the named
// controls are its children, simple elements, or objects of their own for those with a child window) or for the one
// control number `control`, served for its own child window.
IAccessible* MakeAccessibleObject(std::shared_ptr<TAccessibleControls> controls, int control);

// What changed of a control, as screen readers are told of it.
enum class TAccessibleChange { Shown, Hidden, Text };

// Tells screen readers (a WinEvent) that `control`, number `index` of the controls of the client area of `window`,
// changed as `change` says: shown or hidden for a control the window paints (the system tells of a child window's
// own showing), and for a new text the answer that shows it: a label's description, a text box's or a list's value.
void AnnounceControlChange(HWND window, const TAccessibleControl& control, std::size_t index, TAccessibleChange change);
