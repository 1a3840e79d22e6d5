# The programs look for each other, the help file and Language/ beside themselves, so all of these go into one
# directory, and links to the programs go on PATH.
include(GNUInstallDirs)

set(home ${CMAKE_INSTALL_LIBEXECDIR}/quorvel)
install(TARGETS quorvel qvview DESTINATION ${home})
install(FILES shell/quorvel.hlp DESTINATION ${home})
install(DIRECTORY shell/Language DESTINATION ${home})

file(RELATIVE_PATH from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quorvel)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/links)
foreach(program quorvel qvview)
    file(CREATE_LINK ${from_bin}/${program} ${PROJECT_BINARY_DIR}/links/${program} SYMBOLIC)
    install(FILES ${PROJECT_BINARY_DIR}/links/${program} TYPE BIN)
endforeach()

install(FILES shell/quorvel.desktop viewer/qvview.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES shell/glyphs/quorvel.svg viewer/qvview.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
