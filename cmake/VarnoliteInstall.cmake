# What `cmake --install` puts on a Linux desktop: the program, its desktop entry, AppStream metainfo, the icon in the
# hicolor theme, a manual page, and the machine-readable copyright file and the changelog Debian wants beside them.
# The dates they give are the release's: SOURCE_DATE_EPOCH, else the time of the commit, when the build is configured. The demo service is for development and is installed only on request.
include(GNUInstallDirs)
include(VarnoliteSourceDate)

option(VARNOLITE_INSTALL_DEMO_SERVICE "Install varnolite-demo-service beside the program" OFF)

# The sizes the icon theme gets; tools/assetgen draws each one into assets/icons/hicolor.
set(VARNOLITE_ICON_SIZES 16 24 32 48 64 128 256)

# A licence text as a paragraph body of the Debian copyright format: every line indented by one space, an empty line
# written as " .".
function(varnolite_copyright_paragraph text out)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes the Debian copyright file (packaging/copyright.in) from LICENSE and the code-page data's terms, so that each
# text is kept once, in the file that ships with the source.
function(varnolite_write_copyright_file path)
    file(READ "${VARNOLITE_LICENSE_FILE}" license)
    if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n+(Permission .*)$")
        message(FATAL_ERROR "${VARNOLITE_LICENSE_FILE}: no copyright line followed by the permission notice")
    endif()
    set(VARNOLITE_COPYRIGHT "${CMAKE_MATCH_1}")
    varnolite_copyright_paragraph("${CMAKE_MATCH_2}" VARNOLITE_LICENSE_TEXT)
    file(READ "${VARNOLITE_CODE_PAGE_LICENSE_FILE}" code_page_license)
    if(NOT code_page_license MATCHES "Copyright © ([^\n]+)")
        message(FATAL_ERROR "${VARNOLITE_CODE_PAGE_LICENSE_FILE}: no copyright line")
    endif()
    set(VARNOLITE_CODE_PAGE_COPYRIGHT "${CMAKE_MATCH_1}")
    varnolite_copyright_paragraph("${code_page_license}" VARNOLITE_CODE_PAGE_LICENSE_TEXT)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${path}" @ONLY)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${VARNOLITE_LICENSE_FILE}" "${VARNOLITE_CODE_PAGE_LICENSE_FILE}")
endfunction()

# Sets `out` to `file` compressed as Debian wants manual pages and changelogs (`file`.gz beside it), or to `file` itself
# when gzip is missing; -n leaves out the name and time stamp, so the bytes depend only on the text.
function(varnolite_gzip file out)
    find_program(VARNOLITE_GZIP gzip)
    set(result "${file}")
    if(VARNOLITE_GZIP)
        execute_process(COMMAND "${VARNOLITE_GZIP}" -9 -n -c INPUT_FILE "${file}" OUTPUT_FILE "${file}.gz"
                        RESULT_VARIABLE status)
        if(status EQUAL 0)
            set(result "${file}.gz")
        endif()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(varnolite_install_desktop_files)
    set(out "${PROJECT_BINARY_DIR}/packaging")
    string(TOUPPER "${VARNOLITE_EXECUTABLE}" VARNOLITE_MAN_NAME)
    varnolite_source_date_epoch("${PROJECT_SOURCE_DIR}" release_epoch)
    varnolite_format_epoch("${release_epoch}" "%Y-%m-%d" VARNOLITE_RELEASE_DATE)
    # The changelog's date, as RFC 5322 writes it.
    varnolite_format_epoch("${release_epoch}" "%a, %d %b %Y %H:%M:%S +0000" VARNOLITE_RELEASE_TIME)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/varnolite.desktop.in" "${out}/${VARNOLITE_APP_ID}.desktop" @ONLY)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/varnolite.metainfo.xml.in"
                   "${out}/${VARNOLITE_APP_ID}.metainfo.xml" @ONLY)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/varnolite.1.in" "${out}/${VARNOLITE_EXECUTABLE}.1" @ONLY)

    install(FILES "${out}/${VARNOLITE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${out}/${VARNOLITE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    foreach(size IN LISTS VARNOLITE_ICON_SIZES)
        set(theme_folder "icons/hicolor/${size}x${size}/apps")
        install(FILES "${PROJECT_SOURCE_DIR}/assets/${theme_folder}/varnolite.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/${theme_folder}"
                RENAME "${VARNOLITE_APP_ID}.png")
    endforeach()

    varnolite_gzip("${out}/${VARNOLITE_EXECUTABLE}.1" man_page)
    install(FILES "${man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

    # Where Debian looks for a package's terms and history: /usr/share/doc/PACKAGE.
    set(doc_folder "${CMAKE_INSTALL_DATAROOTDIR}/doc/${VARNOLITE_EXECUTABLE}")
    varnolite_write_copyright_file("${out}/copyright")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${out}/changelog" @ONLY)
    varnolite_gzip("${out}/changelog" changelog)
    install(FILES "${out}/copyright" "${changelog}" DESTINATION "${doc_folder}")
endfunction()

if(TARGET varnolite)
    install(TARGETS varnolite RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    varnolite_install_desktop_files()
endif()
if(VARNOLITE_INSTALL_DEMO_SERVICE AND TARGET varnolite-demo-service)
    install(TARGETS varnolite-demo-service RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
