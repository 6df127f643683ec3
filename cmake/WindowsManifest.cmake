# tovrel_windows_manifest(TARGET) gives a Windows executable the program's application manifest
# (resources/win32/program.manifest): Windows 10 behaviour, UTF-8 as the ANSI code page (a
# safety net for any narrow call; the platform layer itself speaks UTF-16), paths longer than
# MAX_PATH. Elsewhere it does nothing.
function(tovrel_windows_manifest target)
  if(NOT WIN32)
    return()
  endif()
  set(script "${PROJECT_BINARY_DIR}/resources/ProgramManifest.rc")
  if(NOT EXISTS "${script}")
    # 1 is the manifest a process starts with; 24 is the manifest resource type.
    file(WRITE "${script}"
         "#pragma code_page(65001)\n"
         "1 24 \"${PROJECT_SOURCE_DIR}/resources/win32/program.manifest\"\n")
    set_source_files_properties("${script}" PROPERTIES
      OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/win32/program.manifest")
  endif()
  target_sources(${target} PRIVATE "${script}")
endfunction()
