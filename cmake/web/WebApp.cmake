# The browser build of the program: parking.js, parking.wasm and parking.data
# (the assets and the font, packed), beside the page of tools/web/page/.
set(_font_dir /usr/share/fonts/truetype/dejavu)
target_link_options(parking PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -lidbfs.js -lopenal
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,addRunDependency,removeRunDependency
  # Named here, or the linker leaves out the objects of the engine's archive
  # that only the page's script calls (keeping a function alive does not
  # pull its object in).
  -sEXPORTED_FUNCTIONS=_main,_parking_console,_parking_page_hidden,_parking_tilt,_parking_safe_area,_parking_back
  # SHELL: keeps each flag with its file (CMake folds repeated options into one).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_font_dir}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${_font_dir}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf")
set_target_properties(parking PROPERTIES SUFFIX ".js")
# The packed assets change without any object file changing.
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET parking APPEND PROPERTY LINK_DEPENDS ${_assets})
