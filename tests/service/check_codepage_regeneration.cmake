# Fails unless the code-page files kept in the repository are exactly what their generators write: the two tables from
# the published best-fit file, and service/code_page_table.cpp from the two tables.
# Run: cmake -DSOURCE_DIR=<project root> -DWORK_DIR=<scratch folder> -P check_codepage_regeneration.cmake
cmake_minimum_required(VERSION 3.25)

set(data "${SOURCE_DIR}/tools/codepage-table/data")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs one generator script and stops with its output when it fails.
function(run_script script)
    execute_process(COMMAND "${CMAKE_COMMAND}" ${ARGN} -P "${SOURCE_DIR}/tools/codepage-table/${script}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script} failed:\n${output}")
    endif()
endfunction()

function(expect_same_bytes fresh committed how_to_fix)
    file(SHA256 "${fresh}" fresh_hash)
    file(SHA256 "${committed}" committed_hash)
    if(NOT fresh_hash STREQUAL committed_hash)
        message(FATAL_ERROR "${committed} differs from what its generator writes (${fresh}): ${how_to_fix}")
    endif()
endfunction()

run_script(derive.cmake "-DBESTFIT=${data}/bestfit1252.txt" "-DOUTPUT_DIR=${WORK_DIR}")
foreach(table bytes-to-unicode.tsv unicode-to-bytes.tsv)
    expect_same_bytes("${WORK_DIR}/${table}" "${data}/${table}" "run tools/codepage-table/derive.cmake")
endforeach()

run_script(generate.cmake "-DDATA_DIR=${data}" "-DOUTPUT=${WORK_DIR}/code_page_table.cpp")
expect_same_bytes("${WORK_DIR}/code_page_table.cpp" "${SOURCE_DIR}/service/code_page_table.cpp"
                  "build the varnolite_codepage_table target")
message(STATUS "the code-page tables and their source are as their generators write them")
