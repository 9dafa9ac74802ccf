# 32-bit Windows programs (the shipped build) with Debian's MinGW-w64 cross compiler. The tests run the build's
# programs as they are, through scripts/run-windows (Debian's 32-bit Wine in a root of the project's own).
set(VARNOLITE_MINGW_TARGET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_CURRENT_LIST_DIR}/run-windows-test;${CMAKE_BINARY_DIR}/windows-test-x-server"
        CACHE STRING "Runs a built Windows program: the test wrapper of scripts/run-windows and the run's X server folder")
endif()
