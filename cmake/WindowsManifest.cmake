# tovrel_windows_manifest(TARGET [MANIFEST]) gives a Windows executable an application manifest:
# by default resources/win32/program.manifest (Windows 10 behaviour, UTF-8 as the ANSI code page
# as a safety net for any narrow call, since the platform layer itself speaks UTF-16, and paths
# longer than MAX_PATH), else the MANIFEST file given. Elsewhere it does nothing.
function(tovrel_windows_manifest target)
  if(NOT WIN32)
    return()
  endif()
  set(manifest "${PROJECT_SOURCE_DIR}/resources/win32/program.manifest")
  if(ARGC GREATER 1)
    set(manifest "${ARGV1}")
  endif()
  get_filename_component(name "${manifest}" NAME_WE)
  set(script "${PROJECT_BINARY_DIR}/resources/${name}Manifest.rc")
  if(NOT EXISTS "${script}")
    # 1 is the manifest a process starts with; 24 is the manifest resource type.
    file(WRITE "${script}"
         "#pragma code_page(65001)\n"
         "1 24 \"${manifest}\"\n")
  endif()
  set_source_files_properties("${script}" TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${manifest}")
  target_sources(${target} PRIVATE "${script}")
endfunction()
