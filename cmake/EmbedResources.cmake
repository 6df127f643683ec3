# Embeds files into executables as resources looked up by type and id (ProgramResources() of
# platform/ProgramResources.h serves them):
#
#   tovrel_add_resource(TYPE ID FILE)  one more resource for every executable that embeds them;
#                                      TYPE is a name such as FONT_PA, ID a number from 1 to 65535
#   tovrel_embed_resources(TARGET)     links the resources, and the ProgramResources() that
#                                      serves them, into the executable TARGET
#
# Resources may be added anywhere while CMake configures, before or after the executables that
# embed them: the one generated source that carries them all, shared by every executable, is
# written when the configuration ends. It holds a top-level assembler block that pulls each file
# in with .incbin between two labels, in a read-only section (ELF .rodata on Linux, a COFF
# .rdata section on Windows), and a table of (type, id, begin, end) entries over those labels.
# So a multi-megabyte file costs no more than a copy; the source is rewritten only when its text
# changes, and its object is rebuilt when any embedded file changes.

# The constant `name` of resources/ResourceIds.h (a type without its quotes, or an id), so the
# build and the code read each type and id from one place.
set(_TOVREL_RESOURCE_IDS "${CMAKE_CURRENT_LIST_DIR}/../resources/ResourceIds.h")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_TOVREL_RESOURCE_IDS}")
endif()
function(tovrel_resource_constant name out)
  file(STRINGS "${_TOVREL_RESOURCE_IDS}" lines REGEX "[ \t]${name} = ")
  if(NOT lines MATCHES "[ \t]${name} = \"?([A-Za-z0-9_]+)")
    message(FATAL_ERROR "resources/ResourceIds.h does not define ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(tovrel_add_resource type id file)
  if(NOT type MATCHES "^[A-Z][A-Z0-9_]*$")
    message(FATAL_ERROR "Resource ${file}: the type must be upper case letters, digits and _ "
                        "(got '${type}')")
  endif()
  if(NOT id MATCHES "^[0-9]+$" OR id EQUAL 0 OR id GREATER 65535)
    message(FATAL_ERROR "Resource ${file}: the id must be from 1 to 65535 (got '${id}')")
  endif()
  if(file MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "Resource ${file}: the path must not hold \" \\ or a line end")
  endif()
  get_property(keys GLOBAL PROPERTY TOVREL_RESOURCE_KEYS)
  if("${type}:${id}" IN_LIST keys)
    message(FATAL_ERROR "Resource ${file}: ${type} ${id} is embedded twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY TOVREL_RESOURCE_KEYS "${type}:${id}")
  set_property(GLOBAL APPEND PROPERTY TOVREL_RESOURCE_FILES "${file}")
endfunction()

# The assembler lines of one resource between the labels `symbol`_begin and `symbol`_end. On ELF
# the labels are hidden, so the executable exports nothing; COFF has no such visibility.
function(_tovrel_resource_assembly symbol file out)
  set(text "")
  foreach(label ${symbol}_begin ${symbol}_end)
    string(APPEND text "    \".globl ${label}\\n\"\n")
    if(NOT WIN32)
      string(APPEND text "    \".hidden ${label}\\n\"\n")
    endif()
  endforeach()
  string(APPEND text "    \".balign 16\\n${symbol}_begin:\\n\"\n"
                     "    \".incbin \\\"${file}\\\"\\n\"\n"
                     "    \"${symbol}_end:\\n\"\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The generated source that carries every resource.
function(_tovrel_resource_source out)
  set(${out} "${PROJECT_BINARY_DIR}/resources/EmbeddedResources.cpp" PARENT_SCOPE)
endfunction()

# Writes the generated source for every resource added (called once configuring ends).
function(_tovrel_write_resource_source)
  _tovrel_resource_source(output)
  get_property(keys GLOBAL PROPERTY TOVREL_RESOURCE_KEYS)
  get_property(files GLOBAL PROPERTY TOVREL_RESOURCE_FILES)
  # COFF has neither a section stack nor hidden symbols: its block enters .rdata$tovrel and goes
  # back to .text, where the compiler stands at the start of a file.
  if(WIN32)
    set(enter_section ".section .rdata$tovrel,\\\"dr\\\"")
    set(leave_section ".text")
    set(visibility "")
  else()
    set(enter_section ".pushsection .rodata.tovrel_resources,\\\"a\\\",@progbits")
    set(leave_section ".popsection")
    set(visibility " __attribute__((visibility(\"hidden\")))")
  endif()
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
    foreach(label ${symbol}_begin ${symbol}_end)
      # The assembler name is given, so no platform prefix (such as a leading _) changes it.
      string(APPEND declarations
             "extern const uint8_t ${label}[] __asm__(\"${label}\")${visibility};\n")
    endforeach()
    _tovrel_resource_assembly(${symbol} "${file}" lines)
    string(APPEND assembly "${lines}")
    string(APPEND table "    {\"${type}\", ${id}, ${symbol}_begin, ${symbol}_end},\n")
  endforeach()
  if(index EQUAL 0)
    message(FATAL_ERROR "tovrel_embed_resources: no resource was added")
  endif()
  file(WRITE "${output}.new"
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
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
  file(REMOVE "${output}.new")
  set_source_files_properties("${output}" TARGET_DIRECTORY tovrel_embedded_resources
                              PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()

# Links the resources into `target`. Their object is built once and shared by every executable
# that embeds them.
function(tovrel_embed_resources target)
  if(NOT TARGET tovrel_embedded_resources)
    _tovrel_resource_source(source)
    add_library(tovrel_embedded_resources OBJECT "${source}")
    target_link_libraries(tovrel_embedded_resources PUBLIC tovrel_platform)
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}"
                   CALL _tovrel_write_resource_source)
  endif()
  target_link_libraries(${target} PRIVATE tovrel_embedded_resources)
endfunction()
