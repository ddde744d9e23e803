# Include this from workbench/window/CMakeLists.txt, after the velmar-grille-workbench target:
#   include(${PROJECT_SOURCE_DIR}/workbench/desktop_files.cmake)
#
# What a desktop needs besides the workbench program: its .desktop file, its software centre
# metainfo, and its icon as SVG and as PNGs at the encryptor's hicolor sizes. The PNGs are drawn
# by velmar-render-icon; it and VELMAR_HOMEPAGE come from window/desktop_files.cmake, which the
# window/ folder includes first.
include_guard(GLOBAL)

set(VELMAR_WORKBENCH_APPSTREAM_ID "${VELMAR_APPSTREAM_ID}.workbench" CACHE STRING
    "AppStream component id of the workbench program")

set(workbench_resources ${CMAKE_CURRENT_LIST_DIR}/resources)
set(workbench_desktop_dir ${PROJECT_BINARY_DIR}/workbench/desktop)

configure_file(${workbench_resources}/velmar-grille-workbench.metainfo.xml.in
    ${workbench_desktop_dir}/${VELMAR_WORKBENCH_APPSTREAM_ID}.metainfo.xml @ONLY)

install(FILES ${workbench_resources}/velmar-grille-workbench.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${workbench_desktop_dir}/${VELMAR_WORKBENCH_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${workbench_resources}/velmar-grille-workbench.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(workbench_icon_sizes 16 22 24 32 48 64 128 256)
set(workbench_icon_files)
foreach(size IN LISTS workbench_icon_sizes)
    set(png ${workbench_desktop_dir}/icons/${size}x${size}/velmar-grille-workbench.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${workbench_desktop_dir}/icons/${size}x${size}
        # A build step, not a test: no leak report can stop a sanitizer build.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:velmar-render-icon> ${workbench_resources}/velmar-grille-workbench.svg
            ${size} ${png}
        DEPENDS velmar-render-icon ${workbench_resources}/velmar-grille-workbench.svg
        COMMENT "Drawing the workbench's ${size} px icon"
        VERBATIM)
    list(APPEND workbench_icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(velmar_workbench_icons ALL DEPENDS ${workbench_icon_files})
