# The update package the program carries: the folder of the cache variable TOVREL_PACKAGE_DIR
# (the demo package by default). What it embeds is what `tovrel-patch resources` lists, so the
# package's rules are written once, in the tool's reader of a package folder
# (tools/patchmaker/packagefolder/PackageFolderReader.h): the manifest made UTF-8, the patch file
# of every [UPDATE_FONT] entry with its digest file when there is one, and download-ids.txt.
#
# The build runs that command whenever the tool or a file of the folder changes: the
# tovrel-patch it builds, or in a cross build the one of TOVREL_LINUX_TOVREL_PATCH, which runs on
# the build machine (scripts/configure-windows gives build/test's). A folder the tool refuses
# stops the build with its message, which names the file and the reason (for a manifest, the
# line). Run alone, this file is that build step:
#     cmake -DTOVREL_PATCH=<tool> -DTOVREL_PACKAGE_FOLDER=<folder> -DTOVREL_MANIFEST=<file>
#           -DTOVREL_LISTING=<file> -P cmake/EmbedPackage.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
  execute_process(COMMAND "${TOVREL_PATCH}" resources "${TOVREL_PACKAGE_FOLDER}" --manifest-out
                          "${TOVREL_MANIFEST}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(STRIP "${error}" error)
    message(FATAL_ERROR "Update package ${TOVREL_PACKAGE_FOLDER} cannot be embedded:\n${error}")
  endif()
  file(WRITE "${TOVREL_LISTING}.new" "${listing}")
  file(COPY_FILE "${TOVREL_LISTING}.new" "${TOVREL_LISTING}" ONLY_IF_DIFFERENT)
  file(REMOVE "${TOVREL_LISTING}.new")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

set(TOVREL_PACKAGE_DIR "${PROJECT_SOURCE_DIR}/resources/package"
    CACHE PATH "Folder of the update package embedded into the program")
# The same folder as an absolute path (a relative TOVREL_PACKAGE_DIR is from the source tree).
get_filename_component(TOVREL_PACKAGE_FOLDER "${TOVREL_PACKAGE_DIR}" ABSOLUTE
                       BASE_DIR "${PROJECT_SOURCE_DIR}")

if(CMAKE_CROSSCOMPILING)
  set(TOVREL_LINUX_TOVREL_PATCH "" CACHE FILEPATH
      "tovrel-patch of a build for this machine: it lists the package to embed, and the tests compare the cross-built tool with it")
  if(NOT TOVREL_LINUX_TOVREL_PATCH)
    message(FATAL_ERROR "A cross build embeds the package that a tovrel-patch running on this "
                        "machine lists: give one with -DTOVREL_LINUX_TOVREL_PATCH=<path> "
                        "(scripts/configure-windows gives build/test's)")
  endif()
  set(_tovrel_lister "${TOVREL_LINUX_TOVREL_PATCH}")
  set(_tovrel_lister_dependency "${TOVREL_LINUX_TOVREL_PATCH}")
else()
  set(_tovrel_lister "$<TARGET_FILE:tovrel-patch>")
  set(_tovrel_lister_dependency tovrel-patch)
endif()

# Every file of the folder, for the build to list the package again when one changes; a file
# added or removed configures the build again.
file(GLOB _tovrel_package_files LIST_DIRECTORIES false CONFIGURE_DEPENDS
     "${TOVREL_PACKAGE_FOLDER}/*")
set(_tovrel_package_listing "${PROJECT_BINARY_DIR}/package/resources.txt")
set(_tovrel_package_manifest "${PROJECT_BINARY_DIR}/package/manifest.ini")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
add_custom_command(
  OUTPUT "${_tovrel_package_listing}" "${_tovrel_package_manifest}"
  COMMAND "${CMAKE_COMMAND}" "-DTOVREL_PATCH=${_tovrel_lister}"
          "-DTOVREL_PACKAGE_FOLDER=${TOVREL_PACKAGE_FOLDER}"
          "-DTOVREL_MANIFEST=${_tovrel_package_manifest}"
          "-DTOVREL_LISTING=${_tovrel_package_listing}" -P "${CMAKE_CURRENT_LIST_FILE}"
  DEPENDS ${_tovrel_lister_dependency} ${_tovrel_package_files} "${CMAKE_CURRENT_LIST_FILE}"
  COMMENT "Listing the update package ${TOVREL_PACKAGE_FOLDER} with tovrel-patch resources"
  VERBATIM)
tovrel_resources_from_listing("${_tovrel_package_listing}" "${_tovrel_package_manifest}"
                              ${_tovrel_package_files})
