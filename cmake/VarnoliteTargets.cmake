# Helpers shared by every target of the project: warning flags and test registration.

# Turns the project's warnings on for one target.
function(varnolite_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
    endif()
endfunction()

# Adds a GoogleTest program and registers its cases with CTest under the given labels.
#   varnolite_add_gtest(NAME name SOURCES ... LIBRARIES ... LABELS ...)
function(varnolite_add_gtest)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    if(NOT TARGET GTest::gtest)
        find_package(GTest REQUIRED)
    endif()
    include(GoogleTest)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
    varnolite_warnings(${ARG_NAME})
    if(CMAKE_CROSSCOMPILING)
        varnolite_add_emulated_gtest(${ARG_NAME} "${ARG_LABELS}")
        return()
    endif()
    # Parameterised cases are named by their index: printed parameter values may hold addresses.
    gtest_discover_tests(${ARG_NAME} NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
endfunction()

# Registers a GoogleTest program of a cross build as one CTest test that runs all its cases in one start of the
# emulator (starting a Windows program under Wine costs far more than any case), labelled with the target system.
# Without an emulator (the 32-bit Windows build) the program is only built.
function(varnolite_add_emulated_gtest name labels)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        return()
    endif()
    string(TOLOWER "${CMAKE_SYSTEM_NAME}" system_label)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS "${labels};${system_label}" TIMEOUT 600)
    if(VARNOLITE_EMULATOR_FIXTURE)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${VARNOLITE_EMULATOR_FIXTURE})
    endif()
endfunction()

# Adds every subfolder of the current folder that has a build file, in name order.
function(varnolite_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
