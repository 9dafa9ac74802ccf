# Tests of a cross build run through CMAKE_CROSSCOMPILING_EMULATOR. For the Windows build that is
# cmake/toolchains/run-windows-test, which runs each program through scripts/run-windows, with a Wine server of its
# own, in the root that scripts/windows-root makes. Fixtures make sure the root exists before the first program and
# keep one X server up for the whole run, on which every program puts its windows.

set(VARNOLITE_EMULATOR_FIXTURE "")
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator_program)
get_filename_component(emulator_name "${emulator_program}" NAME)
if(emulator_name STREQUAL "run-windows-test")
    set(VARNOLITE_EMULATOR_FIXTURE varnolite_windows_run)
    # Made once and kept in a cache folder, it takes about 5 minutes the first time, 1 s after that.
    varnolite_add_script_test(NAME windows_root_made LABELS windows
                              COMMAND "${PROJECT_SOURCE_DIR}/scripts/windows-root"
                              TIMEOUT 900
                              PROPERTIES FIXTURES_SETUP ${VARNOLITE_EMULATOR_FIXTURE})

    # Wine puts windows only on an X server: the run has its own, whose display run-windows-test gives every program.
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 x_server_folder)
    set(x_server "${CMAKE_CURRENT_LIST_DIR}/toolchains/wine-x-server")
    varnolite_add_script_test(NAME windows_x_server_started LABELS windows
                              COMMAND "${x_server}" start "${x_server_folder}"
                              PROPERTIES FIXTURES_SETUP ${VARNOLITE_EMULATOR_FIXTURE})
    varnolite_add_script_test(NAME windows_x_server_stopped LABELS windows
                              COMMAND "${x_server}" stop "${x_server_folder}"
                              PROPERTIES FIXTURES_CLEANUP ${VARNOLITE_EMULATOR_FIXTURE})
endif()
