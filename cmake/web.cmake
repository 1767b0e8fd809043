# The browser build: the same shell and displays over the web host, as novalik.js and
# novalik.wasm beside our own page, index.html.

add_library(novalik_dom_keys STATIC src/hosts/web/dom_keys.cpp src/hosts/web/page_words.cpp)
target_link_libraries(novalik_dom_keys PUBLIC novalik_core)

set(NOVALIK_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/hosts/web/web_library.js)
add_executable(novalik src/hosts/web/web_main.cpp src/hosts/web/web_host.cpp)
target_link_libraries(novalik PRIVATE novalik_program novalik_options novalik_dom_keys)
set_target_properties(novalik PROPERTIES SUFFIX ".js" LINK_DEPENDS ${NOVALIK_WEB_LIBRARY})
target_link_options(novalik PRIVATE
  -fexceptions
  --js-library ${NOVALIK_WEB_LIBRARY}
  # Only these three waits give the browser its turn; everything else runs straight through.
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=novalik_web_wait_frame,novalik_web_wait_event,novalik_web_sleep
  -sASYNCIFY_STACK_SIZE=16384
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=8MB
  -sTOTAL_STACK=1MB
  -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=arguments,print,printErr,onAbort
  -sEXPORTED_FUNCTIONS=_main,_novalik_fitting_scale)
# Debian's emscripten runs its JavaScript optimiser on Debian's Node modules.
set_property(TARGET novalik PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS web/index.html)
add_custom_target(novalik_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
add_dependencies(novalik novalik_page)

# The digest runs under Node.js, outside the page.
target_link_options(novalik-core-digest PRIVATE -fexceptions -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH)
set_property(TARGET novalik-core-digest PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
