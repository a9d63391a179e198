# Layers that must stay free of Qt and of the layers above them. CMake's
# target graph alone does not stop this: every library adds the project root
# to its include path, so any source could name any header. This scan, run at
# configure time, fails the configure step on the first forbidden include.
function(fotovuelo_forbid_includes layer)
  cmake_parse_arguments(ARG "" "" "FORBIDDEN" ${ARGN})
  list(JOIN ARG_FORBIDDEN "|" _alternatives)
  set(_pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](${_alternatives})")
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
  foreach(_source IN LISTS _sources)
    file(STRINGS ${_source} _hits REGEX "${_pattern}")
    if(_hits)
      message(FATAL_ERROR "${layer}/ must not include Qt or a higher layer: ${_source}: ${_hits}")
    endif()
  endforeach()
endfunction()

# Qt headers and every layer above the standard-C++ core.
set(FOTOVUELO_QT_INCLUDES "Q[A-Za-z]" "Qt")
set(FOTOVUELO_WINDOW_LAYERS "framework/" "resources/" "entry/" "reports/" "app/")
