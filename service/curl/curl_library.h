// libcurl, loaded from the system at the first service query rather than at start-up.
#pragma once

#include "service/system_library.h"

#include <curl/curl.h>
#include <string>

// The functions of libcurl the fetch uses. The library, with its TLS, resolver and compression libraries, is opened
// with dlopen by the first call of Get, so that a program starts without mapping or initialising any of them.
struct TCurlLibrary {
    // The soname of libcurl's ABI (cmake/VarnoliteRuntimeLibraries.cmake).
    static const char* const kLibraryName;

    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_global_cleanup) GlobalCleanup = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_strerror) MultiStrerror = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        return std::tuple{
            TLibraryFunction{"curl_global_init", &TCurlLibrary::GlobalInit},
            TLibraryFunction{"curl_global_cleanup", &TCurlLibrary::GlobalCleanup},
            TLibraryFunction{"curl_easy_init", &TCurlLibrary::EasyInit},
            TLibraryFunction{"curl_easy_cleanup", &TCurlLibrary::EasyCleanup},
            TLibraryFunction{"curl_easy_setopt", &TCurlLibrary::EasySetopt},
            TLibraryFunction{"curl_easy_getinfo", &TCurlLibrary::EasyGetinfo},
            TLibraryFunction{"curl_easy_strerror", &TCurlLibrary::EasyStrerror},
            TLibraryFunction{"curl_multi_init", &TCurlLibrary::MultiInit},
            TLibraryFunction{"curl_multi_cleanup", &TCurlLibrary::MultiCleanup},
            TLibraryFunction{"curl_multi_add_handle", &TCurlLibrary::MultiAddHandle},
            TLibraryFunction{"curl_multi_remove_handle", &TCurlLibrary::MultiRemoveHandle},
            TLibraryFunction{"curl_multi_perform", &TCurlLibrary::MultiPerform},
            TLibraryFunction{"curl_multi_poll", &TCurlLibrary::MultiPoll},
            TLibraryFunction{"curl_multi_info_read", &TCurlLibrary::MultiInfoRead},
            TLibraryFunction{"curl_multi_strerror", &TCurlLibrary::MultiStrerror},
            TLibraryFunction{"curl_slist_append", &TCurlLibrary::SlistAppend},
            TLibraryFunction{"curl_slist_free_all", &TCurlLibrary::SlistFreeAll},
        };
    }

    // The loaded library, or null when it could not be opened or lacks a function. Loaded once, from whichever
    // thread comes first, and kept for the life of the program.
    static const TCurlLibrary* Get();

    // Why Get gave null, for the log; empty when the library is loaded.
    static const std::string& LoadError();
};
