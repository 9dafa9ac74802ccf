# 64-bit Windows programs with Debian's MinGW-w64 cross compiler, which the tests run under Debian's 64-bit Wine
# loader in a Wine prefix of the build's own.
set(VARNOLITE_MINGW_TARGET x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/run-under-wine;${CMAKE_BINARY_DIR}/wine-prefix"
        CACHE STRING "Runs a built Windows program: the Wine wrapper and the build's Wine prefix")
endif()
