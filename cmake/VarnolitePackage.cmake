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

# The package holding a library the program opens at run time, as "name" or "name (>= version)": the installed
# package that owns the soname, so that the name follows the distribution the package is built on.
function(varnolite_debian_package_of library out)
    set(soname "${VARNOLITE_${library}_SONAME}")
    execute_process(COMMAND dpkg-query --search "*/${soname}" OUTPUT_VARIABLE owners ERROR_QUIET
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT owners MATCHES "^([a-z0-9][a-z0-9.+-]+)[:,]")
        message(FATAL_ERROR "No installed Debian package holds ${soname}: scripts/setup installs it")
    endif()
    set(package "${CMAKE_MATCH_1}")
    if(VARNOLITE_${library}_MINIMUM_VERSION)
        string(APPEND package " (>= ${VARNOLITE_${library}_MINIMUM_VERSION})")
    endif()
    set(${out} "${package}" PARENT_SCOPE)
endfunction()

# Loaded at run time, so invisible to dpkg-shlibdeps: the X11 platform plugin's companions and the font the windows
# fall back to where the Windows families are missing (both loaded by Qt), and the libraries the program opens at
# their first use (cmake/VarnoliteRuntimeLibraries.cmake). The alert sound needs a PulseAudio-compatible sound
# server, but the windows work without one.
set(runtime_packages qt6-qpa-plugins fonts-open-sans)
if(NOT WIN32)
    foreach(library IN LISTS VARNOLITE_RUNTIME_LIBRARIES)
        varnolite_debian_package_of(${library} package)
        list(APPEND runtime_packages "${package}")
    endforeach()
endif()
list(JOIN runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")

include(CPack)
