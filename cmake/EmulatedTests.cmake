# Tests of a cross build run through CMAKE_CROSSCOMPILING_EMULATOR. For the Wine wrapper of the 64-bit Windows
# toolchain, a fixture keeps the build's Wine server up while the test programs run (each program then starts in
# well under a second) and ends it, with every Wine process of the prefix, after the last one.

set(VARNOLITE_EMULATOR_FIXTURE "")
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator_program)
get_filename_component(emulator_name "${emulator_program}" NAME)
if(emulator_name STREQUAL "run-under-wine")
    set(VARNOLITE_EMULATOR_FIXTURE varnolite_wine_server)
    varnolite_add_script_test(NAME wine_server_started LABELS windows
                              COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start-server)
    varnolite_add_script_test(NAME wine_server_stopped LABELS windows
                              COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop-server)
    # Making the prefix the first time takes 20 to 60 s.
    set_tests_properties(wine_server_started PROPERTIES FIXTURES_SETUP ${VARNOLITE_EMULATOR_FIXTURE} TIMEOUT 300
                                                        LABELS windows)
    set_tests_properties(wine_server_stopped PROPERTIES FIXTURES_CLEANUP ${VARNOLITE_EMULATOR_FIXTURE} LABELS windows)
endif()
