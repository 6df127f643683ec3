# Embeds an update package into executables as resources looked up by type and id:
#   manifest.ini       -> "INIFILE" 2000
#   each patch file    -> "FONT_PA" with the id its FONT_RESNUMn gives (FONT_PAFILEn names it)
#   its digest file    -> "FONT_SUM" with the same id (FONT_PAFILEn + ".sum"), when there is one
#   download-ids.txt   -> "DOWNLOAD_ID" 3000 (one file name per line), when the folder has one
#
# The package folder is the cache variable TOVREL_PACKAGE_DIR. The manifest is read when CMake
# configures (and again whenever it changes): it is made UTF-8 first (it may be written in
# UTF-8 or Shift-JIS, see cmake/ManifestText.cmake), and that text is what is embedded; every
# entry 1..MAXNUM of [UPDATE_FONT] must be complete and name a file that exists, or configuring
# stops with a message naming the fault.
#
# The bytes go in with the assembler's .incbin, so a multi-megabyte patch costs no more than
# a file copy; the generated source is rewritten only when its text changes, and its object is
# rebuilt when any package file changes. tovrel_embed_package(TARGET) links the package, and
# the definition of ProgramResources() that serves it, into an executable.

#
# A package folder can also be checked on its own; this lists its resources, one line each,
# and with -DTOVREL_MANIFEST_OUTPUT=<file> keeps the UTF-8 manifest it would embed:
#     cmake -DTOVREL_PACKAGE_DIR=<folder> -P cmake/EmbedPackage.cmake

include(${CMAKE_CURRENT_LIST_DIR}/ManifestText.cmake)

# The [UPDATE_FONT] keys of a manifest, read with the program's own rules: section and key names
# ignore case, blanks around names and values are dropped, the first occurrence of a key wins.
# Sets <prefix>_<KEY> (key upper-cased) in the caller for each key found.
function(_tovrel_read_update_font manifest prefix)
  file(STRINGS "${manifest}" lines REGEX "\\[|=" ENCODING UTF-8)
  set(in_section FALSE)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^[^=]*\\[([^]]*)")
      string(STRIP "${CMAKE_MATCH_1}" section)
      string(TOUPPER "${section}" section)
      set(in_section FALSE)
      if(section STREQUAL "UPDATE_FONT")
        set(in_section TRUE)
      endif()
    elseif(in_section AND line MATCHES "^([^=]*)=(.*)$")
      string(STRIP "${CMAKE_MATCH_1}" key)
      string(STRIP "${CMAKE_MATCH_2}" value)
      string(TOUPPER "${key}" key)
      if(NOT DEFINED ${prefix}_${key} AND NOT key MATCHES "^;")
        set(${prefix}_${key} "${value}")
        set(${prefix}_${key} "${value}" PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

# Fails configuring unless `path` is an existing file of the package.
function(_tovrel_require_package_file path what)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    message(FATAL_ERROR "Update package: ${path} does not exist (${what})")
  endif()
endfunction()

# Fails configuring unless `sum` is a revised-font digest file: 32 bytes beginning with "TVSM".
function(_tovrel_require_revised_font_sum sum)
  file(SIZE "${sum}" size)
  file(READ "${sum}" magic LIMIT 4)
  if(NOT size EQUAL 32 OR NOT magic STREQUAL "TVSM")
    message(FATAL_ERROR "Update package: ${sum} is not a revised-font digest file "
                        "(32 bytes beginning with \"TVSM\")")
  endif()
endfunction()

# Sets <out_types>, <out_ids> and <out_files> to the package's resources, in the same order. The
# manifest resource is its UTF-8 text, written to `manifest_utf8`.
function(_tovrel_list_package_resources dir manifest_utf8 out_types out_ids out_files)
  set(manifest "${dir}/manifest.ini")
  set(download_ids "${dir}/download-ids.txt")
  _tovrel_require_package_file("${manifest}" "the manifest")
  tovrel_manifest_as_utf8("${manifest}" "${manifest_utf8}")
  set(types INIFILE)
  set(ids 2000)
  set(files "${manifest_utf8}")
  if(EXISTS "${download_ids}")
    _tovrel_require_package_file("${download_ids}" "the download ID list")
    list(APPEND types DOWNLOAD_ID)
    list(APPEND ids 3000)
    list(APPEND files "${download_ids}")
  endif()
  set(patch_ids)

  _tovrel_read_update_font("${manifest_utf8}" entry)
  if(NOT entry_MAXNUM MATCHES "^[0-9]+$" OR entry_MAXNUM EQUAL 0)
    message(FATAL_ERROR "Update package: ${manifest} needs [UPDATE_FONT] MAXNUM=<number of fonts>")
  endif()
  foreach(n RANGE 1 ${entry_MAXNUM})
    set(name "${entry_FONT_PAFILE${n}}")
    set(id "${entry_FONT_RESNUM${n}}")
    if(name STREQUAL "" OR NOT name MATCHES "^[^/\\\\\"]+$" OR name MATCHES "^\\.\\.?$")
      message(FATAL_ERROR "Update package: ${manifest} entry ${n}: FONT_PAFILE${n} must be the "
                          "name of a patch file in the package folder (got '${name}')")
    endif()
    if(NOT id MATCHES "^[0-9]+$" OR id EQUAL 0 OR id GREATER 65535)
      message(FATAL_ERROR "Update package: ${manifest} entry ${n}: FONT_RESNUM${n} must be a "
                          "resource id from 1 to 65535 (got '${id}')")
    endif()
    _tovrel_require_package_file("${dir}/${name}" "the patch file of entry ${n}")
    list(FIND patch_ids ${id} taken)
    if(NOT taken EQUAL -1)
      message(FATAL_ERROR "Update package: ${manifest} entry ${n}: resource id ${id} is used twice")
    endif()
    list(APPEND patch_ids ${id})
    list(APPEND types FONT_PA)
    list(APPEND ids ${id})
    list(APPEND files "${dir}/${name}")
    if(EXISTS "${dir}/${name}.sum")
      _tovrel_require_revised_font_sum("${dir}/${name}.sum")
      list(APPEND types FONT_SUM)
      list(APPEND ids ${id})
      list(APPEND files "${dir}/${name}.sum")
    endif()
  endforeach()
  set(${out_types} "${types}" PARENT_SCOPE)
  set(${out_ids} "${ids}" PARENT_SCOPE)
  set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

# Writes the C++ source that carries the package: one top-level assembler block that pulls each
# file in with .incbin between two labels, a table of (type, id, begin, end) and
# ProgramResources() over that table.
function(_tovrel_write_package_source dir output)
  _tovrel_list_package_resources("${dir}" "${PROJECT_BINARY_DIR}/package/manifest.ini" types ids
                                 files)
  if(files MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "Update package: ${dir}: the folder path must not hold \" \\ or a line end")
  endif()
  set(declarations "")
  set(assembly "")
  set(table "")
  list(LENGTH files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET types ${i} type)
    list(GET ids ${i} id)
    list(GET files ${i} file)
    set(symbol "tovrel_package_resource_${i}")
    string(APPEND declarations
           "extern \"C\" const uint8_t ${symbol}_begin[] __attribute__((visibility(\"hidden\")));\n"
           "extern \"C\" const uint8_t ${symbol}_end[] __attribute__((visibility(\"hidden\")));\n")
    string(APPEND assembly
           "    \".globl ${symbol}_begin\\n.hidden ${symbol}_begin\\n\"\n"
           "    \".globl ${symbol}_end\\n.hidden ${symbol}_end\\n\"\n"
           "    \".balign 16\\n${symbol}_begin:\\n\"\n"
           "    \".incbin \\\"${file}\\\"\\n\"\n"
           "    \"${symbol}_end:\\n\"\n")
    string(APPEND table "    {\"${type}\", ${id}, ${symbol}_begin, ${symbol}_end},\n")
  endforeach()
  file(WRITE "${output}.new"
       "// Generated by cmake/EmbedPackage.cmake from ${dir}; do not edit.\n"
       "#include <cstdint>\n\n"
       "#include \"platform/EmbeddedResourceProvider.h\"\n"
       "#include \"platform/ProgramResources.h\"\n\n"
       "__asm__(\n"
       "    \".pushsection .rodata.tovrel_package,\\\"a\\\",@progbits\\n\"\n"
       "${assembly}"
       "    \".popsection\\n\");\n\n"
       "${declarations}\n"
       "namespace tovrel {\n"
       "namespace {\n"
       "const EmbeddedResource kResources[] = {\n${table}};\n"
       "}  // namespace\n\n"
       "const CResourceProvider& ProgramResources() {\n"
       "    static const CEmbeddedResourceProvider provider(kResources);\n"
       "    return provider;\n"
       "}\n\n"
       "}  // namespace tovrel\n")
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
  # The folder too: a digest file or download ID list added to it changes what is embedded.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir}/manifest.ini" "${dir}")
  set_source_files_properties("${output}" PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()

# Links the package of TOVREL_PACKAGE_DIR into `target`. The package object is built once and
# shared by every executable that embeds it.
function(tovrel_embed_package target)
  if(NOT TARGET tovrel_embedded_package)
    set(source "${PROJECT_BINARY_DIR}/package/EmbeddedPackage.cpp")
    _tovrel_write_package_source("${TOVREL_PACKAGE_FOLDER}" "${source}")
    add_library(tovrel_embedded_package OBJECT "${source}")
    target_link_libraries(tovrel_embedded_package PUBLIC tovrel_platform)
  endif()
  target_link_libraries(${target} PRIVATE tovrel_embedded_package)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(manifest_utf8 "${TOVREL_MANIFEST_OUTPUT}")
  if(manifest_utf8 STREQUAL "")
    set(temporary "$ENV{TMPDIR}")
    if(temporary STREQUAL "")
      set(temporary /tmp)
    endif()
    string(RANDOM LENGTH 12 suffix)
    set(manifest_utf8 "${temporary}/tovrel-manifest-${suffix}.ini")
  endif()
  _tovrel_list_package_resources("${TOVREL_PACKAGE_DIR}" "${manifest_utf8}" types ids files)
  if(TOVREL_MANIFEST_OUTPUT STREQUAL "")
    file(REMOVE "${manifest_utf8}")
  endif()
  foreach(type id file IN ZIP_LISTS types ids files)
    message(NOTICE "${type} ${id} ${file}")
  endforeach()
else()
  set(TOVREL_PACKAGE_DIR "${PROJECT_SOURCE_DIR}/resources/package"
      CACHE PATH "Folder of the update package embedded into the program")
  # The same folder as an absolute path (a relative TOVREL_PACKAGE_DIR is from the source tree).
  get_filename_component(TOVREL_PACKAGE_FOLDER "${TOVREL_PACKAGE_DIR}" ABSOLUTE
                         BASE_DIR "${PROJECT_SOURCE_DIR}")
endif()
