# Embeds files into executables as resources looked up by type and id (ProgramResources() of
# platform/ProgramResources.h serves them):
#
#   tovrel_resources_from_listing(LISTING FILES...)
#                                      the resources are the lines "TYPE ID PATH" of the file
#                                      LISTING, which a custom command of the calling folder
#                                      makes during the build (cmake/EmbedPackage.cmake, the only
#                                      caller, has tovrel-patch list the package); FILES are the
#                                      files it may name, whose change rebuilds the resources.
#                                      TYPE is a name such as FONT_PA, ID a number from 1 to 65535
#   tovrel_embed_resources(TARGET)     links the resources, and the ProgramResources() that
#                                      serves them, into the executable TARGET
#
#   tovrel_embed_file(TARGET FILE FUNCTION)
#                                      compiles into TARGET (a library or an executable) the
#                                      bytes of FILE and a function `tovrel::FUNCTION()` that
#                                      answers them as a std::span<const uint8_t>, on every system
#
# The one generated source that carries the resources, shared by every executable, is written
# during the build from the listing, by this file run as a script. On Linux it holds a top-level
# assembler block that pulls each file in with .incbin between two labels, in a read-only section
# (ELF .rodata), and a table of (type, id, begin, end) entries over those labels. On Windows the
# files become real resources of the executable: a generated UTF-8 resource script names each one
# with its type and id, and the source serves them through the system's resource calls. Either
# way a multi-megabyte file costs no more than a copy; the generated files are rewritten only
# when their text changes, and rebuilt when any embedded file changes.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Run as a build step: the same policies as the build.
  cmake_minimum_required(VERSION 3.20)
endif()

# The constant `name` of resources/ResourceIds.h (an id), so the build and the code read each id
# from one place.
set(_TOVREL_RESOURCE_IDS "${CMAKE_CURRENT_LIST_DIR}/../resources/ResourceIds.h")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_TOVREL_RESOURCE_IDS})
endif()
function(tovrel_resource_constant name out)
  file(STRINGS "${_TOVREL_RESOURCE_IDS}" lines REGEX "[ \t]${name} = ")
  if(NOT lines MATCHES "[ \t]${name} = \"?([A-Za-z0-9_]+)")
    message(FATAL_ERROR "resources/ResourceIds.h does not define ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Whether the resources are for a Windows program: WIN32 when configuring, as told by the
# configuring build when run as a script.
if(CMAKE_SCRIPT_MODE_FILE)
  set(_TOVREL_RESOURCES_FOR_WINDOWS "${TOVREL_RESOURCES_FOR_WINDOWS}")
else()
  set(_TOVREL_RESOURCES_FOR_WINDOWS "${WIN32}")
endif()

# Sets <out_keys> ("TYPE:ID") and <out_files> to the resources of the listing `listing`, or
# stops with the line that is not a resource.
function(_tovrel_read_resource_listing listing out_keys out_files)
  file(STRINGS "${listing}" lines ENCODING UTF-8)
  set(keys "")
  set(files "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ ]+) ([^ ]+) (.+)$")
      message(FATAL_ERROR "${listing}: not a resource line: ${line}")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(id "${CMAKE_MATCH_2}")
    set(file "${CMAKE_MATCH_3}")
    if(NOT type MATCHES "^[A-Z][A-Z0-9_]*$")
      message(FATAL_ERROR "Resource ${file}: the type must be upper case letters, digits and _ "
                          "(got '${type}')")
    endif()
    if(NOT id MATCHES "^[0-9]+$" OR id EQUAL 0 OR id GREATER 65535)
      message(FATAL_ERROR "Resource ${file}: the id must be from 1 to 65535 (got '${id}')")
    endif()
    if(file MATCHES "[\"\\\\]")
      message(FATAL_ERROR "Resource ${file}: the path must not hold \" or \\")
    endif()
    if("${type}:${id}" IN_LIST keys)
      message(FATAL_ERROR "Resource ${file}: ${type} ${id} is embedded twice")
    endif()
    list(APPEND keys "${type}:${id}")
    list(APPEND files "${file}")
  endforeach()
  if(NOT keys)
    message(FATAL_ERROR "${listing}: no resource was listed")
  endif()
  set(${out_keys} "${keys}" PARENT_SCOPE)
  set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

# The assembler lines that open and close a read-only section of the object file, named after
# `name`: ELF keeps the section stack, PE/COFF has none, so its block ends back in .text, where
# the compiler leaves the assembler between top-level blocks.
function(_tovrel_readonly_section name out_enter out_leave)
  if(_TOVREL_RESOURCES_FOR_WINDOWS)
    set(${out_enter} ".section .rdata$${name},\\\"dr\\\"" PARENT_SCOPE)
    set(${out_leave} ".text" PARENT_SCOPE)
  else()
    set(${out_enter} ".pushsection .rodata.${name},\\\"a\\\",@progbits" PARENT_SCOPE)
    set(${out_leave} ".popsection" PARENT_SCOPE)
  endif()
endfunction()

# The assembler lines of one file between the labels `symbol`_begin and `symbol`_end, and the C++
# declarations of the two labels. The labels are hidden (ELF), so the executable exports nothing;
# a PE executable exports only what is marked for export.
function(_tovrel_resource_assembly symbol file out_assembly out_declarations)
  set(text "")
  set(declarations "")
  foreach(label ${symbol}_begin ${symbol}_end)
    string(APPEND text "    \".globl ${label}\\n\"\n")
    if(_TOVREL_RESOURCES_FOR_WINDOWS)
      set(visibility "")
    else()
      string(APPEND text "    \".hidden ${label}\\n\"\n")
      set(visibility " __attribute__((visibility(\"hidden\")))")
    endif()
    # The assembler name is given, so no platform prefix (such as a leading _) changes it.
    string(APPEND declarations
           "extern const uint8_t ${label}[] __asm__(\"${label}\")${visibility};\n")
  endforeach()
  string(APPEND text "    \".balign 16\\n${symbol}_begin:\\n\"\n"
                     "    \".incbin \\\"${file}\\\"\\n\"\n"
                     "    \"${symbol}_end:\\n\"\n")
  set(${out_assembly} "${text}" PARENT_SCOPE)
  set(${out_declarations} "${declarations}" PARENT_SCOPE)
endfunction()

# The generated source that carries every resource (on Windows, that serves them), and on Windows
# the resource script that carries them.
set(_TOVREL_RESOURCE_SOURCE "${PROJECT_BINARY_DIR}/resources/EmbeddedResources.cpp")
set(_TOVREL_RESOURCE_SCRIPT "${PROJECT_BINARY_DIR}/resources/EmbeddedResources.rc")

# Puts the freshly written <output>.new in place of `output` when its text differs, so nothing is
# rebuilt for unchanged resources.
function(_tovrel_replace_if_different output)
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
endfunction()

# Writes to `script` the Windows resource script of the resources `keys` ("TYPE:ID") and `files`,
# and to `source` the source that serves them. The script is read as UTF-8, so any file name may
# be given.
function(_tovrel_write_resource_script keys files source script)
  set(lines "")
  foreach(key file IN ZIP_LISTS keys files)
    string(REPLACE ":" ";" type_and_id "${key}")
    list(GET type_and_id 0 type)
    list(GET type_and_id 1 id)
    string(APPEND lines "${id} ${type} \"${file}\"\n")
  endforeach()
  file(WRITE "${script}.new"
       "// Generated by cmake/EmbedResources.cmake; do not edit.\n"
       "#pragma code_page(65001)\n"
       "${lines}")
  _tovrel_replace_if_different("${script}")
  file(WRITE "${source}.new"
       "// Generated by cmake/EmbedResources.cmake; do not edit.\n"
       "#include \"platform/ProgramResources.h\"\n"
       "#include \"platform/win32/ModuleResourceProvider.h\"\n\n"
       "namespace tovrel {\n\n"
       "const CResourceProvider& ProgramResources() {\n"
       "    static const CModuleResourceProvider provider;\n"
       "    return provider;\n"
       "}\n\n"
       "}  // namespace tovrel\n")
  _tovrel_replace_if_different("${source}")
endfunction()

# Writes to `source` the source that carries the resources `keys` ("TYPE:ID") and `files`.
function(_tovrel_write_resource_source keys files source)
  _tovrel_readonly_section(tovrel_resources enter_section leave_section)
  set(declarations "")
  set(assembly "")
  set(table "")
  set(index 0)
  foreach(key file IN ZIP_LISTS keys files)
    string(REPLACE ":" ";" type_and_id "${key}")
    list(GET type_and_id 0 type)
    list(GET type_and_id 1 id)
    set(symbol "tovrel_resource_${index}")
    math(EXPR index "${index} + 1")
    _tovrel_resource_assembly(${symbol} "${file}" lines label_declarations)
    string(APPEND assembly "${lines}")
    string(APPEND declarations "${label_declarations}")
    string(APPEND table "    {\"${type}\", ${id}, ${symbol}_begin, ${symbol}_end},\n")
  endforeach()
  file(WRITE "${source}.new"
       "// Generated by cmake/EmbedResources.cmake; do not edit.\n"
       "#include <cstdint>\n\n"
       "#include \"platform/EmbeddedResourceProvider.h\"\n"
       "#include \"platform/ProgramResources.h\"\n\n"
       "__asm__(\n"
       "    \"${enter_section}\\n\"\n"
       "${assembly}"
       "    \"${leave_section}\\n\");\n\n"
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
  _tovrel_replace_if_different("${source}")
endfunction()

function(tovrel_resources_from_listing listing)
  if(TARGET tovrel_embedded_resources)
    message(FATAL_ERROR "tovrel_resources_from_listing: the resources are listed already")
  endif()
  set(outputs "${_TOVREL_RESOURCE_SOURCE}")
  if(WIN32)
    list(APPEND outputs "${_TOVREL_RESOURCE_SCRIPT}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" "-DTOVREL_RESOURCE_LISTING=${listing}"
            "-DTOVREL_RESOURCES_FOR_WINDOWS=${WIN32}" "-DPROJECT_BINARY_DIR=${PROJECT_BINARY_DIR}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${listing}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Writing the source that embeds the resources of ${listing}"
    VERBATIM)
  add_library(tovrel_embedded_resources OBJECT ${outputs})
  target_link_libraries(tovrel_embedded_resources PUBLIC tovrel_platform)
  # The assembler and the resource compiler read the files themselves: rebuild when one changes.
  set_source_files_properties(${outputs} PROPERTIES OBJECT_DEPENDS "${ARGN}")
endfunction()

# Links the resources into `target`. Their object is built once and shared by every executable
# that embeds them.
function(tovrel_embed_resources target)
  target_link_libraries(${target} PRIVATE tovrel_embedded_resources)
endfunction()

function(tovrel_embed_file target file function)
  if(file MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "Embedded file ${file}: the path must not hold \" \\ or a line end")
  endif()
  set(symbol "tovrel_file_${function}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp")
  _tovrel_readonly_section(${symbol} enter_section leave_section)
  _tovrel_resource_assembly(${symbol} "${file}" assembly declarations)
  file(WRITE "${output}.new"
       "// Generated by cmake/EmbedResources.cmake from ${file}; do not edit.\n"
       "#include <cstdint>\n"
       "#include <span>\n\n"
       "__asm__(\n"
       "    \"${enter_section}\\n\"\n"
       "${assembly}"
       "    \"${leave_section}\\n\");\n\n"
       "${declarations}\n"
       "namespace tovrel {\n\n"
       "std::span<const uint8_t> ${function}() {\n"
       "    return {${symbol}_begin, ${symbol}_end};\n"
       "}\n\n"
       "}  // namespace tovrel\n")
  _tovrel_replace_if_different("${output}")
  set_source_files_properties("${output}" PROPERTIES OBJECT_DEPENDS "${file}")
  target_sources(${target} PRIVATE "${output}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # The build's step that writes the generated files from the listing.
  _tovrel_read_resource_listing("${TOVREL_RESOURCE_LISTING}" keys files)
  if(_TOVREL_RESOURCES_FOR_WINDOWS)
    _tovrel_write_resource_script("${keys}" "${files}" "${_TOVREL_RESOURCE_SOURCE}"
                                  "${_TOVREL_RESOURCE_SCRIPT}")
  else()
    _tovrel_write_resource_source("${keys}" "${files}" "${_TOVREL_RESOURCE_SOURCE}")
  endif()
endif()
