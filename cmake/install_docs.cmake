# Manual pages (compressed, as Debian wants them) and the bash completion,
# installed beside the programs.
find_program(GZIP_PROGRAM gzip REQUIRED)

set(man_pages velmar-grille.1 velmar-grille-cli.1 velmar-grille-workbench.1)
set(compressed_pages)
foreach(page IN LISTS man_pages)
    set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
        COMMENT "Compressing the manual page ${page}")
    list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(velmar_man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/scripts/completion/velmar-grille-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME velmar-grille-cli)
