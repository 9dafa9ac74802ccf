// libcurl, loaded from the system at the first service query rather than at start-up.
#include "service/curl/curl_library.h"

#include "service/system_library.h"

namespace {

// The soname of libcurl's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
constexpr const char* kLibraryName = VARNOLITE_CURL_SONAME;

struct TLoaded {
    TCurlLibrary Functions;
    bool Complete = false;
    std::string Error;
};

bool ResolveAll(TSystemLibrary& library, TCurlLibrary& f) {
    // Every lookup runs, so that the first one missing is the one named.
    bool all = library.Resolve("curl_global_init", f.GlobalInit);
    all &= library.Resolve("curl_global_cleanup", f.GlobalCleanup);
    all &= library.Resolve("curl_easy_init", f.EasyInit);
    all &= library.Resolve("curl_easy_cleanup", f.EasyCleanup);
    all &= library.Resolve("curl_easy_setopt", f.EasySetopt);
    all &= library.Resolve("curl_easy_getinfo", f.EasyGetinfo);
    all &= library.Resolve("curl_easy_strerror", f.EasyStrerror);
    all &= library.Resolve("curl_multi_init", f.MultiInit);
    all &= library.Resolve("curl_multi_cleanup", f.MultiCleanup);
    all &= library.Resolve("curl_multi_add_handle", f.MultiAddHandle);
    all &= library.Resolve("curl_multi_remove_handle", f.MultiRemoveHandle);
    all &= library.Resolve("curl_multi_perform", f.MultiPerform);
    all &= library.Resolve("curl_multi_poll", f.MultiPoll);
    all &= library.Resolve("curl_multi_info_read", f.MultiInfoRead);
    all &= library.Resolve("curl_multi_strerror", f.MultiStrerror);
    all &= library.Resolve("curl_slist_append", f.SlistAppend);
    all &= library.Resolve("curl_slist_free_all", f.SlistFreeAll);
    return all;
}

TLoaded Load() {
    TLoaded loaded;
    TSystemLibrary library(kLibraryName);
    loaded.Complete = library.Opened() && ResolveAll(library, loaded.Functions);
    if (!loaded.Complete) {
        loaded.Error = library.Error();
        library.Close();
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
