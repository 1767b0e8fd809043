# `cpack -G DEB` in the build directory: novalik_<version>_<arch>.deb, installing under /usr.
# Everything in it comes from the install rules; the control fields are set here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME novalik)
set(CPACK_PACKAGE_VENDOR "The NOVALIK developers")
set(CPACK_PACKAGE_CONTACT ${NOVALIK_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated star fields on a 16-colour screen")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Beside the screensaver hacks rather than the games: it is an animation, and its program
# stays in /usr/bin, on every user's PATH, with a link in the daemon's hack directory.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT "${NOVALIK_HOMEPAGE}" STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NOVALIK_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description; cpack puts the summary before it and indents it as dpkg wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "NOVALIK shows five animated star fields on a 640x480 screen with 16 colours
and an 80x30 text grid: discs that collapse and grow back, twinkling
crosses, a turning disc, stars sliding past a side window, and stars
rushing out of a cockpit. The arrow keys steer each field while it runs.
Its texts are in Dutch.

It also runs as a screensaver for xscreensaver, with the displays, their
order and each one's time on screen to choose.")
# Debian keeps manual pages and changelogs compressed; the plain install keeps them as they are.
set(NOVALIK_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
configure_file(${CMAKE_SOURCE_DIR}/data/changelog.in ${NOVALIK_CHANGELOG} @ONLY)
set(NOVALIK_PACKAGE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(NOVALIK_PACKAGE_MANDIR ${CMAKE_INSTALL_MANDIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/package_compress.cmake.in ${CMAKE_BINARY_DIR}/package_compress.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/package_compress.cmake)
include(CPack)
