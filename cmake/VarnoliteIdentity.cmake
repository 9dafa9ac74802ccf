# The names the program is known by on the desktop, kept in one place: the desktop entry, the AppStream metainfo,
# the icon's name, the manual page, the package and the program itself (through a generated header) all take them
# from here.

# Reverse-DNS application id: the name of the desktop entry, the metainfo and the theme icon.
set(VARNOLITE_APP_ID "net.varnolite.Varnolite")
# The program's file name. Qt makes the X11 WM_CLASS of the windows from the application name, which is the file name
# unless the program sets another, so this is also the window class the desktop entry's StartupWMClass names.
set(VARNOLITE_EXECUTABLE "varnolite")
set(VARNOLITE_WM_CLASS "${VARNOLITE_EXECUTABLE}")
set(VARNOLITE_DISPLAY_NAME "Varnolite")
set(VARNOLITE_SUMMARY "Trading signals for currency-pair binary options")
set(VARNOLITE_HOMEPAGE "https://varnolite.net/" CACHE STRING "Home page named in the metainfo and the package")
set(VARNOLITE_SCREENSHOT_URL "https://varnolite.net/screenshots/signal-window.png"
    CACHE STRING "Where the published copy of packaging/screenshots/signal-window.png is found")
set(VARNOLITE_MAINTAINER "Varnolite developers <packages@varnolite.net>"
    CACHE STRING "Maintainer named in the package")
# The program's licence (SPDX identifier and text); the code-page data keeps its own terms beside it
# (tools/codepage-table/data), which the Debian copyright file states too.
set(VARNOLITE_LICENSE_SPDX "MIT")
set(VARNOLITE_LICENSE_FILE "${PROJECT_SOURCE_DIR}/LICENSE")
set(VARNOLITE_CODE_PAGE_LICENSE_FILE "${PROJECT_SOURCE_DIR}/tools/codepage-table/data/unicode-license.txt")
# The developer's id in the software centres: the reverse-DNS name of the project's domain.
set(VARNOLITE_DEVELOPER_ID "net.varnolite")
# Who publishes the program: the vendor of the packages and the publisher Windows lists among installed programs.
set(VARNOLITE_PUBLISHER "Varnolite developers")
# The Windows Installer package's upgrade code: the same for every version, so that a newer package finds and
# replaces an installed older one. Never change it.
set(VARNOLITE_WINDOWS_UPGRADE_CODE "3F6324FF-723E-49E3-853E-4B36D148C15C")

# The same names for the program's code: #include "varnolite_identity.h" with varnolite_identity linked.
set(VARNOLITE_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${PROJECT_SOURCE_DIR}/packaging/varnolite_identity.h.in"
               "${VARNOLITE_GENERATED_DIR}/varnolite_identity.h" @ONLY)
add_library(varnolite_identity INTERFACE)
target_include_directories(varnolite_identity INTERFACE "${VARNOLITE_GENERATED_DIR}")
add_library(Varnolite::identity ALIAS varnolite_identity)
