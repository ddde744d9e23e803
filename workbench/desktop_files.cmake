# Include this from workbench/window/CMakeLists.txt, after the velmar-grille-workbench target:
#   include(${PROJECT_SOURCE_DIR}/workbench/desktop_files.cmake)
#
# What a desktop needs besides the workbench program: its .desktop file, its software centre
# metainfo, and its icon as SVG and as PNGs at the encryptor's hicolor sizes. The PNGs are drawn
# by velmar_icon_pngs; it and VELMAR_HOMEPAGE come from window/desktop_files.cmake, which the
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

velmar_icon_pngs(velmar_workbench_icons ${workbench_resources}/velmar-grille-workbench.svg
    velmar-grille-workbench ${workbench_desktop_dir})
