# Fails when a file of the library or of the front ends includes a header of
# a layer above its own. Static libraries alone would not stop that: a
# header-only use links fine. Runs on every build:
#   cmake -DSOURCE_DIR=<repository> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# The stack from the bottom; each folder may include its own headers and
# those of the folders beneath it.
# The formats other than JPEG (png, webp, heif) stand over both the cleaning and
# the leak scan, and the one dispatch by a file's signature (formats) over
# every format.
set(stack platform metadata/core metadata/jpeg metadata/xmp metadata/exif metadata/cleaning metadata/scan
    metadata/png metadata/webp metadata/heif metadata/formats app/job)
set(below)
foreach(folder IN LISTS stack)
  set(may_include_${folder} ${below} ${folder})
  list(APPEND below ${folder})
endforeach()
# The leak scan stands beside the cleaning layer, not on it.
list(REMOVE_ITEM may_include_metadata/scan metadata/cleaning)
# Over the cleaning job stand the front ends: the command line and the
# window, made with Qt (app/gui) or with the Windows API (app/win32); the
# settings component belongs to the window.
set(may_include_app/cli ${below} app/cli)
set(may_include_app/settings ${below} app/settings)
set(may_include_app/gui ${below} app/settings app/gui)
set(may_include_app/win32 ${below} app/settings app/win32)
set(checked_folders ${stack} app/cli app/settings app/gui app/win32)

# The folder that owns a path relative to the repository; empty for paths
# outside the project's own code.
function(owning_folder path result)
  if(path MATCHES "^(metadata|app)/([^/]+)/")
    set(${result} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^(platform|tests|fuzz|bench|samples)/")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/metadata/*.h ${SOURCE_DIR}/metadata/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)

set(violations)
foreach(file IN LISTS files)
  owning_folder(${file} folder)
  if(NOT folder IN_LIST checked_folders)
    list(APPEND violations "${file}: ${folder} is no known layer")
    continue()
  endif()
  get_filename_component(directory ${SOURCE_DIR}/${file} DIRECTORY)
  # Both forms: a project header named in angle brackets is found through
  # the include path just the same.
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included "${line}")
    # A path beside the including file is found there first, as the compiler does.
    if(EXISTS ${directory}/${included})
      get_filename_component(absolute ${directory}/${included} ABSOLUTE)
      file(RELATIVE_PATH included ${SOURCE_DIR} ${absolute})
    endif()
    owning_folder(${included} included_folder)
    if(included_folder STREQUAL "" OR included_folder IN_LIST may_include_${folder})
      continue()
    endif()
    list(JOIN may_include_${folder} ", " allowed)
    list(APPEND violations "${file} includes ${included} (${folder} may include only ${allowed})")
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
