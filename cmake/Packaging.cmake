# What `cmake --install` puts where, and the .deb made of it by CPack.
include(GNUInstallDirs)

set(TQ7_APP_ID org.tq7.Konfigurator)
install(FILES data/${TQ7_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${TQ7_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/tq7konfig.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/icons/tq7konfig.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES data/man/tq7konfig.1 data/man/tq7sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# udev reads its rules below /usr/lib, whatever the prefix of the rest.
install(FILES data/70-tq7konfig-serial-adapters.rules DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tq7konfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Konfigurator rejestratora temperatury TQ-7")
set(CPACK_PACKAGE_DESCRIPTION
    "Program serwisowy rejestratora temperatury TQ-7 na porcie szeregowym: stan na żywo,\n\
konfiguracja i jej pliki, rejestr zdarzeń, zegar, liczniki, hasło i aktualizacja\n\
oprogramowania. Z symulatorem tq7sim do pracy bez urządzenia.")
set(CPACK_PACKAGE_CONTACT "Zespół TQ-7 Konfigurator <tq7konfig@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the binaries link are found by dpkg-shlibdeps; the toolkit's
# platform plugins are loaded at run time, so that package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/cmake/deb/postinst;${PROJECT_SOURCE_DIR}/cmake/deb/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
