# Flags that make the MinGW-w64 builds reproducible: two builds of the same source, in other folders and at other
# times, give byte-identical program files. Read after the project() call through CMAKE_PROJECT_INCLUDE, which the
# MinGW-w64 toolchain files set. The linker adds no build id to a Windows program unless asked, and the resource
# compiler writes no date.
include_guard(GLOBAL)

# The linker writes no time stamp into the program file's header.
add_link_options(-Wl,--no-insert-timestamp)

# No absolute folder name reaches what the compilers write (debug sections, __FILE__): paths under the source tree
# are written relative to it, those under the build folder relative to that. GCC tries the last map first, so the
# build folder (often inside the source tree) comes last.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
