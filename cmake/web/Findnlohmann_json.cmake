# Browser build: the target comes from WebLibraries.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/WebLibraries.cmake)
set(nlohmann_json_FOUND TRUE)
