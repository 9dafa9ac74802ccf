# Helpers shared by every target of the project: warning flags and test registration.

# Turns the project's warnings on for one target, as errors when VARNOLITE_WERROR is on. Only the project's own
# targets get them: the flags never reach what the packages of the system build.
function(varnolite_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VARNOLITE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                                 $<$<BOOL:${VARNOLITE_WERROR}>:-Werror>)
    endif()
endfunction()

# How long one test may run before CTest stops it and counts it failed, unless its registration says otherwise.
set(VARNOLITE_TEST_TIMEOUT 60 CACHE STRING "Seconds one CTest test may run unless it asks for more")

# Adds a GoogleTest program and registers each of its cases with CTest under the given labels.
#   varnolite_add_gtest(NAME name SOURCES ... LIBRARIES ... LABELS ...
#                       [TIMEOUT seconds] [TEST_PREFIX prefix] [EXTRA_ARGS arg ...] [PROPERTIES name value ...])
# Every case gets the time-out VARNOLITE_TEST_TIMEOUT, so a hung case fails instead of holding the run; TIMEOUT
# gives a longer one to a program whose cases need it, with a comment beside it that says why. PROPERTIES adds
# further CTest properties to every case. In a cross build the program runs as one test under the emulator.
function(varnolite_add_gtest)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT;TEST_PREFIX"
                          "SOURCES;LIBRARIES;LABELS;PROPERTIES;EXTRA_ARGS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "varnolite_add_gtest: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET GTest::gtest)
        find_package(GTest REQUIRED)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
    # Tests include their helpers by their path from the project root: #include "tests/qt/modal_script.h".
    target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
    varnolite_warnings(${ARG_NAME})
    if(CMAKE_CROSSCOMPILING)
        varnolite_add_emulated_gtest(${ARG_NAME} "${ARG_LABELS}")
        return()
    endif()
    varnolite_add_gtest_runs(TARGET ${ARG_NAME} TEST_PREFIX "${ARG_TEST_PREFIX}" LABELS ${ARG_LABELS}
                             TIMEOUT "${ARG_TIMEOUT}" EXTRA_ARGS ${ARG_EXTRA_ARGS} PROPERTIES ${ARG_PROPERTIES})
endfunction()

# Registers the cases of a GoogleTest program built by varnolite_add_gtest with CTest, once more under another
# prefix and with other arguments where one program runs its cases in more than one way. Every case gets a time-out
# (VARNOLITE_TEST_TIMEOUT unless TIMEOUT says otherwise).
function(varnolite_add_gtest_runs)
    cmake_parse_arguments(ARG "" "TARGET;TIMEOUT;TEST_PREFIX" "LABELS;PROPERTIES;EXTRA_ARGS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "varnolite_add_gtest_runs: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${VARNOLITE_TEST_TIMEOUT})
    endif()
    include(GoogleTest)
    # Parameterised cases are named by their index: printed parameter values may hold addresses.
    gtest_discover_tests(${ARG_TARGET} NO_PRETTY_VALUES TEST_PREFIX "${ARG_TEST_PREFIX}" DISCOVERY_TIMEOUT 60
                         EXTRA_ARGS ${ARG_EXTRA_ARGS}
                         PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
endfunction()

# Registers a GoogleTest program of a cross build as one CTest test that runs all its cases in one start of the
# emulator, labelled with the target system: a Windows program takes seconds to start through scripts/run-windows,
# more than almost any case, and the program sees none of CTest's environment (GoogleTest's sharding variables
# included), only what the runner passes on. A build configured without an emulator (CMAKE_CROSSCOMPILING_EMULATOR
# set empty) only builds the program.
function(varnolite_add_emulated_gtest name labels)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        return()
    endif()
    string(TOLOWER "${CMAKE_SYSTEM_NAME}" system_label)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # All the program's cases, one after another, under an emulator.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "${labels};${system_label}")
    if(VARNOLITE_EMULATOR_FIXTURE)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${VARNOLITE_EMULATOR_FIXTURE})
    endif()
endfunction()

# Registers a test that runs a command (a CMake or shell script) with the given labels and a time-out:
#   varnolite_add_script_test(NAME name COMMAND command [argument ...] LABELS ... [TIMEOUT seconds]
#                             [PROPERTIES name value ...])
# The time-out is VARNOLITE_TEST_TIMEOUT unless TIMEOUT asks for more, with a comment beside it that says why.
# Every test of the project is registered through this file: scripts/naming fails on add_test anywhere else.
function(varnolite_add_script_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND;LABELS;PROPERTIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_COMMAND OR NOT ARG_LABELS)
        message(FATAL_ERROR "varnolite_add_script_test: needs NAME, COMMAND and LABELS; got ${ARGN}")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${VARNOLITE_TEST_TIMEOUT})
    endif()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
endfunction()
