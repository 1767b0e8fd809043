# The browser build: the same shell and displays over the web host, as novalik.js and
# novalik.wasm beside our own page, index.html.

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
  # The smaller allocator: the program allocates little, and once, in fixed memory.
  -sMALLOC=emmalloc
  -sTOTAL_STACK=1MB
  -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=arguments,print,printErr,onAbort
  -sEXPORTED_FUNCTIONS=_main,_novalik_fitting_scale)
# Debian's emscripten runs its JavaScript optimiser on Debian's Node modules.
set_property(TARGET novalik PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# The page, its manifest, its icons drawn by a novalik-replay built for this machine, and the
# service worker that keeps them all, versioned by their contents.
set(NOVALIK_REPLAY "" CACHE FILEPATH "novalik-replay built for the build machine, which draws the page's icons")
if(NOT NOVALIK_REPLAY)
  message(FATAL_ERROR "the page's icons need NOVALIK_REPLAY, a native novalik-replay (scripts/web_build.sh passes it)")
endif()
set(page_icons ${CMAKE_BINARY_DIR}/novalik-32.png ${CMAKE_BINARY_DIR}/novalik-192.png ${CMAKE_BINARY_DIR}/novalik-512.png)
add_custom_command(
  OUTPUT ${page_icons}
  COMMAND ${CMAKE_COMMAND} -DREPLAY=${NOVALIK_REPLAY} -DOUT=${CMAKE_BINARY_DIR} "-DSIZES=32 192 512"
          -DWORK=${CMAKE_BINARY_DIR}/icon-work -P ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  DEPENDS ${NOVALIK_REPLAY} ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  COMMENT "Drawing the page's icons from a frame of the turning disc")
# The page's words and a manifest for each language from the PO files; the script the page loads
# is those words before page.js, without its comments and blanks (by emscripten's own optimiser),
# so the words fit in the page's size.
find_program(NOVALIK_NODE NAMES nodejs node REQUIRED)
set(page_manifests "")
foreach(po ${NOVALIK_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  list(APPEND page_manifests manifest.${code}.webmanifest)
endforeach()
list(TRANSFORM page_manifests PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE page_manifest_paths)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/page_words.js ${page_manifest_paths}
  COMMAND ${PO2TABLE} --page ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${NOVALIK_PO_FILES}
  DEPENDS ${PO2TABLE} ${NOVALIK_PO_FILES} web/manifest.webmanifest
  COMMENT "Converting the translations into the page's words and manifests")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/page.js
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR}/page.js
          -DWORDS=${CMAKE_BINARY_DIR}/page_words.js -DSCRIPT=${CMAKE_SOURCE_DIR}/web/page.js
          -DNODE=${NOVALIK_NODE} -DOPTIMIZER=${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js
          -P ${CMAKE_SOURCE_DIR}/cmake/page_script.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/page_words.js web/page.js ${CMAKE_SOURCE_DIR}/cmake/page_script.cmake
  COMMENT "Joining the page's words and script")
foreach(file index.html manifest.webmanifest)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS web/${file})
endforeach()
set(page_files index.html page.js novalik.js novalik.wasm manifest.webmanifest ${page_manifests} novalik-32.png
    novalik-192.png novalik-512.png)
string(REPLACE ";" "," page_file_list "${page_files}")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
          -DFILES=${page_file_list} -P ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  DEPENDS novalik ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/page.js ${CMAKE_BINARY_DIR}/manifest.webmanifest
          ${page_manifest_paths} ${page_icons}
          web/sw.js.in ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  COMMENT "Versioning the page's service worker")
add_custom_target(novalik_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/page.js
                  ${CMAKE_BINARY_DIR}/manifest.webmanifest ${page_manifest_paths} ${page_icons})
add_dependencies(novalik novalik_page)
add_custom_target(novalik_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

# The digest runs under Node.js, outside the page.
target_link_options(novalik-core-digest PRIVATE -fexceptions -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH)
set_property(TARGET novalik-core-digest PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
