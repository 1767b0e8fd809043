# The page's script: WORDS then SCRIPT, joined, then stripped of comments and blanks by OPTIMIZER
# (emscripten's acorn-optimizer.js) under NODE. Run with cmake -P.
set(joined "${OUT}.joined")
file(READ ${WORDS} words)
file(READ ${SCRIPT} script)
file(WRITE ${joined} "${words}${script}")
# Debian's emscripten finds its parser among Debian's Node modules.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${NODE} ${OPTIMIZER} ${joined} minifyWhitespace
  OUTPUT_FILE ${OUT}.tmp
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the page's script could not be optimised: ${failed}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
file(REMOVE ${joined})
