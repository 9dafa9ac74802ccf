# Builds the demo download, run as `cmake -D NAME=VALUE ... -P build_demo_download.cmake` by the Windows build's
# target varnolite-demo-download (cmake/VarnoliteWindowsPackage.cmake), into OUTPUT_DIR:
#   varnolite-demo-VERSION-ARCH.zip   the program built for the demo address, the demo service, the licence and a
#                                     README.txt with the demo password (demo_readme.txt)
#   SHA256SUMS                        its SHA-256, in the format `sha256sum -c` reads
# byte for byte the same from two builds of the same commit: the files carry SOURCE_DATE_EPOCH, in a fixed order,
# without owners.
#
# Required: PROGRAM, DEMO_SERVICE, LICENSE, README_TEMPLATE, OUTPUT_DIR, PRODUCT_VERSION, ARCH, SERVICE_ADDRESS,
# HOMEPAGE, ZIP (the zip tool), SOURCE_DIR; SOURCE_DATE_EPOCH as in build_package.cmake.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/VarnoliteSourceDate.cmake")

foreach(required PROGRAM DEMO_SERVICE LICENSE README_TEMPLATE OUTPUT_DIR PRODUCT_VERSION ARCH SERVICE_ADDRESS HOMEPAGE
                 ZIP)
    if("${${required}}" STREQUAL "")
        message(FATAL_ERROR "build_demo_download.cmake: ${required} is not set")
    endif()
endforeach()
varnolite_file_epoch("${SOURCE_DATE_EPOCH}" "${SOURCE_DIR}" SOURCE_DATE_EPOCH)

set(zip_name "varnolite-demo-${PRODUCT_VERSION}-${ARCH}.zip")
set(staging "${OUTPUT_DIR}/files")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${staging}")
file(COPY_FILE "${PROGRAM}" "${staging}/varnolite.exe")
file(COPY_FILE "${DEMO_SERVICE}" "${staging}/varnolite-demo-service.exe")
file(COPY_FILE "${LICENSE}" "${staging}/LICENSE.txt")
# Windows' own editors expect CRLF line ends in a text file.
file(READ "${README_TEMPLATE}" readme)
string(REPLACE "@VERSION@" "${PRODUCT_VERSION}" readme "${readme}")
string(REPLACE "@ADDRESS@" "${SERVICE_ADDRESS}" readme "${readme}")
string(REPLACE "@HOMEPAGE@" "${HOMEPAGE}" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${staging}/README.txt" "${readme}")

set(members varnolite.exe varnolite-demo-service.exe README.txt LICENSE.txt)
foreach(member IN LISTS members)
    file(CHMOD "${staging}/${member}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND touch -m -d "@${SOURCE_DATE_EPOCH}" "${staging}/${member}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# A zip keeps each file's time in local time and, without -X, the owner's ids: both fixed.
set(ENV{TZ} UTC)
execute_process(COMMAND "${ZIP}" -X -D -q -9 "${OUTPUT_DIR}/${zip_name}" ${members} WORKING_DIRECTORY "${staging}"
                RESULT_VARIABLE status ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "build_demo_download.cmake: zip failed (${status}): ${output}")
endif()
file(REMOVE_RECURSE "${staging}")
file(SHA256 "${OUTPUT_DIR}/${zip_name}" hash)
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${hash}  ${zip_name}\n")
