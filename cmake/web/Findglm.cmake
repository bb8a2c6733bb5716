# Browser build: the target comes from WebLibraries.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/WebLibraries.cmake)
set(glm_FOUND TRUE)
