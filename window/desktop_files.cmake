# A desktop needs these besides the program: the .desktop file, the software
# centre's metainfo, and the icon as SVG and as PNGs at the hicolor sizes.
find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)

set(VELMAR_APPSTREAM_ID "io.github.velmar.grille" CACHE STRING
    "AppStream component id of the window program")
set(VELMAR_HOMEPAGE "https://github.com/velmar-grille/velmar-grille" CACHE STRING
    "The project's home page, for the metainfo and the package")

configure_file(resources/velmar-grille.metainfo.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/${VELMAR_APPSTREAM_ID}.metainfo.xml @ONLY)

install(FILES resources/velmar-grille.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VELMAR_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/velmar-grille.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

qt_add_executable(velmar-render-icon render_icon.cpp)
target_link_libraries(velmar-render-icon PRIVATE Qt6::Gui Qt6::Svg velmar_warnings)

# Draws `svg` as `name`.png in `folder`/icons/SIZExSIZE at every hicolor size, installs the
# PNGs and builds them with the target `target`; the workbench's icon is drawn by it too.
function(velmar_icon_pngs target svg name folder)
    set(pngs)
    foreach(size 16 22 24 32 48 64 128 256)
        set(png ${folder}/icons/${size}x${size}/${name}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/icons/${size}x${size}
            # A build step, not a test: no leak report can stop a sanitizer build.
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:velmar-render-icon> ${svg} ${size} ${png}
            DEPENDS velmar-render-icon ${svg}
            COMMENT "Drawing the ${size} px icon ${name}.png"
            VERBATIM)
        list(APPEND pngs ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${pngs})
endfunction()

velmar_icon_pngs(velmar_icons ${CMAKE_CURRENT_SOURCE_DIR}/resources/velmar-grille.svg
    velmar-grille ${CMAKE_CURRENT_BINARY_DIR})
