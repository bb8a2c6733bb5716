# Browser build: no pkg-config; the targets pkg_check_modules would make
# (PkgConfig::BULLET, PkgConfig::GLESV2) come from WebLibraries.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/WebLibraries.cmake)
set(PkgConfig_FOUND TRUE)
function(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "the browser build has no library for PkgConfig::${prefix}")
  endif()
  set(${prefix}_FOUND TRUE PARENT_SCOPE)
endfunction()
