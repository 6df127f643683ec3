# Adds an update package to the program's resources (see cmake/EmbedResources.cmake), with
# the types and ids of package/PackageFormat.h:
#   manifest.ini       -> kManifestResourceType, kManifestResourceId
#   each patch file    -> kPatchResourceType with the id its FONT_RESNUMn gives (FONT_PAFILEn
#                         names it)
#   its digest file    -> kSumResourceType with the same id (FONT_PAFILEn + ".sum"), when there
#                         is one
#   download-ids.txt   -> kDownloadIdResourceType, kDownloadIdResourceId (one file name per
#                         line), when the folder has one
#
# The package folder is the cache variable TOVREL_PACKAGE_DIR. The manifest is read when CMake
# configures (and again whenever it changes): it is made UTF-8 first (it may be written in
# UTF-8 or Shift-JIS, see cmake/ManifestText.cmake), and that text is what is embedded; every
# entry 1..MAXNUM of [UPDATE_FONT] must be complete and name a file that exists, or configuring
# stops with a message naming the fault.
#
# A package folder can also be checked on its own; this lists its resources, one line each,
# and with -DTOVREL_MANIFEST_OUTPUT=<file> keeps the UTF-8 manifest it would embed:
#     cmake -DTOVREL_PACKAGE_DIR=<folder> -P cmake/EmbedPackage.cmake

include(${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)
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

# Fails configuring unless `sum` may be a revised-font digest file: 32 bytes or more beginning
# with "TVSM" (the program reads the rest).
function(_tovrel_require_revised_font_sum sum)
  file(SIZE "${sum}" size)
  file(READ "${sum}" magic LIMIT 4 HEX)
  if(size LESS 32 OR NOT magic STREQUAL "5456534d")
    message(FATAL_ERROR "Update package: ${sum} is not a revised-font digest file "
                        "(32 bytes or more beginning with \"TVSM\")")
  endif()
endfunction()

# Sets <out_types>, <out_ids> and <out_files> to the package's resources, in the same order. The
# manifest resource is its UTF-8 text, written to `manifest_utf8`.
function(_tovrel_list_package_resources dir manifest_utf8 out_types out_ids out_files)
  set(manifest "${dir}/manifest.ini")
  set(download_ids "${dir}/download-ids.txt")
  _tovrel_require_package_file("${manifest}" "the manifest")
  tovrel_manifest_as_utf8("${manifest}" "${manifest_utf8}")
  tovrel_resource_constant(kManifestResourceType manifest_type)
  tovrel_resource_constant(kManifestResourceId manifest_id)
  tovrel_resource_constant(kDownloadIdResourceType download_id_type)
  tovrel_resource_constant(kDownloadIdResourceId download_id_id)
  tovrel_resource_constant(kPatchResourceType patch_type)
  tovrel_resource_constant(kSumResourceType sum_type)
  set(types ${manifest_type})
  set(ids ${manifest_id})
  set(files "${manifest_utf8}")
  if(EXISTS "${download_ids}")
    _tovrel_require_package_file("${download_ids}" "the download ID list")
    list(APPEND types ${download_id_type})
    list(APPEND ids ${download_id_id})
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
    list(APPEND types ${patch_type})
    list(APPEND ids ${id})
    list(APPEND files "${dir}/${name}")
    if(EXISTS "${dir}/${name}.sum")
      _tovrel_require_revised_font_sum("${dir}/${name}.sum")
      list(APPEND types ${sum_type})
      list(APPEND ids ${id})
      list(APPEND files "${dir}/${name}.sum")
    endif()
  endforeach()
  set(${out_types} "${types}" PARENT_SCOPE)
  set(${out_ids} "${ids}" PARENT_SCOPE)
  set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

# Adds the package of `dir` to the program's resources (cmake/EmbedResources.cmake).
function(_tovrel_add_package_resources dir)
  _tovrel_list_package_resources("${dir}" "${PROJECT_BINARY_DIR}/package/manifest.ini" types ids
                                 files)
  foreach(type id file IN ZIP_LISTS types ids files)
    tovrel_add_resource(${type} ${id} "${file}")
  endforeach()
  # The folder too: a digest file or download ID list added to it changes what is embedded.
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                      "${dir}/manifest.ini" "${dir}")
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
  _tovrel_add_package_resources("${TOVREL_PACKAGE_FOLDER}")
endif()
