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

# groff's hyphenation patterns for the languages it has them for, so a translation is not broken
# at English syllables; the English manual keeps groff's own. (The patterns' file for German is
# the one of the reformed spelling, as groff's own German setup takes by default.)
set(hyphenation_patterns_cs hyphen.cs)
set(hyphenation_patterns_de hyphen.den)
set(hyphenation_patterns_fr hyphen.fr)
set(hyphenation_patterns_sv hyphen.sv)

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
  string(REGEX REPLACE "_.*$" "" language "${lang}")
  if(DEFINED hyphenation_patterns_${language})
    # After the title line, which sets the hyphenation mode.
    string(FIND "${text}" "\n.TH " title)
    string(FIND "${text}" "\n.SH " first_section)
    if(title LESS 0 OR first_section LESS title)
      message(FATAL_ERROR "the manual's translation into ${lang} has no .TH before its first section")
    endif()
    string(SUBSTRING "${text}" 0 ${first_section} head)
    string(SUBSTRING "${text}" ${first_section} -1 rest)
    set(text "${head}\n.\\\" Hyphenated by the rules of its language.\n.hla ${language}\n.hpf ${hyphenation_patterns_${language}}${rest}")
  endif()
  file(WRITE ${OUT_DIR}/${lang}/novalik.6 "${text}")
endforeach()
