# What `cmake --install` puts in place: the program, its desktop entry, metainfo and icons, its
# manual page, and its screensaver entry where xscreensaver's dialog and daemon look for them.
# Nothing the tests or the build tree need.
include(GNUInstallDirs)

# The id that names the desktop entry and the store metadata alike.
set(NOVALIK_APP_ID nl.novalik.novalik)
# The release's date, for the manual's header and the metadata: SOURCE_DATE_EPOCH where the
# caller sets it (dpkg-buildpackage does, from the changelog), else the date of the changelog's
# latest entry, so that two builds of one release write the same files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP NOVALIK_RELEASE_DATE "%Y-%m-%d" UTC)
else()
  file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog novalik_trailer REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]" LIMIT_COUNT 1)
  if(NOT novalik_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog has no dated entry")
  endif()
  set(novalik_day ${CMAKE_MATCH_1})
  set(novalik_year ${CMAKE_MATCH_3})
  set(novalik_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND novalik_months "${CMAKE_MATCH_2}" novalik_month)
  math(EXPR novalik_month "${novalik_month} + 1")
  foreach(part novalik_month novalik_day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
      set(${part} 0${${part}})
    endif()
  endforeach()
  set(NOVALIK_RELEASE_DATE "${novalik_year}-${novalik_month}-${novalik_day}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
# Where NOVALIK is published, given by whoever publishes it: without a home page the package and
# the metadata name none, and without a base no screenshot is listed. The default contact is on
# a domain reserved never to be anyone's.
set(NOVALIK_HOMEPAGE "" CACHE STRING "Home page (https://.../), for the package and the store metadata; empty: none")
set(NOVALIK_SCREENSHOT_BASE "" CACHE STRING
    "URL under which docs/*.png are published (https://.../); empty: the home page's docs/, or none without one")
set(NOVALIK_CONTACT "The NOVALIK developers <developers@novalik.invalid>" CACHE STRING
    "Name <address> of the package's maintainer and the copyright file's contact")
set(NOVALIK_SCREENSHOTS "${NOVALIK_SCREENSHOT_BASE}")
if("${NOVALIK_SCREENSHOTS}" STREQUAL "" AND NOT "${NOVALIK_HOMEPAGE}" STREQUAL "")
  set(NOVALIK_SCREENSHOTS "${NOVALIK_HOMEPAGE}docs/")
endif()

set(NOVALIK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
# The sizes desktops look for in the icon theme, from a menu's 16 up to a store's 512.
set(NOVALIK_ICON_SIZES 16 24 32 48 64 128 256 512)
list(TRANSFORM NOVALIK_ICON_SIZES REPLACE "(.+)" "${NOVALIK_ICON_DIR}/novalik-\\1.png" OUTPUT_VARIABLE icon_files)
string(REPLACE ";" " " icon_size_list "${NOVALIK_ICON_SIZES}")
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:novalik-replay> -DOUT=${NOVALIK_ICON_DIR} "-DSIZES=${icon_size_list}"
          -P ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  DEPENDS novalik-replay ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  COMMENT "Drawing the icons from a frame of the turning disc")
add_custom_target(novalik_icons ALL DEPENDS ${icon_files})

# A build of some targets only (scripts/run.sh builds two) leaves the icons and the manual unmade: the
# install builds whatever it installs first, which costs nothing when all is up to date.
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target novalik novalik-sdl novalik_icons novalik_manual_page
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"building what the install needs failed (status \${status})\")
  endif()")

install(TARGETS novalik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The host for Wayland and other systems, which novalik starts in its place off X.
install(TARGETS novalik-sdl RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/novalik)
include(${CMAKE_SOURCE_DIR}/cmake/localized_data.cmake)
novalik_localized(desktop ${CMAKE_SOURCE_DIR}/data/${NOVALIK_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metadata's home page and screenshots are left out whole when they are not given.
novalik_localized(xml ${CMAKE_SOURCE_DIR}/data/${NOVALIK_APP_ID}.metainfo.xml.in
                  ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml.localized)
file(READ ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml.localized NOVALIK_METAINFO)
if("${NOVALIK_HOMEPAGE}" STREQUAL "")
  string(REGEX REPLACE "\n *<url type=\"homepage\">[^\n]*" "" NOVALIK_METAINFO "${NOVALIK_METAINFO}")
endif()
if("${NOVALIK_SCREENSHOTS}" STREQUAL "")
  string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" NOVALIK_METAINFO "${NOVALIK_METAINFO}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml CONTENT "${NOVALIK_METAINFO}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/data/${NOVALIK_APP_ID}.metainfo.xml.in)
install(FILES ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS NOVALIK_ICON_SIZES)
  install(FILES ${NOVALIK_ICON_DIR}/novalik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME novalik.png)
endforeach()
# The manual page carries the version of project(), and its option entries come from the table of options.
configure_file(${CMAKE_SOURCE_DIR}/data/novalik.6.in ${CMAKE_BINARY_DIR}/novalik.6.template @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/novalik.6
                   COMMAND novalik-manual ${CMAKE_BINARY_DIR}/novalik.6.template ${CMAKE_BINARY_DIR}/novalik.6
                   DEPENDS novalik-manual ${CMAKE_BINARY_DIR}/novalik.6.template VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/novalik.xml
                   COMMAND novalik-manual --saver-page ${CMAKE_SOURCE_DIR}/data/novalik.xml.in ${CMAKE_BINARY_DIR}/novalik.xml
                   DEPENDS novalik-manual ${CMAKE_SOURCE_DIR}/data/novalik.xml.in VERBATIM)
# Its translations, by po4a, for each language of po/LINGUAS but the manual's own English that
# has a catalogue in po/man.
find_program(NOVALIK_PO4A_TRANSLATE po4a-translate REQUIRED)
# Globbed so that a new catalogue there is seen without configuring by hand.
file(GLOB novalik_manual_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/man/*.po)
set(novalik_manual_langs ${NOVALIK_LINGUAS})
list(REMOVE_ITEM novalik_manual_langs en)
set(novalik_manual_outputs)
set(novalik_manual_pos)
foreach(lang IN LISTS novalik_manual_langs)
  if(EXISTS ${CMAKE_SOURCE_DIR}/po/man/${lang}.po)
    list(APPEND novalik_manual_outputs ${CMAKE_BINARY_DIR}/man/${lang}/novalik.6)
    list(APPEND novalik_manual_pos ${CMAKE_SOURCE_DIR}/po/man/${lang}.po)
  else()
    list(REMOVE_ITEM novalik_manual_langs ${lang})
    message(STATUS "No po/man/${lang}.po: the manual is not translated into ${lang}")
  endif()
endforeach()
set(novalik_manual_values
    "@DATE@=${NOVALIK_RELEASE_DATE}" "@VERSION@=${PROJECT_VERSION}" "@BINDIR@=${CMAKE_INSTALL_FULL_BINDIR}"
    "@DATADIR@=${CMAKE_INSTALL_FULL_DATADIR}" "@LIBEXECDIR@=${CMAKE_INSTALL_FULL_LIBEXECDIR}")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/novalik.6.master ${novalik_manual_outputs}
                   COMMAND ${CMAKE_COMMAND} -DPO4A=${NOVALIK_PO4A_TRANSLATE} -DMANUAL=${CMAKE_BINARY_DIR}/novalik.6
                           -DMASTER=${CMAKE_BINARY_DIR}/man/novalik.6.master -DPO_DIR=${CMAKE_SOURCE_DIR}/po/man
                           -DOUT_DIR=${CMAKE_BINARY_DIR}/man "-DLANGS=${novalik_manual_langs}"
                           "-DVALUES=${novalik_manual_values}" -P ${CMAKE_SOURCE_DIR}/cmake/translate_manual.cmake
                   DEPENDS ${CMAKE_BINARY_DIR}/novalik.6 ${novalik_manual_pos} ${CMAKE_SOURCE_DIR}/cmake/translate_manual.cmake
                   COMMENT "Translating the manual with po4a" VERBATIM)
add_custom_target(novalik_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/novalik.6 ${CMAKE_BINARY_DIR}/novalik.xml
                                                  ${CMAKE_BINARY_DIR}/man/novalik.6.master ${novalik_manual_outputs})
install(FILES ${CMAKE_BINARY_DIR}/novalik.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(lang IN LISTS novalik_manual_langs)
  install(FILES ${CMAKE_BINARY_DIR}/man/${lang}/novalik.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
endforeach()
# xscreensaver's settings dialog reads its config directory, and its daemon runs hacks from its
# hack directory, both under the same prefix; there the program is a link to the one in bin/.
install(FILES ${CMAKE_BINARY_DIR}/novalik.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
file(RELATIVE_PATH NOVALIK_HACK_TARGET /${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver /${CMAKE_INSTALL_BINDIR}/novalik)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/hack)
file(CREATE_LINK ${NOVALIK_HACK_TARGET} ${CMAKE_BINARY_DIR}/hack/novalik SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/hack/novalik DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
# DEP-5's Source names where the sources are published: the home page, when one is given.
set(NOVALIK_COPYRIGHT_SOURCE "")
if(NOT "${NOVALIK_HOMEPAGE}" STREQUAL "")
  set(NOVALIK_COPYRIGHT_SOURCE "Source: ${NOVALIK_HOMEPAGE}\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
