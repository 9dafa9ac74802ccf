# The Debian package of the program (`cpack -G DEB` in the build folder): what `cmake --install` puts under /usr (the
# DEB generator's prefix), with the shared-library dependencies worked out by dpkg-shlibdeps and the run-time pieces
# Qt loads by name. `cpack --config CPackSourceConfig.cmake` packs the source.
set(CPACK_PACKAGE_NAME "${VARNOLITE_EXECUTABLE}")
set(CPACK_PACKAGE_VENDOR "${VARNOLITE_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${VARNOLITE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VARNOLITE_SUMMARY}")
# Debian's extended description: lines of at most 80 columns (CPack indents each by one space).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Varnolite asks for the subscriber password of a trading-signal service and"
    "checks it with the service. A small window then shows the service's current"
    "signal (CALL, PUT or NO TRADE), four yes/no criteria and a short trade log,"
    "refreshed every 15 seconds, and plays an alert sound whenever the signal"
    "changes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VARNOLITE_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "TXZ")
# The source package holds what Git tracks: no build folders, no Git data (a folder, or a file in a work tree).
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build/" "/build-[^/]*/")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: the X11 platform plugin's companions and the font the windows
# fall back to where the Windows families are missing (both loaded by Qt), libcurl (opened at the first query), the
# sound client (opened at the first alert) and libjpeg (opened to decode the dialog's picture). The alert sound needs a PulseAudio-compatible sound server, but the
# windows work without one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-open-sans, libcurl4 (>= 7.80.0), libpulse0, libjpeg62-turbo")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")

include(CPack)
