// A shared library of the system, opened at run time rather than linked, with its functions looked up by name.
#include "service/system_library.h"

#include <dlfcn.h>

TSystemLibrary::TSystemLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : name_ + ": dlopen failed";
    }
}

bool TSystemLibrary::Opened() const {
    return handle_ != nullptr;
}

const std::string& TSystemLibrary::Error() const {
    return error_;
}

void TSystemLibrary::Close() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* TSystemLibrary::Symbol(const char* name) {
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    if (!symbol && error_.empty()) {
        error_ = name_ + " lacks " + name;
    }
    return symbol;
}
