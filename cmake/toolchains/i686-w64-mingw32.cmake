# 32-bit Windows programs (the shipped build) with Debian's MinGW-w64 cross compiler. They are checked as files here:
# the build machines run no 32-bit programs.
set(VARNOLITE_MINGW_TARGET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
