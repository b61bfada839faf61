# SPDX-License-Identifier: MIT
# Installing Quilmera: the layout that `cmake --install` and the Debian
# package (debian/, which runs this install) both give.
#
# The program finds its settings file beside its own executable, while a
# system keeps configuration under /etc and out of /usr. So the executable
# lives in a private folder, lib/quilmera/, with a link to it on the PATH, and
# the settings name beside it is a link to etc/quilmera/Quilmera.ini (with
# the prefix /usr: /etc/quilmera/Quilmera.ini), shipped with its key
# commented out.
#
# The C library and the PostgreSQL extension install from their own folders
# (lib/, postgresql/), each in components of its own.
include(GNUInstallDirs)

set(QUILMERA_ID org.orvendal.Quilmera)
set(QUILMERA_PASTA_PRIVADA lib/quilmera)
set(QUILMERA_CONFIGURACOES ${CMAKE_INSTALL_FULL_SYSCONFDIR}/quilmera)

# The command line's companion, on the PATH itself: it reads no settings.
install(TARGETS quilmera-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES cli/quilmera-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(NOT QUILMERA_JANELA)
  return()
endif()

install(TARGETS Quilmera RUNTIME DESTINATION ${QUILMERA_PASTA_PRIVADA})
# Beside the window, which starts it as it ends (ui/copia.h).
if(TARGET quilmera-guarda)
  install(TARGETS quilmera-guarda RUNTIME DESTINATION ${QUILMERA_PASTA_PRIVADA})
endif()
install(FILES resources/Quilmera.ini DESTINATION ${QUILMERA_CONFIGURACOES})
install(FILES ui/quilmera.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
# The icon's sizes, listed once for the artwork, the package's test and this.
set(QUILMERA_TAMANHOS_DO_ICONE ${PROJECT_SOURCE_DIR}/resources/icones/tamanhos)
file(STRINGS ${QUILMERA_TAMANHOS_DO_ICONE} tamanhos)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUILMERA_TAMANHOS_DO_ICONE})
foreach(tamanho IN LISTS tamanhos)
  install(FILES resources/icones/quilmera-${tamanho}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
          RENAME ${QUILMERA_ID}.png)
endforeach()
