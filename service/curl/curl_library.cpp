// libcurl, loaded from the system at the first service query rather than at start-up.
#include "service/curl/curl_library.h"

#include "service/system_library.h"

const char* const TCurlLibrary::kLibraryName = VARNOLITE_CURL_SONAME;

// Kept open for the rest of the program once loaded: libcurl's global state is cleaned up only at its end.
const TCurlLibrary* TCurlLibrary::Get() {
    return TLoadedLibrary<TCurlLibrary>::Get();
}

const std::string& TCurlLibrary::LoadError() {
    return TLoadedLibrary<TCurlLibrary>::LoadError();
}
