// libcurl, loaded from the system at the first service query rather than at start-up.
#include "service/curl/curl_library.h"

#include <dlfcn.h>

namespace {

// The soname of libcurl's ABI, as packaged (libcurl4).
constexpr const char* kLibraryName = "libcurl.so.4";

struct TLoaded {
    TCurlLibrary Functions;
    bool Complete = false;
    std::string Error;
};

template <typename TFunction> bool Resolve(void* library, const char* name, TFunction& function, std::string& error) {
    function = reinterpret_cast<TFunction>(dlsym(library, name));
    if (!function && error.empty()) {
        error = std::string(kLibraryName) + " lacks " + name;
    }
    return function != nullptr;
}

bool ResolveAll(void* library, TCurlLibrary& f, std::string& error) {
    // Every lookup runs, so that the first one missing is the one named.
    bool all = Resolve(library, "curl_global_init", f.GlobalInit, error);
    all &= Resolve(library, "curl_global_cleanup", f.GlobalCleanup, error);
    all &= Resolve(library, "curl_easy_init", f.EasyInit, error);
    all &= Resolve(library, "curl_easy_cleanup", f.EasyCleanup, error);
    all &= Resolve(library, "curl_easy_setopt", f.EasySetopt, error);
    all &= Resolve(library, "curl_easy_getinfo", f.EasyGetinfo, error);
    all &= Resolve(library, "curl_easy_strerror", f.EasyStrerror, error);
    all &= Resolve(library, "curl_multi_init", f.MultiInit, error);
    all &= Resolve(library, "curl_multi_cleanup", f.MultiCleanup, error);
    all &= Resolve(library, "curl_multi_add_handle", f.MultiAddHandle, error);
    all &= Resolve(library, "curl_multi_remove_handle", f.MultiRemoveHandle, error);
    all &= Resolve(library, "curl_multi_perform", f.MultiPerform, error);
    all &= Resolve(library, "curl_multi_poll", f.MultiPoll, error);
    all &= Resolve(library, "curl_multi_info_read", f.MultiInfoRead, error);
    all &= Resolve(library, "curl_multi_strerror", f.MultiStrerror, error);
    all &= Resolve(library, "curl_slist_append", f.SlistAppend, error);
    all &= Resolve(library, "curl_slist_free_all", f.SlistFreeAll, error);
    return all;
}

TLoaded Load() {
    TLoaded loaded;
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loaded.Error = why ? why : "dlopen failed";
        return loaded;
    }
    loaded.Complete = ResolveAll(library, loaded.Functions, loaded.Error);
    if (!loaded.Complete) {
        dlclose(library);
    }
    // Otherwise kept open for the rest of the program: libcurl's global state is cleaned up only at its end.
    return loaded;
}

const TLoaded& Loaded() {
    // A function-local static is initialised exactly once, even when threads race for it.
    static const TLoaded loaded = Load();
    return loaded;
}

} // namespace

const TCurlLibrary* TCurlLibrary::Get() {
    return Loaded().Complete ? &Loaded().Functions : nullptr;
}

const std::string& TCurlLibrary::LoadError() {
    return Loaded().Error;
}
