# SPDX-License-Identifier: MIT
# Installation of the editor and its desktop files, and the Debian package built from them
# (cpack -G DEB in the build directory).
if(MORVANE_CORE_ONLY)
  return()
endif()

include(GNUInstallDirs)

set(morvane_app_id net.example.Morvane)
set(morvane_resources ${PROJECT_SOURCE_DIR}/src/resources)

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${morvane_resources}/${morvane_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${morvane_resources}/${morvane_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16x16 32x32 48x48 64x64 128x128)
  install(FILES ${morvane_resources}/hicolor/${size}/${morvane_app_id}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
# The state files' type and its icon. Only the source is installed: the MIME and desktop
# databases are caches of the whole system, which Debian's triggers (and, for an installation by
# hand, update-mime-database and update-desktop-database) make again.
install(FILES ${morvane_resources}/${morvane_app_id}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 32x32 64x64 128x128)
  install(FILES ${morvane_resources}/hicolor/${size}/mimetypes/application-x-rew-state.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/mimetypes)
endforeach()

# The manual page, the changelog and the copyright file, compressed as Debian wants them
# (gzip -9n: best compression, no name or time stamp, so the same sources give the same bytes).
set(morvane_package morvane)
set(morvane_maintainer "Brenwick <brenwick@example.net>")
set(morvane_homepage "https://morvane.example.net/")
set(morvane_docs ${PROJECT_BINARY_DIR}/docs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/docs/morvane.1.in ${morvane_docs}/morvane.1 @ONLY)
set(morvane_debian_docs ${PROJECT_SOURCE_DIR}/cmake/debian_docs.py)
add_custom_command(
  OUTPUT ${morvane_docs}/morvane.1.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${morvane_docs}/morvane.1
  DEPENDS ${morvane_docs}/morvane.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${morvane_docs}/changelog.gz
  COMMAND ${Python3_EXECUTABLE} ${morvane_debian_docs} changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${morvane_package} "${morvane_maintainer}" ${morvane_docs}/changelog
  COMMAND ${GZIP_PROGRAM} -9nf ${morvane_docs}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${morvane_debian_docs}
  COMMENT "Writing the changelog in Debian's form"
  VERBATIM)
add_custom_command(
  OUTPUT ${morvane_docs}/copyright
  COMMAND ${Python3_EXECUTABLE} ${morvane_debian_docs} copyright ${PROJECT_SOURCE_DIR}/LICENSE
          ${morvane_package} ${morvane_homepage} ${morvane_docs}/copyright
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${morvane_debian_docs}
  COMMENT "Writing the copyright file"
  VERBATIM)
add_custom_target(morvane_docs ALL
  DEPENDS ${morvane_docs}/morvane.1.gz ${morvane_docs}/changelog.gz ${morvane_docs}/copyright)
install(FILES ${morvane_docs}/morvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${morvane_docs}/changelog.gz ${morvane_docs}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${morvane_package})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${morvane_package})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brenwick")
set(CPACK_PACKAGE_CONTACT "${morvane_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edits the REW Save States for Tavrel")
# Debian wants the lines of the long description within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Morvane opens a save state that the REW emulator wrote for the game Tavrel\n"
    "and shows the items on the A and B buttons, the inventory, the trade item,\n"
    "the tunic, levels and keys. The values can be changed and saved back in\n"
    "place; only the bytes that hold them are written.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${morvane_homepage}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories in the package are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# The libraries come from dpkg-shlibdeps. Qt loads its platform plugins at run time, so
# dpkg-shlibdeps cannot see them, and libqt6gui6 only recommends them: without the xcb
# plugin the editor cannot open a window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Wayland platform plugin lets the editor run natively on a Wayland desktop; without it
# Qt falls back to X11 through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
