# `cmake --install` into any prefix; the Debian packages (debian/, scripts/package) are made from it.
# The program finds its files relative to itself (share/vorka2saver beside its libexec or bin
# directory), so the same build installs anywhere.
include(GNUInstallDirs)

set(VORKA_HACK_DIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
set(VORKA_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vorka2saver)

# The program lives where Debian's XScreenSaver looks for hacks; bin has a link to it.
install(TARGETS vorka2saver RUNTIME DESTINATION ${VORKA_HACK_DIR})
install(TARGETS vorka2saver-setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${_bin}\")
  file(CREATE_LINK \"../${VORKA_HACK_DIR}/vorka2saver\" \"\${_bin}/vorka2saver\" SYMBOLIC)
  message(STATUS \"Installing: \${_bin}/vorka2saver -> ../${VORKA_HACK_DIR}/vorka2saver\")")

# The generated pictures, sounds and help page.
install(DIRECTORY ${VORKA_SAVER_DIR}/ DESTINATION ${VORKA_SHARE_DIR}/saver)
install(DIRECTORY ${VORKA_V1_DIR}/ DESTINATION ${VORKA_SHARE_DIR}/v1 OPTIONAL)

install(FILES packaging/vorka2saver.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES packaging/vorka2saver-settings.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# MATE's screen saver lists the themes it finds here, as Debian's hack packages ship them.
install(FILES packaging/vorka2saver-screensaver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers
        RENAME vorka2saver.desktop)
set(_man ${CMAKE_BINARY_DIR}/vorka2saver.6.gz)
add_custom_command(OUTPUT ${_man}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/vorka2saver.6 > ${_man}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/vorka2saver.6
  COMMENT "Compressing the manual page")
add_custom_target(vorka_manual ALL DEPENDS ${_man})
install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(_setup_man ${CMAKE_BINARY_DIR}/vorka2saver-setup.1.gz)
add_custom_command(OUTPUT ${_setup_man}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/vorka2saver-setup.1 > ${_setup_man}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/vorka2saver-setup.1
  COMMENT "Compressing the setup's manual page")
add_custom_target(vorka_setup_manual ALL DEPENDS ${_setup_man})
install(FILES ${_setup_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
