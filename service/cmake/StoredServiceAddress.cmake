# Writes the service address into a generated source as four Codes64 texts, so that the plain address is held
# in no source and no built file of the client.

# Reads the Codes64 alphabet from the header that the library itself compiles.
function(varnolite_read_codes64 header out_alphabet)
    file(READ "${header}" text)
    if(NOT text MATCHES "kCodes64Alphabet\\[\\] = u\"([^\"]+)\"")
        message(FATAL_ERROR "No Codes64 alphabet found in ${header}")
    endif()
    set(alphabet "${CMAKE_MATCH_1}")
    string(LENGTH "${alphabet}" length)
    if(NOT length EQUAL 64)
        message(FATAL_ERROR "The Codes64 alphabet in ${header} has ${length} symbols, not 64")
    endif()
    set(${out_alphabet} "${alphabet}" PARENT_SCOPE)
endfunction()

# Encodes the bytes of `plain` so that Decode64 gives them back: six bits per symbol, most significant first, the
# last symbol filled with zero bits.
function(varnolite_encode64 alphabet plain out_encoded)
    string(HEX "${plain}" hex)
    string(LENGTH "${hex}" hex_length)
    set(encoded "")
    set(accumulator 0)
    set(bit_count 0)
    set(position 0)
    while(position LESS hex_length)
        string(SUBSTRING "${hex}" ${position} 2 byte)
        math(EXPR position "${position} + 2")
        math(EXPR accumulator "(${accumulator} << 8) | 0x${byte}")
        math(EXPR bit_count "${bit_count} + 8")
        while(bit_count GREATER_EQUAL 6)
            math(EXPR bit_count "${bit_count} - 6")
            math(EXPR symbol "(${accumulator} >> ${bit_count}) & 63")
            math(EXPR accumulator "${accumulator} & ((1 << ${bit_count}) - 1)")
            string(SUBSTRING "${alphabet}" ${symbol} 1 character)
            string(APPEND encoded "${character}")
        endwhile()
    endwhile()
    if(bit_count GREATER 0)
        math(EXPR symbol "(${accumulator} << (6 - ${bit_count})) & 63")
        string(SUBSTRING "${alphabet}" ${symbol} 1 character)
        string(APPEND encoded "${character}")
    endif()
    set(${out_encoded} "${encoded}" PARENT_SCOPE)
endfunction()

# Splits `url` into the address prefix (scheme and "://"), piece 1 (host and port), piece 2 (path) and piece 3
# (query), and writes them in Codes64 form into `output`.
function(varnolite_write_stored_address url alphabet_header output)
    if(NOT url MATCHES "^([A-Za-z][A-Za-z0-9+.-]*://)([^/?#]+)([^?#]*)([^#]*)$")
        message(FATAL_ERROR "VARNOLITE_SERVICE_URL is not an absolute http address without fragment: ${url}")
    endif()
    # Kept in separate variables, not a list: the address may hold ";".
    set(part_prefix "${CMAKE_MATCH_1}")
    set(part_piece1 "${CMAKE_MATCH_2}")
    set(part_piece2 "${CMAKE_MATCH_3}")
    set(part_piece3 "${CMAKE_MATCH_4}")
    if(NOT part_piece3 MATCHES "^\\?")
        message(WARNING "VARNOLITE_SERVICE_URL has no query part: the client's parameters, which start with \"&p=\", "
                        "will be appended to the path. End the address with \"?\" or a query.")
    endif()
    varnolite_read_codes64("${alphabet_header}" alphabet)
    foreach(name prefix piece1 piece2 piece3)
        varnolite_encode64("${alphabet}" "${part_${name}}" encoded_${name})
    endforeach()
    file(CONFIGURE OUTPUT "${output}" @ONLY NEWLINE_STYLE UNIX CONTENT [[
// The stored service address in Codes64 form; written by the build from its service address setting, do not edit.
#include "service/stored_address.h"

TEncodedAddress StoredEncodedAddress()
{
    return {u"@encoded_prefix@", u"@encoded_piece1@", u"@encoded_piece2@", u"@encoded_piece3@"};
}
]])
endfunction()
