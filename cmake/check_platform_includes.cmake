# cmake -DROOT=<source dir> -P check_platform_includes.cmake
#
# The include rules of src/, checked at configure time and on every build:
# - only src/platform and src/app include Qt, OpenAL, sndfile or X11 headers;
# - includes run one way, down the layers below;
# - a scene file sees the program only through its kit (scenes/SceneKit.h).
cmake_minimum_required(VERSION 3.25)

# The layers, bottom first, one level a line, each layer named by its folder under src/. A file
# may include its own layer and any layer on a level below it, never one above it or beside it on
# its own level.
set(_levels
  "platform"        # the seam: Platform.h, Errors.h, ScreenImage
  "forms"           # the form-and-control model, written against the seam
  "process"         # what every layer needs of the process
  "display sound"
  "settings"        # the dialogs' parts, the passwords and their dialogs, leaving the run
  "about preview"
  "scenes"          # a scene file: only scenes/ and what scenes/SceneKit.h includes
  "director"
  "shell")
# Beside the levels: the platform's implementations (platform/qt, platform/openal,
# platform/headless) build the views of forms on the seam and include nothing else of the program;
# app/ builds the program out of everything and may include anything.
set(_platform_implementations_may_include platform forms)

# The layer of a path below src/ ("display/Blit.h", "platform/qt/QtWindows.h").
function(_layer_of path out)
  if(path MATCHES "^platform/(qt|openal|headless)/")
    set(${out} "platform implementations" PARENT_SCOPE)
  elseif(path MATCHES "^platform/[^/]+$")
    set(${out} "platform" PARENT_SCOPE)
  elseif(path MATCHES "^([A-Za-z0-9_]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The level of a layer, counted from 0 at the bottom; -1 for a layer not on a level.
function(_level_of layer out)
  set(_n 0)
  foreach(_level IN LISTS _levels)
    string(REPLACE " " ";" _names "${_level}")
    if(layer IN_LIST _names)
      set(${out} ${_n} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _n "${_n} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# What a scene's kit exposes: the headers scenes/SceneKit.h includes.
file(STRINGS ${ROOT}/src/scenes/SceneKit.h _kit_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
set(_kit_exposes "")
foreach(_line IN LISTS _kit_lines)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _path "${_line}")
  list(APPEND _kit_exposes "${_path}")
endforeach()

# One complaint, its pieces joined into one line.
set(_bad "")
macro(_complain)
  string(CONCAT _complaint ${ARGN})
  list(APPEND _bad "${_complaint}")
endmacro()
list(JOIN _platform_implementations_may_include " and " _implementations_reach)

file(GLOB_RECURSE _files LIST_DIRECTORIES false
  ${ROOT}/src/*.h ${ROOT}/src/*.hpp ${ROOT}/src/*.cpp)
foreach(_f IN LISTS _files)
  file(RELATIVE_PATH _rel ${ROOT} ${_f})
  if(_rel MATCHES "^src/app/")
    continue()
  endif()
  if(NOT _rel MATCHES "^src/platform/")
    file(STRINGS ${_f} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/|AL/|al\\.h|alc\\.h|sndfile\\.h|X11/|xcb/)")
    if(_hits)
      _complain("platform header outside src/platform: ${_rel}: ${_hits}")
    endif()
  endif()

  string(REGEX REPLACE "^src/" "" _own_path "${_rel}")
  _layer_of("${_own_path}" _own)
  _level_of("${_own}" _own_level)
  set(_is_scene_script FALSE)
  if(_own STREQUAL "scenes" AND NOT _rel MATCHES "/SceneKit\\.cpp$")
    set(_is_scene_script TRUE)
  endif()
  file(STRINGS ${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _path "${_line}")
    _layer_of("${_path}" _target)
    if(_target STREQUAL _own)
      continue()
    endif()
    if(_is_scene_script AND NOT _path IN_LIST _kit_exposes)
      _complain("${_rel}: #include \"${_path}\": a scene reaches the program through its kit only "
                "(scenes/ and what scenes/SceneKit.h includes)")
      continue()
    endif()
    if(_own STREQUAL "platform implementations")
      if(NOT _target IN_LIST _platform_implementations_may_include)
        _complain("${_rel}: #include \"${_path}\": the platform's implementations include only "
                  "${_implementations_reach}")
      endif()
      continue()
    endif()
    _level_of("${_target}" _target_level)
    if(_target_level EQUAL -1)
      _complain("${_rel}: #include \"${_path}\": \"${_target}\" is no layer that ${_own} may include")
    elseif(_own_level EQUAL -1)
      _complain("${_rel}: \"${_own}\" has no place among the layers")
    elseif(_target_level EQUAL _own_level)
      _complain("${_rel}: #include \"${_path}\": ${_own} reaches beside itself to ${_target}, on its own level")
    elseif(_target_level GREATER _own_level)
      _complain("${_rel}: #include \"${_path}\": ${_own} reaches up to ${_target}")
    endif()
  endforeach()
endforeach()
if(_bad)
  foreach(_b IN LISTS _bad)
    message(SEND_ERROR "${_b}")
  endforeach()
  message(FATAL_ERROR "include check failed: includes run one way, down the layers listed at the top of "
                      "cmake/check_platform_includes.cmake, and only src/platform and src/app include platform headers")
endif()
