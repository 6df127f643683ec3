# A package manifest as the maker wrote it, made the UTF-8 text the program embeds. The rules
# are those of tovrel-patch (tools/patchmaker/packagefolder/ManifestText.h), through the same converter, the
# system's iconv:
#   1. a NUL byte anywhere is refused;
#   2. a text that begins with the UTF-8 byte-order mark must be UTF-8 after it;
#   3. otherwise a text that is valid UTF-8 is UTF-8;
#   4. otherwise a text that is valid Shift-JIS (code page 932) is converted from it;
#   5. otherwise it is refused, naming the line where the encoding that read further failed.

find_program(TOVREL_ICONV iconv)

# Sets <out_bytes> to the bytes of `file` as a list of two-digit hexadecimal numbers. (A file
# read as text loses its CR bytes and ends at a NUL byte.)
function(_tovrel_file_bytes file out_bytes)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
  string(REGEX REPLACE ";$" "" bytes "${bytes}")
  set(${out_bytes} "${bytes}" PARENT_SCOPE)
endfunction()

# Sets <out_line> to the line, from 1, that holds byte `offset` of the bytes `bytes`.
function(_tovrel_line_of bytes offset out_line)
  set(before "")
  if(offset GREATER 0)
    list(SUBLIST bytes 0 ${offset} before)
  endif()
  list(FILTER before INCLUDE REGEX "^0a$")
  list(LENGTH before count)
  math(EXPR line "${count} + 1")
  set(${out_line} ${line} PARENT_SCOPE)
endfunction()

# Converts `file` from `encoding` (an iconv name) to UTF-8 into `output`. Sets <out_failure> to
# the offset of the first byte that does not convert, or to "" when all of it converts.
function(_tovrel_iconv file encoding output out_failure)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${TOVREL_ICONV}" -f ${encoding}
                          -t UTF-8 "${file}"
                  OUTPUT_FILE "${output}" ERROR_VARIABLE error RESULT_VARIABLE result)
  if(result EQUAL 0)
    set(${out_failure} "" PARENT_SCOPE)
  elseif(error MATCHES "position ([0-9]+)")
    set(${out_failure} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    # The text ends inside a character.
    file(SIZE "${file}" size)
    set(${out_failure} ${size} PARENT_SCOPE)
  endif()
endfunction()

# Writes `manifest` as UTF-8 without byte-order mark to `output` (only when that changes the
# file), or stops with a message naming the manifest, the line and the reason.
function(tovrel_manifest_as_utf8 manifest output)
  if(NOT TOVREL_ICONV)
    message(FATAL_ERROR "Update package: iconv is needed to read ${manifest} (install libc-bin)")
  endif()
  set(converted "${output}.new")
  get_filename_component(output_folder "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${output_folder}")
  _tovrel_file_bytes("${manifest}" bytes)
  list(FIND bytes 00 nul)
  if(nul GREATER -1)
    _tovrel_line_of("${bytes}" ${nul} line)
    message(FATAL_ERROR "Update package: ${manifest}: line ${line}: holds a NUL byte")
  endif()
  set(mark "")
  list(LENGTH bytes size)
  if(size GREATER_EQUAL 3)
    list(SUBLIST bytes 0 3 mark)
  endif()
  if(mark STREQUAL "ef;bb;bf")
    _tovrel_iconv("${manifest}" UTF-8 "${converted}" failure)
    if(NOT failure STREQUAL "")
      file(REMOVE "${converted}")
      _tovrel_line_of("${bytes}" ${failure} line)
      message(FATAL_ERROR "Update package: ${manifest}: line ${line}: is not UTF-8, yet the "
                          "file begins with the UTF-8 byte-order mark")
    endif()
    # The text after the mark, byte for byte.
    execute_process(COMMAND tail -c +4 "${manifest}" OUTPUT_FILE "${converted}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Update package: ${manifest}: cannot be copied without its mark")
    endif()
  else()
    _tovrel_iconv("${manifest}" UTF-8 "${converted}" utf8_failure)
    if(NOT utf8_failure STREQUAL "")
      _tovrel_iconv("${manifest}" CP932 "${converted}" shift_jis_failure)
      if(NOT shift_jis_failure STREQUAL "")
        set(failure ${utf8_failure})
        if(shift_jis_failure GREATER failure)
          set(failure ${shift_jis_failure})
        endif()
        file(REMOVE "${converted}")
        _tovrel_line_of("${bytes}" ${failure} line)
        message(FATAL_ERROR "Update package: ${manifest}: line ${line}: is neither UTF-8 nor "
                            "Shift-JIS (code page 932)")
      endif()
    endif()
  endif()
  file(COPY_FILE "${converted}" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${converted}")
endfunction()
