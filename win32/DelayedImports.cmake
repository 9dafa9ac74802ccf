# Delay-loaded DLLs: import libraries whose functions load their DLL at the first call instead of at start-up.

# Makes a delay-loading import library for `dll` from its functions, each named with its 32-bit stdcall argument
# size ("InternetOpenW@20"); the size is dropped for 64-bit targets, which have no such decoration. The library is
# the imported target Varnolite::<dll>_delayed, which links the DLL's plain import library after itself: whatever
# else asks for that library too, the delay-loading one comes first on the link line and so wins.
function(varnolite_delayed_import_library dll)
    set(definitions "LIBRARY ${dll}.dll\nEXPORTS\n")
    foreach(function IN LISTS ARGN)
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
    set_target_properties(Varnolite::${dll}_delayed PROPERTIES IMPORTED_LOCATION "${library}"
                                                                INTERFACE_LINK_LIBRARIES ${dll})
    add_dependencies(Varnolite::${dll}_delayed varnolite_${dll}_delayed_library)
endfunction()
