# The browser build's pages: patrol.js and patrol.wasm, the content and the
# font packed into patrol.data, and the pages around them, in
# build/web/site/ (plain static files).
set(PATROL_SITE_DIR "${PROJECT_SOURCE_DIR}/build/web/site" CACHE PATH "Where the site is assembled")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(patrol PRIVATE
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -lidbfs.js
  # SDL2's audio on the web resumes the page's audio context on the first
  # tap; the save folder calls back through dynCall. (A file, since the
  # names' $ does not survive the build tool's quoting.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library_funcs.json"
  -sEXIT_RUNTIME=0
  # The page reads the game being played through ccall (Module.patrolAsk).
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
# emscripten's JavaScript optimiser needs Debian's acorn, which a Node other
# than Debian's (NodeSource's, say) does not find by itself.
set_target_properties(patrol PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PATROL_SITE_DIR}"
  CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")
file(GLOB SITE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/web/site/*")
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SITE_FILES} "${PATROL_SITE_DIR}"
  DEPENDS patrol ${SITE_FILES}
  COMMENT "The site in ${PATROL_SITE_DIR}")
