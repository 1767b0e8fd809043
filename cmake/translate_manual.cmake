# Run by the build: the manual's translations by po4a from po/man/CODE.po. The generated manual
# carries the release's date, version and the install's paths, which no catalogue should have to
# follow: they stand as tokens in the master po4a reads, and are put back in each translation.
#   cmake -DPO4A=po4a-translate -DMANUAL=novalik.6 -DMASTER=man/novalik.6.master -DPO_DIR=po/man -DOUT_DIR=man
#         "-DLANGS=de;..." "-DVALUES=@DATE@=2026-12-31;..." -P translate_manual.cmake
file(READ ${MANUAL} text)
# Longest first, so that a directory is never cut out of a longer one.
set(pairs)
foreach(pair IN LISTS VALUES)
  string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1" token "${pair}")
  string(REGEX REPLACE "^([^=]+)=(.*)$" "\\2" value "${pair}")
  string(LENGTH "${value}" length)
  math(EXPR key "100000 - ${length}")
  list(APPEND pairs "${key}|${token}|${value}")
endforeach()
list(SORT pairs)
foreach(pair IN LISTS pairs)
  string(REGEX REPLACE "^[0-9]+\\|([^|]+)\\|(.*)$" "\\1" token "${pair}")
  string(REGEX REPLACE "^[0-9]+\\|([^|]+)\\|(.*)$" "\\2" value "${pair}")
  string(REPLACE "${value}" "${token}" text "${text}")
endforeach()
file(WRITE ${MASTER}.tmp "${text}")
file(COPY_FILE ${MASTER}.tmp ${MASTER} ONLY_IF_DIFFERENT)
file(REMOVE ${MASTER}.tmp)

foreach(lang IN LISTS LANGS)
  file(MAKE_DIRECTORY ${OUT_DIR}/${lang})
  execute_process(COMMAND ${PO4A} --format man --master ${MASTER} --master-charset UTF-8 --po ${PO_DIR}/${lang}.po
                          --localized ${OUT_DIR}/${lang}/novalik.6.tmp --localized-charset UTF-8 --keep 80
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT EXISTS ${OUT_DIR}/${lang}/novalik.6.tmp)
    message(FATAL_ERROR "po4a-translate of the manual with ${PO_DIR}/${lang}.po: ${output}")
  endif()
  file(READ ${OUT_DIR}/${lang}/novalik.6.tmp text)
  file(REMOVE ${OUT_DIR}/${lang}/novalik.6.tmp)
  foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "^[0-9]+\\|([^|]+)\\|(.*)$" "\\1" token "${pair}")
    string(REGEX REPLACE "^[0-9]+\\|([^|]+)\\|(.*)$" "\\2" value "${pair}")
    string(REPLACE "${token}" "${value}" text "${text}")
  endforeach()
  file(WRITE ${OUT_DIR}/${lang}/novalik.6 "${text}")
endforeach()
