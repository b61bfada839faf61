# Installing Quilmera, and its Debian package.
#
# The program finds its settings file beside its own executable, while a
# system keeps configuration under /etc and out of /usr. So the executable
# lives in a private folder, lib/quilmera/, with a link to it on the PATH, and
# the settings name beside it is a link to etc/quilmera/Quilmera.ini (with
# the prefix /usr: /etc/quilmera/Quilmera.ini), shipped with its key
# commented out.
include(GNUInstallDirs)

set(QUILMERA_ID org.orvendal.Quilmera)
set(QUILMERA_PASTA_PRIVADA lib/quilmera)
set(QUILMERA_CONFIGURACOES ${CMAKE_INSTALL_FULL_SYSCONFDIR}/quilmera)

install(TARGETS Quilmera RUNTIME DESTINATION ${QUILMERA_PASTA_PRIVADA})
install(FILES resources/Quilmera.ini DESTINATION ${QUILMERA_CONFIGURACOES})
# The command line's companion, on the PATH itself: it reads no settings.
install(TARGETS quilmera-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES cli/quilmera-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "
  set(raiz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${raiz}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${QUILMERA_PASTA_PRIVADA}/Quilmera \"\${raiz}/${CMAKE_INSTALL_BINDIR}/quilmera\" SYMBOLIC)
  file(CREATE_LINK ${QUILMERA_CONFIGURACOES}/Quilmera.ini \"\${raiz}/${QUILMERA_PASTA_PRIVADA}/Quilmera.ini\" SYMBOLIC)
")

install(FILES resources/${QUILMERA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${QUILMERA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/arte/icone.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUILMERA_ID}.svg)
foreach(tamanho 16 22 24 32 48 64 128 256 512)
  install(FILES resources/icones/quilmera-${tamanho}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
          RENAME ${QUILMERA_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilmera)
set(CPACK_PACKAGE_VENDOR Orvendal)
set(CPACK_PACKAGE_CONTACT "Orvendal <quilmera@orvendal.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose and verify registration numbers with check digits")
set(CPACK_PACKAGE_DESCRIPTION "Quilmera composes the registration numbers (Matrícula) of entries of
numbered registry books, with two check digits computed modulo 11, copies them
to the clipboard, and verifies the check digits of a number handed in.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from the binary itself; the fonts that stand in
# for the design's fonts, and Qt's Portuguese texts, are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
# The settings file lives under /etc, outside the prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
file(WRITE ${CMAKE_BINARY_DIR}/pacote/conffiles "${QUILMERA_CONFIGURACOES}/Quilmera.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/pacote/conffiles)
include(CPack)
