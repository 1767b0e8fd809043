# Draws the program's icons from a real frame of the turning disc with trails, at build time.
# cmake -DREPLAY=<novalik-replay> -DOUT=<dir> [-DSIZES="48 128"] [-DWORK=<dir>] -P make_icons.cmake
# writes OUT/novalik-SIZE.png for each size; the replay's random values go in WORK (default OUT).
#
# The replay gets its random values from a file: the first two put the disc's centre in the
# middle of the screen, so the icon's square always frames it; the rest are a fixed LCG's, a
# prime-length run of them repeated, since the disc's twinkle draws tens of thousands.
if(NOT DEFINED SIZES)
  set(SIZES 48 128)
endif()
separate_arguments(SIZES)
if(NOT DEFINED WORK)
  set(WORK ${OUT})
endif()
set(run "")
set(x 20240601)
foreach(i RANGE 1 997)
  math(EXPR x "(${x} * 1103515245 + 12345) % 2147483648")
  math(EXPR digits "${x} % 900000 + 100000")
  string(APPEND run "0.${digits}\n")
endforeach()
string(REPEAT "${run}" 40 values)
file(MAKE_DIRECTORY ${OUT} ${WORK})
file(WRITE ${WORK}/icon-random.txt "0.5\n0.5\n${values}")

foreach(size IN LISTS SIZES)
  # Averaged down, the thin rings turn dim, so the smaller an icon the more it is lifted.
  if(size LESS 64)
    set(brightest 60)
  elseif(size LESS 160)
    set(brightest 75)
  elseif(size LESS 256)
    set(brightest 85)
  else()
    set(brightest 100)
  endif()
  execute_process(
    COMMAND ${REPLAY} --run rotatie --random ${WORK}/icon-random.txt
            --keys 1:.,2:right,3:right,4:right,5:up,6:up --max-polls 300
            --png ${OUT}/novalik-${size}.png --icon ${size},200,${brightest}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "novalik-replay could not draw the ${size}x${size} icon (status ${status})")
  endif()
endforeach()
