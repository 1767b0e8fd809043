# Draws the program's icons from a real frame of the turning disc with trails, at build time.
# cmake -DREPLAY=<novalik-replay> -DCONVERT=<convert> -DOUT=<dir> -P make_icons.cmake
#
# The replay gets its random values from a file: the first two put the disc's centre in the
# middle of the screen, so the crop below always frames it; the rest are a fixed LCG's, a
# prime-length run of them repeated, since the disc's twinkle draws tens of thousands.
set(run "")
set(x 20240601)
foreach(i RANGE 1 997)
  math(EXPR x "(${x} * 1103515245 + 12345) % 2147483648")
  math(EXPR digits "${x} % 900000 + 100000")
  string(APPEND run "0.${digits}\n")
endforeach()
string(REPEAT "${run}" 40 values)
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/icon-random.txt "0.5\n0.5\n${values}")

execute_process(
  COMMAND ${REPLAY} --run rotatie --random ${OUT}/icon-random.txt
          --keys 1:.,2:right,3:right,4:right,5:up,6:up --max-polls 300 --png ${OUT}/icon-frame.png
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "novalik-replay could not draw the icon frame (status ${status})")
endif()
set(sizes 48 128)
set(brightest_levels 60 75)
# Averaged down, the thin rings turn dim; the smaller icon is lifted more.
foreach(size brightest IN ZIP_LISTS sizes brightest_levels)
  execute_process(
    COMMAND ${CONVERT} ${OUT}/icon-frame.png -crop 200x200+220+140 +repage -filter Box -resize ${size}x${size}
            -level 0%,${brightest}% -strip PNG32:${OUT}/novalik-${size}.png
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "convert could not make the ${size}x${size} icon (status ${status})")
  endif()
endforeach()
