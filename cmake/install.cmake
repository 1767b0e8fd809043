# What `cmake --install` puts in place: the program, its desktop entry, metainfo and icons, its
# manual page and its screensaver entry. Nothing the tests or the build tree need.
include(GNUInstallDirs)

# The id that names the desktop entry and the store metadata alike.
set(NOVALIK_APP_ID nl.novalik.novalik)
set(NOVALIK_HOMEPAGE "https://novalik.nl/" CACHE STRING "Home page; the metadata's screenshots lie under its docs/")
set(NOVALIK_RELEASE_DATE 2026-12-31)

set(NOVALIK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${NOVALIK_ICON_DIR}/novalik-48.png ${NOVALIK_ICON_DIR}/novalik-128.png
  COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:novalik-replay> -DOUT=${NOVALIK_ICON_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  DEPENDS novalik-replay ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  COMMENT "Drawing the icons from a frame of the turning disc")
add_custom_target(novalik_icons ALL DEPENDS ${NOVALIK_ICON_DIR}/novalik-48.png ${NOVALIK_ICON_DIR}/novalik-128.png)

# A build of some targets only (scripts/run.sh builds two) leaves the icons unmade: the
# install builds whatever it installs first, which costs nothing when all is up to date.
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target novalik novalik_icons
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"building what the install needs failed (status \${status})\")
  endif()")

install(TARGETS novalik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${NOVALIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/data/${NOVALIK_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${NOVALIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128)
  install(FILES ${NOVALIK_ICON_DIR}/novalik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME novalik.png)
endforeach()
# The manual page carries the version of project().
configure_file(${CMAKE_SOURCE_DIR}/data/novalik.6.in ${CMAKE_BINARY_DIR}/novalik.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/novalik.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/novalik.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/novalik)
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
