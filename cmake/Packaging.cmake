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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brenwick")
set(CPACK_PACKAGE_CONTACT "Brenwick <brenwick@example.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edits the REW Save States for Tavrel")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Morvane opens a save state that the REW emulator wrote for the game Tavrel and shows\n"
    "the items on the A and B buttons, the inventory, the trade item, the tunic, levels and\n"
    "keys. The values can be changed and saved back in place; only the bytes that hold\n"
    "them are written.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://morvane.example.net/")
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
