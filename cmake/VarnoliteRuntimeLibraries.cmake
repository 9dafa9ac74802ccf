# The libraries the Linux program opens with dlopen at their first use instead of linking them, named once: the code
# opens each by the soname given here (a compile definition VARNOLITE_<NAME>_SONAME of the target that opens it), and
# the Debian package depends on the package that holds it (cmake/VarnolitePackage.cmake), which dpkg-shlibdeps cannot
# see in the program's links.

# libcurl, at the first service query; 7.80.0 is the oldest release with every function the fetch resolves.
set(VARNOLITE_CURL_SONAME "libcurl.so.4")
set(VARNOLITE_CURL_MINIMUM_VERSION "7.80.0")
# The sound client's simple API, at the first alert.
set(VARNOLITE_PULSE_SIMPLE_SONAME "libpulse-simple.so.0")
# libjpeg, to decode the password dialog's picture.
set(VARNOLITE_JPEG_SONAME "libjpeg.so.62")
set(VARNOLITE_RUNTIME_LIBRARIES CURL PULSE_SIMPLE JPEG)

# Gives `target` the sonames of the named libraries as string definitions: varnolite_opens_at_first_use(target CURL).
function(varnolite_opens_at_first_use target)
    foreach(name IN LISTS ARGN)
        if(NOT DEFINED VARNOLITE_${name}_SONAME)
            message(FATAL_ERROR "varnolite_opens_at_first_use: no library ${name} in VarnoliteRuntimeLibraries.cmake")
        endif()
        target_compile_definitions(${target} PRIVATE "VARNOLITE_${name}_SONAME=\"${VARNOLITE_${name}_SONAME}\"")
    endforeach()
endfunction()
