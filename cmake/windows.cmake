# SPDX-License-Identifier: MIT
# Quilmera for Windows, built with mingw-w64 against a static Qt
# (scripts/windows.sh builds one): one Quilmera.exe that needs no DLL but
# Windows' own, and quilmera-cli.exe, a console program.

# The C and C++ runtimes and winpthread linked in, as Qt itself is, into
# every executable, the tests' too: none needs a DLL of mingw-w64.
target_link_options(quilmera_opcoes INTERFACE -static)

# The tests' names are read when ctest runs, under wine, not while building:
# building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The icon, the version information and the application manifest of each
# executable. The manifest's kind: "janela" (the window: Windows' own
# per-monitor DPI awareness v2, which Qt sets at start anyway, declared, and
# common controls 6 for the system's boxes), "console" (UTF-8 as the ANSI
# code page, so that the C runtime's narrow texts agree with the program's
# bytes), or "administrador" (run elevated, as the uninstaller must be to
# start the removal it waits for).
function(quilmera_recursos_windows alvo descricao icone manifesto)
  set(QUILMERA_RC_NOME ${alvo})
  set(QUILMERA_RC_ARQUIVO ${alvo}.exe)
  set(QUILMERA_RC_DESCRICAO "${descricao}")
  if(icone)
    set(QUILMERA_RC_ICONE "1 ICON \"${PROJECT_SOURCE_DIR}/resources/windows/quilmera.ico\"")
  else()
    set(QUILMERA_RC_ICONE "")
  endif()
  set(QUILMERA_MANIFESTO_NIVEL asInvoker)
  set(QUILMERA_MANIFESTO_AJUSTES "")
  set(QUILMERA_MANIFESTO_DEPENDENCIAS "")
  set(controles_comuns [=[  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="amd64" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>]=])
  if(manifesto STREQUAL "janela")
    set(QUILMERA_MANIFESTO_AJUSTES [=[      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>]=])
    set(QUILMERA_MANIFESTO_DEPENDENCIAS "${controles_comuns}")
  elseif(manifesto STREQUAL "console")
    set(QUILMERA_MANIFESTO_AJUSTES [=[      <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>]=])
  elseif(manifesto STREQUAL "administrador")
    set(QUILMERA_MANIFESTO_NIVEL requireAdministrator)
    set(QUILMERA_MANIFESTO_DEPENDENCIAS "${controles_comuns}")
  else()
    message(FATAL_ERROR "no such manifest: ${manifesto}")
  endif()
  set(QUILMERA_RC_MANIFESTO ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/quilmera.manifest.in ${QUILMERA_RC_MANIFESTO} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/quilmera.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.rc @ONLY)
  target_sources(${alvo} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}.rc)
  # windres does not see the manifest as a dependency of the .rc.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${alvo}.rc PROPERTIES OBJECT_DEPENDS ${QUILMERA_RC_MANIFESTO})
endfunction()

quilmera_recursos_windows(quilmera-cli "quilmera-cli: matrículas na linha de comando" ON console)
set_target_properties(quilmera-cli PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The uninstaller the installer puts beside the program, which waits for the
# removal it starts (resources/windows/desinstalar.cpp): a window program, as
# NSIS's are, so that no console opens when Windows' settings start it.
add_executable(Desinstalar WIN32 ${PROJECT_SOURCE_DIR}/resources/windows/desinstalar.cpp)
target_link_options(Desinstalar PRIVATE -municode)
target_link_libraries(Desinstalar PRIVATE quilmera_opcoes)
quilmera_recursos_windows(Desinstalar "Desinstalador do Quilmera" ON administrador)
set_target_properties(Desinstalar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(TARGET quilmera_ui)
  # The stand-ins for the design's fonts, from Debian's fonts-liberation and
  # fonts-dejavu-core, compiled into the program: Windows has neither, and its
  # own "MS Sans Serif" is a bitmap font at a size the design does not use.
  set(QUILMERA_FONTES_LIBERATION /usr/share/fonts/truetype/liberation CACHE PATH "Liberation Sans (fonts-liberation)")
  set(QUILMERA_FONTES_DEJAVU /usr/share/fonts/truetype/dejavu CACHE PATH "DejaVu Sans (fonts-dejavu-core)")
  set(quilmera_fontes
    ${QUILMERA_FONTES_LIBERATION}/LiberationSans-Regular.ttf
    ${QUILMERA_FONTES_LIBERATION}/LiberationSans-Bold.ttf
    ${QUILMERA_FONTES_DEJAVU}/DejaVuSans.ttf
    ${QUILMERA_FONTES_DEJAVU}/DejaVuSans-Bold.ttf
  )
  foreach(fonte IN LISTS quilmera_fontes)
    if(NOT EXISTS ${fonte})
      message(FATAL_ERROR "${fonte} is missing: install fonts-liberation and fonts-dejavu-core")
    endif()
    get_filename_component(nome ${fonte} NAME)
    set_source_files_properties(${fonte} PROPERTIES QT_RESOURCE_ALIAS ${nome})
  endforeach()
  qt_add_resources(quilmera_ui fontes PREFIX /quilmera/fontes FILES ${quilmera_fontes})
  # Qt's own texts in Portuguese come from translations/ beside the executable
  # (a static Qt would look for them under its build prefix).
  qt_add_resources(quilmera_ui qt_conf PREFIX /qt/etc BASE ${PROJECT_SOURCE_DIR}/resources/windows
                   FILES ${PROJECT_SOURCE_DIR}/resources/windows/qt.conf)

  # Qt's offscreen platform, for the window tests and for runs without a
  # screen (QT_QPA_PLATFORM=offscreen); the windows platform is linked by default.
  target_link_libraries(quilmera_ui PUBLIC Qt6::QOffscreenIntegrationPlugin)

  # Qt's Portuguese texts beside the executables of the build, as the installer
  # puts them beside the program, so that the tests see them too.
  set(QUILMERA_TRADUCOES_QT /usr/share/qt6/translations CACHE PATH "Qt's translations (qt6-translations-l10n)")
  file(COPY ${QUILMERA_TRADUCOES_QT}/qtbase_pt_BR.qm DESTINATION ${CMAKE_BINARY_DIR}/translations)

  quilmera_recursos_windows(Quilmera "Quilmera: matrículas com dígitos verificadores" ON janela)
  # A window program: no console opens with it.
  set_target_properties(Quilmera PROPERTIES WIN32_EXECUTABLE ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# Tests of what is shipped, under wine, beside a Linux build of the same tree
# (QUILMERA_LINUX_BUILD, its folder): the NSIS installer and the MSI, each
# installed, upgraded and removed in a fresh wine prefix; the real window's screenshots against the
# Linux window's, on a virtual display with a window manager.
# scripts/windows.sh makes the installer and the installed folder they take.
set(QUILMERA_LINUX_BUILD "" CACHE PATH "A Linux build of this tree, for the tests that compare with it")
if(BUILD_TESTING AND TARGET quilmera_ui)
  set(quilmera_testes_windows ${PROJECT_SOURCE_DIR}/tests/windows)
  set(quilmera_pacote ${CMAKE_BINARY_DIR}/pacote/Quilmera-${PROJECT_VERSION})
  add_test(NAME windows_installer
           COMMAND xvfb-run --auto-servernum ${quilmera_testes_windows}/instalador_wine_test.sh
                   ${CMAKE_BINARY_DIR}/Quilmera-${PROJECT_VERSION}-setup.exe ${PROJECT_VERSION}
                   ${CMAKE_BINARY_DIR}/testes/instalador)
  set_tests_properties(windows_installer PROPERTIES TIMEOUT 600)
  add_test(NAME windows_msi
           COMMAND xvfb-run --auto-servernum ${quilmera_testes_windows}/msi_wine_test.sh
                   ${CMAKE_BINARY_DIR}/Quilmera-${PROJECT_VERSION}-x64.msi ${PROJECT_VERSION} ${quilmera_pacote}
                   ${CMAKE_BINARY_DIR}/Quilmera-${PROJECT_VERSION}-setup.exe ${CMAKE_BINARY_DIR}/testes/msi)
  set_tests_properties(windows_msi PROPERTIES TIMEOUT 600)
  add_test(NAME windows_signing
           COMMAND xvfb-run --auto-servernum ${quilmera_testes_windows}/assinatura_test.sh ${PROJECT_VERSION}
                   ${CMAKE_BINARY_DIR}/testes/assinatura)
  set_tests_properties(windows_signing PROPERTIES TIMEOUT 600)
  add_test(NAME windows_console
           COMMAND ${quilmera_testes_windows}/console_wine_test.sh ${CMAKE_BINARY_DIR}/quilmera-cli.exe
                   ${CMAKE_BINARY_DIR}/testes/console)
  # Real X keys into wine's console window: alone, as the window test.
  set_tests_properties(windows_console PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  add_test(NAME windows_manifests
           COMMAND ${quilmera_testes_windows}/manifestos_test.sh ${quilmera_pacote} ${CMAKE_BINARY_DIR}/pacote/Desinstalar.exe)
  if(QUILMERA_LINUX_BUILD)
    add_test(NAME windows_window_as_on_linux
             COMMAND ${quilmera_testes_windows}/janela_wine_test.sh ${QUILMERA_LINUX_BUILD}/ui/Quilmera
                     ${quilmera_pacote} ${CMAKE_BINARY_DIR}/testes/janela)
    set_tests_properties(windows_window_as_on_linux PROPERTIES TIMEOUT 600)
    # Driven with real X keys at a human pace: alone, so that a busy machine
    # does not outrun it.
    set_tests_properties(windows_window_as_on_linux PROPERTIES RUN_SERIAL TRUE)
  endif()
endif()
