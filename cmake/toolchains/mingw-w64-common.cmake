# Shared part of the MinGW-w64 toolchains: Debian's cross compilers of the given target, with POSIX threads (the
# tests use std::thread), and every runtime library linked in so that a program needs no DLL outside Windows.
#   set(VARNOLITE_MINGW_TARGET <triple>) before including this file.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER "${VARNOLITE_MINGW_TARGET}-gcc-posix")
set(CMAKE_CXX_COMPILER "${VARNOLITE_MINGW_TARGET}-g++-posix")
set(CMAKE_RC_COMPILER "${VARNOLITE_MINGW_TARGET}-windres")

set(CMAKE_FIND_ROOT_PATH "/usr/${VARNOLITE_MINGW_TARGET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread are linked statically; Windows' own libraries stay import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Two builds of the same source give the same program files (cmake/toolchains/mingw-w64-reproducible.cmake), applied
# right after the project() call, so that build folders configured before keep no stale flags.
if(NOT CMAKE_PROJECT_INCLUDE)
    set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-reproducible.cmake")
endif()
