# Builds what a Windows user downloads, run as `cmake -D NAME=VALUE ... -P build_package.cmake` by the build
# (target varnolite-msi, cmake/VarnoliteWindowsPackage.cmake) and by the tests, into OUTPUT_DIR:
#   varnolite.exe                      the program file, signed when a certificate and key are given
#   varnolite-VERSION-ARCH.msi         the Windows Installer package of it and its licence (varnolite.wxs), signed
#                                      likewise
#   SHA256SUMS                         the SHA-256 of both, in the format `sha256sum -c` reads
# The bytes depend only on the inputs: the file times inside the package and its own time stamps are
# SOURCE_DATE_EPOCH, and its product and package codes are derived from its version and content instead of drawn at
# random, so two builds of the same commit give the same files.
#
# Required: PROGRAM, OUTPUT_DIR, PRODUCT_VERSION (three numbers), WXS, ICON, LICENSE, PRODUCT_NAME, SUMMARY, MANUFACTURER,
# HOMEPAGE, UPGRADE_CODE, PACKAGE_NAME (the file name's first part), and the tools WIXL, MSIBUILD, FAKETIME.
# The time (seconds since 1970, 1980 or later): SOURCE_DATE_EPOCH when given, else from the environment, else the time
# of the commit the Git work tree SOURCE_DIR is at, else 1980-01-01, the earliest time a cabinet holds.
# Signing (optional): SIGNING_CERTIFICATE and SIGNING_KEY (PEM or DER files), SIGNING_PASSWORD_FILE when the key is
# encrypted, and the tool OSSLSIGNCODE. With SIGNING_PKCS11_MODULE (a PKCS#11 module's file) the key stays on the token:
# SIGNING_KEY is its PKCS#11 URI and SIGNING_PASSWORD_FILE holds the token's PIN.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/VarnoliteSourceDate.cmake")

foreach(required PROGRAM OUTPUT_DIR PRODUCT_VERSION WXS ICON LICENSE PRODUCT_NAME SUMMARY MANUFACTURER HOMEPAGE
                 UPGRADE_CODE PACKAGE_NAME WIXL MSIBUILD FAKETIME)
    if("${${required}}" STREQUAL "")
        message(FATAL_ERROR "build_package.cmake: ${required} is not set")
    endif()
endforeach()
if(NOT PRODUCT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "build_package.cmake: PRODUCT_VERSION ${PRODUCT_VERSION} is not three numbers")
endif()
varnolite_file_epoch("${SOURCE_DATE_EPOCH}" "${SOURCE_DIR}" SOURCE_DATE_EPOCH)
# Cabinets keep MS-DOS file times, which start in 1980.
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" OR SOURCE_DATE_EPOCH LESS 315532800)
    message(FATAL_ERROR "build_package.cmake: SOURCE_DATE_EPOCH ${SOURCE_DATE_EPOCH} is not a time after 1980")
endif()
set(signing OFF)
if(SIGNING_CERTIFICATE OR SIGNING_KEY)
    if(NOT SIGNING_CERTIFICATE OR NOT SIGNING_KEY OR NOT OSSLSIGNCODE)
        message(FATAL_ERROR "build_package.cmake: signing needs SIGNING_CERTIFICATE, SIGNING_KEY and OSSLSIGNCODE")
    endif()
    set(signing ON)
endif()

# Runs one tool and stops the build with its output when it fails.
#   run_tool(COMMAND... [WORKING_DIRECTORY folder])
function(run_tool)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "" ${ARGN})
    set(folder "")
    if(ARG_WORKING_DIRECTORY)
        set(folder WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}")
    endif()
    execute_process(COMMAND ${ARG_UNPARSED_ARGUMENTS} ${folder} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARG_UNPARSED_ARGUMENTS})
        message(FATAL_ERROR "build_package.cmake: ${command}\nfailed (${status}):\n${output}")
    endif()
endfunction()

# The package's processor, read from the program file's header: x86 for i386, x64 for x86-64.
function(read_program_architecture program out_arch)
    file(READ "${program}" header_offset OFFSET 60 LIMIT 4 HEX)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" header_offset "${header_offset}")
    math(EXPR machine_offset "0x${header_offset} + 4")
    file(READ "${program}" machine OFFSET ${machine_offset} LIMIT 2 HEX)
    if(machine STREQUAL "4c01")
        set(${out_arch} x86 PARENT_SCOPE)
    elseif(machine STREQUAL "6486")
        set(${out_arch} x64 PARENT_SCOPE)
    else()
        message(FATAL_ERROR "build_package.cmake: ${program} is no i386 or x86-64 program file (machine ${machine})")
    endif()
endfunction()

# Sets a file's modification time to SOURCE_DATE_EPOCH: the cabinet keeps it.
function(set_source_date file)
    run_tool(touch -m -d "@${SOURCE_DATE_EPOCH}" "${file}")
endfunction()

# Signs a program file or a package in place with an Authenticode SHA-256 signature whose signing time is
# SOURCE_DATE_EPOCH, so that a signed build with the same key is reproducible too.
function(sign_in_place file)
    set(password "")
    if(SIGNING_PASSWORD_FILE)
        set(password -readpass "${SIGNING_PASSWORD_FILE}")
    endif()
    set(token "")
    if(SIGNING_PKCS11_MODULE)
        set(token -pkcs11module "${SIGNING_PKCS11_MODULE}")
    endif()
    file(REMOVE "${file}.signed")
    run_tool("${OSSLSIGNCODE}" sign ${token} -certs "${SIGNING_CERTIFICATE}" -key "${SIGNING_KEY}" ${password}
             -h sha256 -n "${PRODUCT_NAME}" -i "${HOMEPAGE}" -time "${SOURCE_DATE_EPOCH}"
             -in "${file}" -out "${file}.signed")
    file(RENAME "${file}.signed" "${file}")
endfunction()

# Writes the package code (which wixl draws at random) into the package's summary information, with the subject,
# author and template wixl wrote. Called without run_tool: the template's ';' would split a passed-on list.
function(set_package_code package code)
    execute_process(COMMAND "${MSIBUILD}" "${package}" -s "${PRODUCT_NAME} ${PRODUCT_VERSION}" "${MANUFACTURER}"
                            "${template}" "{${code}}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "build_package.cmake: msibuild could not set the package code (${status}):\n${output}")
    endif()
endfunction()

read_program_architecture("${PROGRAM}" arch)
if(arch STREQUAL "x86")
    set(template "Intel;1033")
else()
    set(template "x64;1033")
endif()
set(package "${OUTPUT_DIR}/${PACKAGE_NAME}-${PRODUCT_VERSION}-${arch}.msi")
set(program_copy "${OUTPUT_DIR}/${PACKAGE_NAME}.exe")

# A package of an earlier version must not be left beside the new checksums.
file(GLOB earlier_packages "${OUTPUT_DIR}/${PACKAGE_NAME}-*.msi")
file(REMOVE ${earlier_packages} "${OUTPUT_DIR}/SHA256SUMS")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(COPY_FILE "${PROGRAM}" "${program_copy}")
if(signing)
    sign_in_place("${program_copy}")
endif()
set_source_date("${program_copy}")

# Each version, and each build of a version with other content, is another product to Windows Installer (a major
# upgrade, which replaces the installed one), so its product code is derived from the upgrade code, the version, the
# processor and the content; the same content gives the same product, which is installed already.
set(content "")
foreach(input IN ITEMS "${program_copy}" "${LICENSE}" "${ICON}" "${WXS}")
    file(SHA256 "${input}" input_hash)
    string(APPEND content "${input_hash}")
endforeach()
string(UUID product_code NAMESPACE "${UPGRADE_CODE}" NAME "product ${PRODUCT_VERSION} ${arch} ${content}" TYPE SHA1
       UPPER)

# wixl stamps the package with the current time, which SOURCE_DATE_EPOCH replaces, frozen, in UTC (the cabinet's
# file times are local times). It finds the files the package holds only by paths relative to its working folder.
set(ENV{SOURCE_DATE_EPOCH} "${SOURCE_DATE_EPOCH}")
string(TIMESTAMP source_date "%Y-%m-%d %H:%M:%S" UTC)
set(ENV{TZ} UTC)
get_filename_component(program_name "${program_copy}" NAME)
file(RELATIVE_PATH icon_path "${OUTPUT_DIR}" "${ICON}")
file(RELATIVE_PATH license_path "${OUTPUT_DIR}" "${LICENSE}")
run_tool("${FAKETIME}" -f "${source_date}" "${WIXL}" --arch "${arch}" --output "${package}"
         --define "ProductCode=${product_code}" --define "ProductName=${PRODUCT_NAME}"
         --define "ProductVersion=${PRODUCT_VERSION}" --define "Manufacturer=${MANUFACTURER}"
         --define "Summary=${SUMMARY}" --define "HomePage=${HOMEPAGE}" --define "UpgradeCode=${UPGRADE_CODE}"
         --define "IconFile=${icon_path}" --define "ProgramFile=${program_name}"
         --define "ProgramName=${PACKAGE_NAME}.exe"
         --define "LicenseFile=${license_path}"
         "${WXS}"
         WORKING_DIRECTORY "${OUTPUT_DIR}")

# Two columns wixl cannot write. The registry root HKMU (HKLM per machine, HKCU per user) is -1 in the Registry
# table; wixl writes 4, which is no root. And the upper bound of the versions an upgrade removes includes this version
# (msidbUpgradeAttributesVersionMaxInclusive, 0x200), so that another build of it replaces the installed one.
# (Attributes is part of the Upgrade table's key, which SQL cannot change: the table is exported, edited and put
# back.)
run_tool("${MSIBUILD}" "${package}" -q "UPDATE `Registry` SET `Root` = -1 WHERE `Root` = 4")
set(upgrade_table "${OUTPUT_DIR}/Upgrade.idt")
get_filename_component(msitools_dir "${MSIBUILD}" DIRECTORY)
execute_process(COMMAND "${msitools_dir}/msiinfo" export "${package}" Upgrade OUTPUT_FILE "${upgrade_table}"
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${upgrade_table}" upgrades)
string(REGEX REPLACE "\t1\t\tWIX_UPGRADE_DETECTED" "\t513\t\tWIX_UPGRADE_DETECTED" inclusive "${upgrades}")
if(inclusive STREQUAL upgrades)
    message(FATAL_ERROR "build_package.cmake: wixl wrote no Upgrade row with the attributes 1 for older versions:\n"
                        "${upgrades}")
endif()
file(WRITE "${upgrade_table}" "${inclusive}")
run_tool("${MSIBUILD}" "${package}" -i "${upgrade_table}")
file(REMOVE "${upgrade_table}")

# The package code names one package's exact content: first a fixed one, then the one derived from the bytes.
set_package_code("${package}" "00000000-0000-0000-0000-000000000000")
file(SHA256 "${package}" content_hash)
string(UUID package_code NAMESPACE "${UPGRADE_CODE}" NAME "package ${content_hash}" TYPE SHA1 UPPER)
set_package_code("${package}" "${package_code}")
if(signing)
    sign_in_place("${package}")
endif()

set(sums "")
foreach(artifact IN ITEMS "${program_copy}" "${package}")
    file(SHA256 "${artifact}" hash)
    get_filename_component(name "${artifact}" NAME)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${sums}")
