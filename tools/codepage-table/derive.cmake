# Writes the two tables the code-page generator reads (bytes-to-unicode.tsv, unicode-to-bytes.tsv) from the published
# best-fit file: its MBTABLE and WCTABLE sections, one row "FIRST<TAB>SECOND" each, in upper-case hexadecimal without
# the 0x, in the published order. Run: cmake -DBESTFIT=<bestfit1252.txt> -DOUTPUT_DIR=<folder> -P derive.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required BESTFIT OUTPUT_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "derive.cmake needs -D${required}=...")
    endif()
endforeach()

# The published file has CRLF line ends and a trailing end-of-file byte; file(STRINGS) keeps the CR, so every pattern
# below allows anything after what it needs.
file(STRINGS "${BESTFIT}" lines)
set(section "")
set(MBTABLE_rows "")
set(WCTABLE_rows "")
foreach(line IN LISTS lines)
    if(line MATCHES "^(MBTABLE|WCTABLE) +([0-9]+)")
        set(section "${CMAKE_MATCH_1}")
        set(${section}_declared "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^(ENDCODEPAGE|DBCSRANGE|CODEPAGE|CPINFO)")
        set(section "")
    elseif(NOT section STREQUAL "" AND line MATCHES "^0x([0-9A-Fa-f]+)\t0x([0-9A-Fa-f]+)")
        string(TOUPPER "${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\n" row)
        string(APPEND ${section}_rows "${row}")
    endif()
endforeach()

foreach(section MBTABLE WCTABLE)
    string(REGEX MATCHALL "\n" row_ends "${${section}_rows}")
    list(LENGTH row_ends count)
    if(NOT DEFINED ${section}_declared OR NOT count EQUAL ${section}_declared)
        message(FATAL_ERROR "${BESTFIT}: ${section} has ${count} rows, declared '${${section}_declared}'")
    endif()
endforeach()

file(WRITE "${OUTPUT_DIR}/bytes-to-unicode.tsv" "${MBTABLE_rows}")
file(WRITE "${OUTPUT_DIR}/unicode-to-bytes.tsv" "${WCTABLE_rows}")
