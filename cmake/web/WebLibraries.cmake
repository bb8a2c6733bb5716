# The browser build's libraries, as imported targets under the names the
# desktop build finds: each one built by tools/web/libs.sh from Debian's
# source package into PARKING_WEB_PREFIX, or header-only from Debian's headers.
include_guard(GLOBAL)
if(NOT PARKING_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DPARKING_WEB_PREFIX=<folder of tools/web/libs.sh>")
endif()
set(_p ${PARKING_WEB_PREFIX})

function(parking_web_lib target)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${A_LIBS})
    list(APPEND libs ${_p}/lib/${l})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_p}/include;${A_INCLUDES}"
                                             INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}"
                                             INTERFACE_LINK_LIBRARIES "${libs};${A_LINK}")
endfunction()

parking_web_lib(glm::glm)
parking_web_lib(fmt::fmt DEFINES FMT_HEADER_ONLY)
parking_web_lib(spdlog::spdlog LINK fmt::fmt)
parking_web_lib(nlohmann_json::nlohmann_json)
parking_web_lib(SQLite::SQLite3 LIBS libsqlite3.a)
parking_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${_p}/include/SDL2)
parking_web_lib(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a libfreetype.a INCLUDES ${_p}/include/SDL2 LINK SDL2::SDL2)
parking_web_lib(OpenAL::OpenAL LINK -lopenal)
parking_web_lib(PNG::PNG LIBS libpng16.a libz.a)
parking_web_lib(JPEG::JPEG LIBS libjpeg.a)
# No libcurl in a page: engine/net speaks through the browser's fetch there.
parking_web_lib(CURL::libcurl)
parking_web_lib(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
                INCLUDES ${_p}/include/bullet)
# WebGL 2 is linked by emscripten itself (-sMAX_WEBGL_VERSION=2).
parking_web_lib(PkgConfig::GLESV2)
