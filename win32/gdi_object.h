// Owner of one GDI object (bitmap, font, brush): the object is deleted with its owner.
#pragma once

#include "win32/windows_api.h"

#include <utility>

// Move-only ownership in which a null handle means nothing is held: a move takes the handle and
// leaves null behind, so only the last holder passes it to DeleteObject.
template <typename THandle> class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(THandle handle) : handle_(handle) {}
    TGdiObject(TGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept {
        // Without this test, moving an object onto itself would delete its handle and leave it
        // empty.
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    ~TGdiObject() { Reset(); }

    // Ownership stays here: callers must not delete the handle or use it after this object is
    // destroyed or assigned to.
    THandle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void Reset() {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
            handle_ = nullptr;
        }
    }

    THandle handle_ = nullptr;
};
