// The resources carried in the program file.
#include "win32/program_resource.h"

// Chains find, load and lock on the process's own executable, where a failure at any step gives an
// empty span.
std::span<const BYTE> ProgramResource(const wchar_t* name, const wchar_t* type) {
    HRSRC resource = FindResourceW(nullptr, name, type);
    HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    // The size is asked of the found handle, not the loaded one.
    return {static_cast<const BYTE*>(bytes), SizeofResource(nullptr, resource)};
}
