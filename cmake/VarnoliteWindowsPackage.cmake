# What a Windows user downloads, built beside the Windows program into <build>/dist by the target varnolite-msi (in
# `all` of the release builds): the program file, its Windows Installer package (the program and its licence) from packaging/windows/varnolite.wxs
# and their SHA256SUMS, all byte for byte the same from two builds of the same commit, and signed when a certificate
# and key are given. packaging/windows/build_package.cmake does the work; the tests run it too, through
# varnolite_windows_package_arguments.
#
# Signing: VARNOLITE_SIGNING_CERTIFICATE and VARNOLITE_SIGNING_KEY name the certificate and its private key (PEM or
# DER), VARNOLITE_SIGNING_PASSWORD_FILE a file holding the key's password when it has one; as CMake cache variables,
# or when those are empty, as environment variables of the configure step. They are never part of the source tree.
# With VARNOLITE_SIGNING_PKCS11_MODULE the key stays on a PKCS#11 token: VARNOLITE_SIGNING_KEY is then its PKCS#11 URI
# and the password file holds the token's PIN.

find_program(VARNOLITE_WIXL wixl DOC "wixl, the Windows Installer package builder of msitools (Debian package wixl)")
find_program(VARNOLITE_MSIBUILD msibuild DOC "msibuild of msitools (Debian package msitools)")
find_program(VARNOLITE_FAKETIME faketime DOC "faketime (Debian package faketime), which fixes wixl's time stamps")
find_program(VARNOLITE_OSSLSIGNCODE osslsigncode DOC "osslsigncode, the Authenticode signer (Debian package)")

# The arguments of build_package.cmake that every package of this source tree shares: the package source, the
# program's identity and the tools. The caller adds PROGRAM, OUTPUT_DIR, PRODUCT_VERSION and any signing. The time the
# files carry is the cache variable VARNOLITE_SOURCE_DATE_EPOCH when given, else build_package.cmake takes it when it
# runs (SOURCE_DATE_EPOCH from the environment, else the time of the source tree's commit).
function(varnolite_windows_package_arguments out)
    set(epoch "")
    if(DEFINED VARNOLITE_SOURCE_DATE_EPOCH)
        set(epoch "-DSOURCE_DATE_EPOCH=${VARNOLITE_SOURCE_DATE_EPOCH}")
    endif()
    set(${out}
        "-DWXS=${PROJECT_SOURCE_DIR}/packaging/windows/varnolite.wxs"
        "-DICON=${PROJECT_SOURCE_DIR}/assets/varnolite.ico"
        "-DLICENSE=${VARNOLITE_LICENSE_FILE}"
        "-DPRODUCT_NAME=${VARNOLITE_DISPLAY_NAME}"
        "-DSUMMARY=${VARNOLITE_SUMMARY}"
        "-DMANUFACTURER=${VARNOLITE_PUBLISHER}"
        "-DHOMEPAGE=${VARNOLITE_HOMEPAGE}"
        "-DUPGRADE_CODE=${VARNOLITE_WINDOWS_UPGRADE_CODE}"
        "-DPACKAGE_NAME=${VARNOLITE_EXECUTABLE}"
        "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
        ${epoch}
        "-DWIXL=${VARNOLITE_WIXL}"
        "-DMSIBUILD=${VARNOLITE_MSIBUILD}"
        "-DFAKETIME=${VARNOLITE_FAKETIME}"
        "-DOSSLSIGNCODE=${VARNOLITE_OSSLSIGNCODE}"
        PARENT_SCOPE)
endfunction()

# The signing inputs: the cache variable when set, else the environment variable of the same name.
function(varnolite_signing_input name out)
    set(${name} "" CACHE FILEPATH "${ARGN}; when empty, the environment variable ${name} at configure time")
    set(value "${${name}}")
    if(NOT value)
        set(value "$ENV{${name}}")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The target, in the Windows builds only.
if(NOT WIN32 OR NOT TARGET varnolite)
    return()
endif()
foreach(tool VARNOLITE_WIXL VARNOLITE_MSIBUILD VARNOLITE_FAKETIME)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} not found: scripts/setup installs the packaging tools (wixl, msitools, faketime)")
    endif()
endforeach()

varnolite_signing_input(VARNOLITE_SIGNING_CERTIFICATE signing_certificate
                        "Certificate that signs the program file and the package")
varnolite_signing_input(VARNOLITE_SIGNING_KEY signing_key "Private key of VARNOLITE_SIGNING_CERTIFICATE")
varnolite_signing_input(VARNOLITE_SIGNING_PASSWORD_FILE signing_password_file
                        "File holding the password of VARNOLITE_SIGNING_KEY, if it has one")
varnolite_signing_input(VARNOLITE_SIGNING_PKCS11_MODULE signing_pkcs11_module
                        "PKCS#11 module of the token holding VARNOLITE_SIGNING_KEY, when the key is on one")
set(signing_arguments "")
if(signing_certificate OR signing_key)
    if(NOT signing_certificate OR NOT signing_key OR NOT VARNOLITE_OSSLSIGNCODE)
        message(FATAL_ERROR "Signing needs both VARNOLITE_SIGNING_CERTIFICATE and VARNOLITE_SIGNING_KEY, and "
                            "osslsigncode")
    endif()
    list(APPEND signing_arguments "-DSIGNING_CERTIFICATE=${signing_certificate}" "-DSIGNING_KEY=${signing_key}")
    if(signing_password_file)
        list(APPEND signing_arguments "-DSIGNING_PASSWORD_FILE=${signing_password_file}")
    endif()
    if(signing_pkcs11_module)
        list(APPEND signing_arguments "-DSIGNING_PKCS11_MODULE=${signing_pkcs11_module}")
    endif()
    message(STATUS "The Windows program and package are signed with ${signing_certificate}")
endif()

set(VARNOLITE_WINDOWS_DIST_DIR "${PROJECT_BINARY_DIR}/dist")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(package_arch x86)
else()
    set(package_arch x64)
endif()
set(windows_package "${VARNOLITE_WINDOWS_DIST_DIR}/${VARNOLITE_EXECUTABLE}-${PROJECT_VERSION}-${package_arch}.msi")
varnolite_windows_package_arguments(package_arguments)
# scripts/release --program packages a program file built earlier for the same address and version instead of
# building one (a repackaged release, and the release step's test).
set(VARNOLITE_RELEASE_PROGRAM "" CACHE FILEPATH "Program file to package instead of building varnolite")
if(VARNOLITE_RELEASE_PROGRAM)
    set(packaged_program "${VARNOLITE_RELEASE_PROGRAM}")
    set(program_dependency "")
else()
    set(packaged_program "$<TARGET_FILE:varnolite>")
    set(program_dependency varnolite)
endif()
# The release builds (the preset windows) make the downloads with every build; the others on request. The step runs
# each time (about a second): the time it carries follows the commit, which no file the build knows of tells.
set(in_all "")
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(in_all ALL)
endif()
add_custom_target(varnolite-msi ${in_all}
    COMMAND "${CMAKE_COMMAND}" ${package_arguments} ${signing_arguments}
            "-DPROGRAM=${packaged_program}" "-DOUTPUT_DIR=${VARNOLITE_WINDOWS_DIST_DIR}"
            "-DPRODUCT_VERSION=${PROJECT_VERSION}" -P "${PROJECT_SOURCE_DIR}/packaging/windows/build_package.cmake"
    BYPRODUCTS "${VARNOLITE_WINDOWS_DIST_DIR}/${VARNOLITE_EXECUTABLE}.exe" "${windows_package}"
               "${VARNOLITE_WINDOWS_DIST_DIR}/SHA256SUMS"
    DEPENDS ${program_dependency}
    COMMENT "Windows Installer package, program file and checksums in ${VARNOLITE_WINDOWS_DIST_DIR}"
    VERBATIM)

# The demo download (<build>/demo-download): the program as built here, the demo service and a README with the demo
# password, zipped (packaging/windows/build_demo_download.cmake). Only for a build whose service address is the demo
# service's, on this computer: the demo service listens on the loopback address at the port the address names.
find_program(VARNOLITE_ZIP zip DOC "zip (Debian package zip), which packs the demo download")
string(TOLOWER "${VARNOLITE_SERVICE_URL}" service_address)
if(TARGET varnolite-demo-service AND VARNOLITE_ZIP
   AND service_address MATCHES "^http://(127\\.[0-9.]+|localhost|\\[::1\\])(:[0-9]+)?/")
    set(VARNOLITE_DEMO_DOWNLOAD_DIR "${PROJECT_BINARY_DIR}/demo-download")
    set(epoch "")
    if(DEFINED VARNOLITE_SOURCE_DATE_EPOCH)
        set(epoch "-DSOURCE_DATE_EPOCH=${VARNOLITE_SOURCE_DATE_EPOCH}")
    endif()
    add_custom_target(varnolite-demo-download ${in_all}
        COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${VARNOLITE_WINDOWS_DIST_DIR}/${VARNOLITE_EXECUTABLE}.exe"
                "-DDEMO_SERVICE=$<TARGET_FILE:varnolite-demo-service>" "-DLICENSE=${VARNOLITE_LICENSE_FILE}"
                "-DREADME_TEMPLATE=${PROJECT_SOURCE_DIR}/packaging/windows/demo_readme.txt"
                "-DOUTPUT_DIR=${VARNOLITE_DEMO_DOWNLOAD_DIR}" "-DPRODUCT_VERSION=${PROJECT_VERSION}"
                "-DARCH=${package_arch}" "-DSERVICE_ADDRESS=${VARNOLITE_SERVICE_URL}"
                "-DHOMEPAGE=${VARNOLITE_HOMEPAGE}" "-DZIP=${VARNOLITE_ZIP}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" ${epoch}
                -P "${PROJECT_SOURCE_DIR}/packaging/windows/build_demo_download.cmake"
        BYPRODUCTS "${VARNOLITE_DEMO_DOWNLOAD_DIR}/varnolite-demo-${PROJECT_VERSION}-${package_arch}.zip"
                   "${VARNOLITE_DEMO_DOWNLOAD_DIR}/SHA256SUMS"
        DEPENDS varnolite-msi varnolite-demo-service
        COMMENT "Demo download in ${VARNOLITE_DEMO_DOWNLOAD_DIR}"
        VERBATIM)
endif()
