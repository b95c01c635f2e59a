# Installation like any desktop program (cmake --install) and a Debian
# package of it (cpack in the build folder).
include(GNUInstallDirs)

install(TARGETS xl314 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/xl314.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/xl314.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xl314)
set(CPACK_PACKAGE_CONTACT "xl314 developers <xl314@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "售后服务月报 - after-sales service monthly report of a car dealer's service station")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries the program links come from dpkg-shlibdeps; the Qt
# plugins it loads at run time (database drivers, window system) and the
# font of the forms are named here. Only run-time packages, no -dev ones.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, fonts-wqy-zenhei")
include(CPack)
