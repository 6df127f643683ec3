# The folder of the implementations for the platform being built for.
if(WIN32)
  set(TOVREL_SYSTEM_FOLDER win32)
else()
  set(TOVREL_SYSTEM_FOLDER posix)
endif()

# tovrel_library(NAME DEPS...) builds every .cpp of the calling folder into a static library
# that links the given lower layers. Platform-specific sources live in posix/ and win32/
# subfolders and are picked by the platform being built for, unless that subfolder has a
# CMakeLists.txt of its own and so builds a library of its own. Every such library is listed in
# the global property TOVREL_LIBRARIES, which the tests and benchmarks link.
function(tovrel_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(os_folder ${CMAKE_CURRENT_SOURCE_DIR}/${TOVREL_SYSTEM_FOLDER})
  set(os_sources "")
  if(NOT EXISTS ${os_folder}/CMakeLists.txt)
    file(GLOB os_sources CONFIGURE_DEPENDS ${os_folder}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources} ${os_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TOVREL_LIBRARIES ${name})
endfunction()

# Checks the headers of the calling folder against two lists of names (header files without
# ".h"): PORTABLE headers are implemented beside them or inline, SYSTEM headers by the file of
# the same name in posix/ and win32/. Stops configuring when a header is in neither list, or when
# a SYSTEM header has no implementation for the platform being built, so a missing piece is named
# here rather than found at link time.
function(tovrel_check_platform_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "PORTABLE;SYSTEM")
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.h)
  set(missing "")
  foreach(header ${headers})
    string(REGEX REPLACE "\\.h$" "" name ${header})
    if(name IN_LIST arg_SYSTEM)
      if(NOT EXISTS ${folder}/${TOVREL_SYSTEM_FOLDER}/${name}.cpp)
        string(APPEND missing "\n  ${shown}/${header}: no ${shown}/${TOVREL_SYSTEM_FOLDER}/${name}.cpp")
      endif()
    elseif(NOT name IN_LIST arg_PORTABLE)
      string(APPEND missing "\n  ${shown}/${header}: listed neither as portable nor as system "
                            "(${shown}/CMakeLists.txt)")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "Headers without an implementation for ${TOVREL_SYSTEM_FOLDER}:${missing}")
  endif()
endfunction()
