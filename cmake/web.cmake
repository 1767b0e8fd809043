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
  # Under -fexceptions nearly every call goes through an invoke, which asyncify must take for a
  # possible wait; the C++ and C libraries and the reading of the page's settings never wait, so
  # they are left as compiled. Our own code stays instrumented, so a new wait anywhere in it works.
  "-sASYNCIFY_REMOVE=[\"std::*\",\"__cxxabiv1::*\",\"novalik::parse_page_options*\",\"novalik::read_page_settings*\",\"novalik::refusal_lang*\",\"novalik::options::*\",\"printf_core\",\"out\",\"pop_arg\",\"__shgetc\",\"operator new*\",\"__cxx_global*\"]"
  # The smallest code wasm-opt makes; the same program.
  -Oz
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

# The tools built for Node.js keep what the page leaves out of its download, the option texts
# and the trace lines: the libraries they use are built once more for them.
get_target_property(core_sources novalik_core SOURCES)
add_library(novalik_core_tool STATIC ${core_sources})
target_include_directories(novalik_core_tool PUBLIC src)
target_include_directories(novalik_core_tool SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/fmt-headers)
target_link_libraries(novalik_core_tool PUBLIC novalik_warnings)
target_compile_definitions(novalik_core_tool PUBLIC NOVALIK_TOOL_BUILD)
get_target_property(replay_host_sources novalik_replay_host SOURCES)
add_library(novalik_replay_host_tool STATIC ${replay_host_sources})
target_link_libraries(novalik_replay_host_tool PUBLIC novalik_core_tool)
get_target_property(program_sources novalik_program SOURCES)
add_library(novalik_program_tool STATIC ${program_sources})
target_link_libraries(novalik_program_tool PUBLIC novalik_core_tool)
get_target_property(options_sources novalik_options SOURCES)
add_library(novalik_options_tool STATIC ${options_sources})
target_include_directories(novalik_options_tool PUBLIC src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(novalik_options_tool PUBLIC novalik_warnings novalik_program_tool)
set_property(TARGET novalik-core-digest PROPERTY LINK_LIBRARIES novalik_program_tool novalik_replay_host_tool)

# The replay runner for Node.js: the native one's command line, exit statuses and files, on the
# real file system. The toolchain has no PNG or GIF library, so the writers' own stand-ins serve.
add_library(novalik_pictures STATIC src/pictures/png_writer.cpp src/pictures/gif_writer.cpp src/pictures/whole_file.cpp
            src/pictures/standalone/png_encoder.cpp src/pictures/standalone/gif_encoder.cpp
            src/pictures/standalone/zlib_stream.cpp src/pictures/standalone/zlib_trees.cpp)
target_include_directories(novalik_pictures PRIVATE src/pictures/standalone)
target_link_libraries(novalik_pictures PUBLIC novalik_core_tool)
add_library(novalik_replay_runner STATIC tools/replay_runner.cpp tools/random_values.cpp tools/replay_icon.cpp
            tools/gif_recorder.cpp)
target_include_directories(novalik_replay_runner PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(novalik_replay_runner PUBLIC novalik_program_tool novalik_replay_host_tool novalik_pictures
                      novalik_options_tool)
add_executable(novalik-replay tools/novalik_replay.cpp)
target_link_libraries(novalik-replay PRIVATE novalik_replay_runner)
set(NOVALIK_REPLAY_NODE_FILES ${CMAKE_SOURCE_DIR}/tools/replay_node_files.js)
# Compiled as it is read from the file beside it: Node's own fetch would take that file's path
# for an address, so `node novalik-replay.js` needs no flag.
target_link_options(novalik-replay PRIVATE -fexceptions -sENVIRONMENT=node -sNODERAWFS -sEXIT_RUNTIME
                    -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=32MB
                    --pre-js ${NOVALIK_REPLAY_NODE_FILES})
set_target_properties(novalik-replay PROPERTIES LINK_DEPENDS ${NOVALIK_REPLAY_NODE_FILES})
set_property(TARGET novalik-replay PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
# The same runner as a command, for the scripts and tests that take a novalik-replay.
find_program(NOVALIK_NODE NAMES node nodejs REQUIRED)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/novalik-replay CONTENT
     "#!/bin/sh\nexec '${NOVALIK_NODE}' \"$(dirname \"$0\")/novalik-replay.js\" \"$@\"\n"
     @ONLY)
file(CHMOD ${CMAKE_BINARY_DIR}/novalik-replay PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The page, its manifest, its icons drawn by the runner above under Node.js, and the service
# worker that keeps them all, versioned by their contents.
set(page_icons ${CMAKE_BINARY_DIR}/novalik-32.png ${CMAKE_BINARY_DIR}/novalik-192.png ${CMAKE_BINARY_DIR}/novalik-512.png)
add_custom_command(
  OUTPUT ${page_icons}
  COMMAND ${CMAKE_COMMAND} -DREPLAY=${CMAKE_BINARY_DIR}/novalik-replay -DOUT=${CMAKE_BINARY_DIR} "-DSIZES=32 192 512"
          -DWORK=${CMAKE_BINARY_DIR}/icon-work -P ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  DEPENDS novalik-replay ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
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
