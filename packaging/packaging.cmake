# Installation like any desktop program (cmake --install) and a Debian
# package of it (cpack in the build folder).
include(GNUInstallDirs)

# Who answers for the package and where it is published; a distributor sets
# their own.
set(XL314_MAINTAINER "xl314 maintainers <xl314@example.org>" CACHE STRING "Maintainer of the package")
set(XL314_HOMEPAGE "https://example.org/xl314" CACHE STRING "Home page of the program")
# The date of this version, fixed so that a rebuild gives the same package.
set(XL314_RELEASE_DATE 2026-12-20)
set(XL314_RELEASE_TIME "Sun, 20 Dec 2026 12:00:00 +0000")
# The package's own revision of the version (xl314_1.0.0-1): its Debian
# changelog belongs to a package that is not native to Debian.
set(XL314_PACKAGE_REVISION 1)

set(packaging_source ${CMAKE_CURRENT_LIST_DIR})
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/xl314)
configure_file(${packaging_source}/xl314.metainfo.xml.in ${packaging_build}/org.example.xl314.metainfo.xml @ONLY)
configure_file(${packaging_source}/copyright.in ${packaging_build}/copyright @ONLY)
configure_file(${packaging_source}/changelog.in ${packaging_build}/changelog @ONLY)

install(TARGETS xl314 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_source}/xl314.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_source}/xl314.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_build}/org.example.xl314.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_build}/copyright DESTINATION ${docdir})
install(FILES ${packaging_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME xl314)

# The manual page comes from the built program's own help, and like the
# changelog is installed compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
add_custom_command(
  OUTPUT ${packaging_build}/xl314.1
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:xl314> -DVERSION=${PROJECT_VERSION}
          -DTEMPLATE=${packaging_source}/xl314.1.in -DOUTPUT=${packaging_build}/xl314.1
          -P ${packaging_source}/manual_page.cmake
  DEPENDS xl314 ${packaging_source}/manual_page.cmake ${packaging_source}/xl314.1.in
  COMMENT "Writing the manual page xl314.1")
set(manual_page ${packaging_build}/xl314.1)
set(packaged_docs ${manual_page})
if(GZIP_PROGRAM)
  foreach(file xl314.1 changelog)
    add_custom_command(
      OUTPUT ${packaging_build}/${file}.gz
      COMMAND ${GZIP_PROGRAM} -9nc ${packaging_build}/${file} > ${packaging_build}/${file}.gz
      DEPENDS ${packaging_build}/${file})
  endforeach()
  set(manual_page ${packaging_build}/xl314.1.gz)
  set(packaged_docs ${manual_page} ${packaging_build}/changelog.gz)
  install(FILES ${packaging_build}/changelog.gz DESTINATION ${docdir} RENAME changelog.Debian.gz)
endif()
add_custom_target(xl314_manual_page ALL DEPENDS ${packaged_docs})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xl314)
set(CPACK_PACKAGE_CONTACT "${XL314_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "after-sales service monthly report of a car dealer's service station")
# CPack puts the summary first; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Once a month a car dealer's service station computes the report it owes the
vehicle maker from its own repair orders and parts data: staffing, work
stations, repair vehicle counts, repair times, labour-hour income, revenue and
cost, and spare-parts retail figures. The report window (in Chinese) shows
them on eight pages, lets the staff correct and save them, prints and exports
them to PDF, Excel or CSV, and writes the upload file for the maker.
.
The data are read from a SQLite file or a PostgreSQL server; headless
commands generate, report, export and upload from the command line.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${XL314_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${XL314_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program is stripped and its debugging symbols go to xl314-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The shared libraries the program links come from dpkg-shlibdeps; the Qt
# plugins it loads at run time (database drivers, window system, the SVG
# icon engine of its window icon), Qt's own translations and the font of
# the forms are named here. Only run-time
# packages, no -dev ones. A station on SQLite needs no PostgreSQL driver:
# the program names its package when a PostgreSQL address is given without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
include(CPack)
