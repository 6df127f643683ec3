# tovrel_library(NAME DEPS...) builds every .cpp of the calling folder into a static library
# that links the given lower layers. Platform-specific sources live in posix/ and win32/
# subfolders and are picked by the platform being built for. Every such library is listed in
# the global property TOVREL_LIBRARIES, which the tests and benchmarks link.
function(tovrel_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    file(GLOB os_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp)
  else()
    file(GLOB os_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/posix/*.cpp)
  endif()
  add_library(${name} STATIC ${sources} ${os_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TOVREL_LIBRARIES ${name})
endfunction()
