// libcurl, loaded from the system at the first service query rather than at start-up.
#include "service/curl/curl_library.h"

#include "service/system_library.h"

const char* const TCurlLibrary::kLibraryName = VARNOLITE_CURL_SONAME;

bool TCurlLibrary::Resolve(TSystemLibrary& library, TCurlLibrary& f) {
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

// Kept open for the rest of the program once loaded: libcurl's global state is cleaned up only at its end.
const TCurlLibrary* TCurlLibrary::Get() {
    return TLoadedLibrary<TCurlLibrary>::Get();
}

const std::string& TCurlLibrary::LoadError() {
    return TLoadedLibrary<TCurlLibrary>::LoadError();
}
