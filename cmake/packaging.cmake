# The Debian package: `cpack -G DEB` in a build folder makes
# velmar-grille_3.0.0.0_<arch>.deb with the programs (the encryptor, the
# workbench and the command line), the desktop files, the icons, the manual
# pages and the completion. Library dependencies come from dpkg-shlibdeps;
# the Qt platform plugins and a font are named here, as no library links them.
set(VELMAR_MAINTAINER "Velmar grille developers <velmar-grille@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package")

# Debian's documentation files: the licence in its machine-readable form and
# the changelog, compressed.
set(VELMAR_RELEASE_DATE "Wed, 16 Dec 2026 12:00:00 +0000")
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${PROJECT_BINARY_DIR}/package/copyright
    @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${PROJECT_BINARY_DIR}/package/changelog
    @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_BINARY_DIR}/package/changelog >
        ${PROJECT_BINARY_DIR}/package/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/package/changelog)
add_custom_target(velmar_package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/package/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmar-grille)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELMAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turning grille encryptor and code-breaking workbench")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMAR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
# The summary is the synopsis line; CPack indents these lines and marks the
# empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmar grille hides a short text with a turning grille, the classical
transposition cipher, and animates every stage of its work on a board of
cells.

The Velmar grille workbench reads, mends and breaks turning grille
cryptograms: it shows a key's faults on the board, keeps locked holes and
placed cribs, and runs the solver with the best grille so far in view.

A command-line companion encrypts, decrypts and cracks for scripts and prints
grilles at real size to cut out of card.

A turning grille is a classical cipher for puzzles and teaching; it is no
protection for real secrets.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")
include(CPack)
