# The game's web page in <build>/page: index.html (from web/shell.html), index.js, index.wasm and
# index.data, the content folder packed for the page's file system at /content. Its memory grows
# in steps of 5% rather than emscripten's 20%, and never shrinks: what a phone's tab holds stays
# close to what the game needs at its peak (the scene load).
add_executable(brochette-page ${CMAKE_SOURCE_DIR}/app/brochette/main.cpp)
target_link_libraries(brochette-page PRIVATE app_brochette_lib)
brochette_warnings(brochette-page)
set_target_properties(brochette-page PROPERTIES
  BROCHETTE_PAGE ON
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_options(brochette-page PRIVATE
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sMEMORY_GROWTH_GEOMETRIC_STEP=0.05
  -lidbfs.js
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content)
file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET brochette-page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${page_content})
