# Checks the 32-bit stdcall argument sizes of the delay-loaded functions (win32/DelayedImports.cmake) against the
# system's 32-bit import libraries. A wrong size still links into the shipped program, whose delay-loading library is
# made from the list alone, and unbalances the stack at the first call, on a system that these machines cannot run.
#   cmake -DNM=<i686 nm> -DLIBRARY_DIR=<i686 import libraries> -DSOURCE_DIR=<project root> -P <this file>
# Prints "skipped:" and succeeds when the 32-bit MinGW tools or libraries are not installed.
include("${SOURCE_DIR}/win32/DelayedImports.cmake")

if(NOT NM OR NOT EXISTS "${NM}")
    message("skipped: no i686-w64-mingw32-nm")
    return()
endif()

set(problems "")
foreach(dll IN LISTS VARNOLITE_DELAYED_DLLS)
    set(library "${LIBRARY_DIR}/lib${dll}.a")
    if(NOT EXISTS "${library}")
        message("skipped: no ${library}")
        return()
    endif()
    execute_process(COMMAND "${NM}" "${library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "${NM} cannot read ${library}")
    endif()
    foreach(function IN LISTS VARNOLITE_DELAYED_${dll}_FUNCTIONS)
        string(REGEX MATCH "^[^@]+" name "${function}")
        # The import library's code symbol of a stdcall function: an underscore, the name, @ and the size.
        if(NOT symbols MATCHES " T _${function}\n")
            string(REGEX MATCHALL " T _${name}@[0-9]+\n" found "${symbols}")
            string(REGEX REPLACE " T _|\n" "" found "${found}")
            list(APPEND problems "${function} (lib${dll}.a has: ${found})")
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " listed)
    message(FATAL_ERROR "Delay-loaded functions whose 32-bit stdcall size the import library does not have:\n  "
                        "${listed}")
endif()
message("All delay-loaded functions have the stdcall sizes of the 32-bit import libraries")
