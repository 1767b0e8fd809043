# What `cmake --install` puts in place: the program, its desktop entry and icons, its manual
# page and its screensaver entry. Nothing the tests or the build tree need.
include(GNUInstallDirs)

find_program(NOVALIK_CONVERT convert REQUIRED)  # ImageMagick, for the icons
set(NOVALIK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${NOVALIK_ICON_DIR}/novalik-48.png ${NOVALIK_ICON_DIR}/novalik-128.png
  COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:novalik-replay> -DCONVERT=${NOVALIK_CONVERT}
          -DOUT=${NOVALIK_ICON_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  DEPENDS novalik-replay ${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake
  COMMENT "Drawing the icons from a frame of the turning disc")
add_custom_target(novalik_icons ALL DEPENDS ${NOVALIK_ICON_DIR}/novalik-48.png ${NOVALIK_ICON_DIR}/novalik-128.png)

install(TARGETS novalik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/novalik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128)
  install(FILES ${NOVALIK_ICON_DIR}/novalik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME novalik.png)
endforeach()
# The manual page carries the version of project().
configure_file(${CMAKE_SOURCE_DIR}/data/novalik.6.in ${CMAKE_BINARY_DIR}/novalik.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/novalik.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/novalik.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/novalik)
