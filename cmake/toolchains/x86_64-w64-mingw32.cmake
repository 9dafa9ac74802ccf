# 64-bit Windows programs with Debian's MinGW-w64 cross compiler, built only for scripts/bench, which times their
# start-up under Debian's 64-bit Wine loader: under it they run natively, where the shipped 32-bit build would run
# through an emulator whose speed the figures would measure instead. Nothing here is tested or shipped.
set(VARNOLITE_MINGW_TARGET x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
