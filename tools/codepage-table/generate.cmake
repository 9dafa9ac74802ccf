# Writes the code-page tables of service/ from the Windows-1252 best-fit data (bytes-to-unicode.tsv,
# unicode-to-bytes.tsv). Run: cmake -DDATA_DIR=<folder of the .tsv files> -DOUTPUT=<.cpp to write> -P generate.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required DATA_DIR OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "generate.cmake needs -D${required}=...")
    endif()
endforeach()

# Reads one two-column table of hexadecimal numbers; each row becomes "FIRST;SECOND" with upper-case,
# fixed-width columns so that sorting the rows as text sorts them by number.
function(read_hex_table file expected_rows out_rows)
    file(STRINGS "${DATA_DIR}/${file}" lines)
    set(rows "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([0-9A-Fa-f]+)\t([0-9A-Fa-f]+)$")
            message(FATAL_ERROR "${file}: unexpected row '${line}'")
        endif()
        string(TOUPPER "${CMAKE_MATCH_1}" first)
        string(TOUPPER "${CMAKE_MATCH_2}" second)
        list(APPEND rows "${first}:${second}")
    endforeach()
    list(LENGTH rows count)
    if(NOT count EQUAL expected_rows)
        message(FATAL_ERROR "${file}: ${count} rows, expected ${expected_rows}")
    endif()
    set(${out_rows} "${rows}" PARENT_SCOPE)
endfunction()

# Joins the items into lines of `per_line` items, each line indented and ended with a comma.
function(join_lines items per_line out_text)
    set(text "")
    set(line "")
    set(in_line 0)
    foreach(item IN LISTS items)
        string(APPEND line " ${item},")
        math(EXPR in_line "${in_line} + 1")
        if(in_line EQUAL per_line)
            string(APPEND text "   ${line}\n")
            set(line "")
            set(in_line 0)
        endif()
    endforeach()
    if(NOT line STREQUAL "")
        string(APPEND text "   ${line}\n")
    endif()
    set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

read_hex_table(bytes-to-unicode.tsv 256 byte_rows)
list(SORT byte_rows)
set(byte_items "")
set(expected_byte 0)
foreach(row IN LISTS byte_rows)
    string(REPLACE ":" ";" pair "${row}")
    list(GET pair 0 byte)
    list(GET pair 1 unit)
    math(EXPR byte_value "0x${byte}")
    if(NOT byte_value EQUAL expected_byte)
        message(FATAL_ERROR "bytes-to-unicode.tsv: byte ${expected_byte} missing")
    endif()
    math(EXPR expected_byte "${expected_byte} + 1")
    string(LENGTH "${unit}" unit_length)
    if(NOT unit_length EQUAL 4)
        message(FATAL_ERROR "bytes-to-unicode.tsv: unexpected code unit ${unit}")
    endif()
    list(APPEND byte_items "0x${unit}")
endforeach()

read_hex_table(unicode-to-bytes.tsv 698 unit_rows)
set(padded_rows "")
foreach(row IN LISTS unit_rows)
    string(REPLACE ":" ";" pair "${row}")
    list(GET pair 0 unit)
    list(GET pair 1 byte)
    string(LENGTH "${unit}" unit_length)
    string(LENGTH "${byte}" byte_length)
    if(NOT unit_length EQUAL 4 OR NOT byte_length EQUAL 2)
        message(FATAL_ERROR "unicode-to-bytes.tsv: unexpected row ${unit} ${byte}")
    endif()
    list(APPEND padded_rows "${unit}:${byte}")
endforeach()
list(SORT padded_rows)
set(unit_items "")
set(previous_unit "")
foreach(row IN LISTS padded_rows)
    string(REPLACE ":" ";" pair "${row}")
    list(GET pair 0 unit)
    list(GET pair 1 byte)
    if(unit STREQUAL previous_unit)
        message(FATAL_ERROR "unicode-to-bytes.tsv: code unit ${unit} listed twice")
    endif()
    set(previous_unit "${unit}")
    list(APPEND unit_items "{0x${unit}, 0x${byte}}")
endforeach()
list(LENGTH unit_items unit_count)

join_lines("${byte_items}" 8 byte_text)
join_lines("${unit_items}" 6 unit_text)

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY NEWLINE_STYLE UNIX CONTENT [[
// Code-page tables of Windows-1252 with best fit; written by tools/codepage-table/generate.cmake, do not edit.
#include "service/code_page_table.h"

// clang-format off

// How each byte reads as UTF-16; the five bytes the code page leaves undefined read as the C1 control codes.
const std::array<char16_t, 256> kCodePageByteToUnit = {{
@byte_text@}};

// The code units the code page can write, sorted by code unit: exact round trips and best-fit equivalents.
const std::array<TUnitToByte, @unit_count@> kCodePageUnitToByte = {{
@unit_text@}};

// clang-format on
]])
