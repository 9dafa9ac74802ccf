# The time a build of the source tree stands for, shared by the configure step (the dates of the metainfo, the manual
# page and the Debian changelog) and the Windows packaging script (the times its files carry), so that both tell the
# same date for the same commit. Usable from a project and from a `cmake -P` script.

# Sets `out` to the time in seconds since 1970: SOURCE_DATE_EPOCH from the environment when set, else the time of the
# commit the Git work tree `source_dir` is at; empty when neither is known (a source tree without Git data).
function(varnolite_source_date_epoch source_dir out)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if("${epoch}" STREQUAL "" AND source_dir)
        execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct OUTPUT_VARIABLE commit_time
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
        if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(epoch "${commit_time}")
        endif()
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# The time the Windows downloads' files carry: `epoch` when the caller was given one, else the source tree's time, else
# the first moment the file times of a cabinet or zip can hold (1980-01-01), so that the bytes never depend on now.
function(varnolite_file_epoch epoch source_dir out)
    if("${epoch}" STREQUAL "")
        varnolite_source_date_epoch("${source_dir}" epoch)
    endif()
    if("${epoch}" STREQUAL "")
        set(epoch 315532800)
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# Sets `out` to `epoch` written in UTC in string(TIMESTAMP)'s `format`; an empty epoch stands for now.
function(varnolite_format_epoch epoch format out)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    if("${epoch}" STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    endif()
    string(TIMESTAMP text "${format}" UTC)
    if("${saved}" STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
