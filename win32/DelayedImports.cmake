# Delay-loaded DLLs: import libraries whose functions load their DLL at the first call instead of at start-up.

# The program's delay-loaded DLLs and the functions it calls from each, with their 32-bit stdcall argument sizes.
# The sizes must be those of the system's 32-bit import libraries, which the shipped build's own check compares
# (tests/windows/check_delayed_stdcall_sizes.cmake): a wrong one links, and fails only when the function is called.
set(VARNOLITE_DELAYED_DLLS oleacc oleaut32 wininet winmm)
set(VARNOLITE_DELAYED_oleacc_FUNCTIONS AccessibleObjectFromWindow@16 LresultFromObject@12)
set(VARNOLITE_DELAYED_oleaut32_FUNCTIONS SysAllocStringLen@8 VariantInit@4)
set(VARNOLITE_DELAYED_wininet_FUNCTIONS
    HttpOpenRequestW@32 HttpQueryInfoW@20 HttpSendRequestW@20 InternetCloseHandle@4 InternetConnectW@32
    InternetCrackUrlW@16 InternetOpenW@20 InternetQueryDataAvailable@16 InternetReadFile@16 InternetSetOptionW@16
    InternetSetStatusCallbackW@8)
set(VARNOLITE_DELAYED_winmm_FUNCTIONS sndPlaySoundW@8)

# Makes a delay-loading import library for `dll` from its functions, each named with its 32-bit stdcall argument
# size ("InternetOpenW@20"); the size is dropped for 64-bit targets, which have no such decoration. The library is
# the imported target Varnolite::<dll>_delayed, which links the DLL's plain import library after itself: whatever
# else asks for that library too, the delay-loading one comes first on the link line and so wins.
#   varnolite_delayed_import_library(dll [WITHOUT_IMPORT_LIBRARY] function ...)
# WITHOUT_IMPORT_LIBRARY links no plain import library: for a DLL that has none (the tests' missing one).
function(varnolite_delayed_import_library dll)
    cmake_parse_arguments(ARG "WITHOUT_IMPORT_LIBRARY" "" "" ${ARGN})
    set(definitions "LIBRARY ${dll}.dll\nEXPORTS\n")
    foreach(function IN LISTS ARG_UNPARSED_ARGUMENTS)
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            string(REGEX REPLACE "@[0-9]+$" "" function "${function}")
        endif()
        string(APPEND definitions "    ${function}\n")
    endforeach()
    set(definition_file "${CMAKE_CURRENT_BINARY_DIR}/delayed/${dll}.def")
    set(library "${CMAKE_CURRENT_BINARY_DIR}/delayed/lib${dll}_delayed.a")
    file(CONFIGURE OUTPUT "${definition_file}" CONTENT "${definitions}")
    # On 32-bit targets the DLL exports the plain names the decorated ones stand for.
    set(kill_at "")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(kill_at --kill-at)
    endif()
    add_custom_command(OUTPUT "${library}"
        COMMAND "${CMAKE_DLLTOOL}" --input-def "${definition_file}" --dllname "${dll}.dll" ${kill_at}
                --output-delaylib "${library}"
        DEPENDS "${definition_file}"
        COMMENT "Delay-loading import library of ${dll}.dll"
        VERBATIM)
    add_custom_target(varnolite_${dll}_delayed_library DEPENDS "${library}")
    add_library(Varnolite::${dll}_delayed STATIC IMPORTED GLOBAL)
    set_target_properties(Varnolite::${dll}_delayed PROPERTIES IMPORTED_LOCATION "${library}")
    if(NOT ARG_WITHOUT_IMPORT_LIBRARY)
        set_target_properties(Varnolite::${dll}_delayed PROPERTIES INTERFACE_LINK_LIBRARIES ${dll})
    endif()
    add_dependencies(Varnolite::${dll}_delayed varnolite_${dll}_delayed_library)
endfunction()
