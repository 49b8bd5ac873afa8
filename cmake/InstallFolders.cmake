# Run by `cmake --install` before any file is laid down: writes QV_FOLDER_RECORD, the folders this
# install is about to make (each destination folder and those of its parents that do not exist yet).
# The uninstall (cmake/Uninstall.cmake) removes them once they are empty again, so a per-user install
# leaves no empty ~/.local/bin or ~/.local/share/metainfo behind, and a folder that was there before
# stays. A record still standing from an earlier install is kept: its folders are still the install's.
# Inputs: QV_FOLDER_RECORD, QV_TREE, QV_ICON_DIR (the icons drawn for the install), QUORVANE_DESKTOP_DATADIR.
include("${CMAKE_CURRENT_LIST_DIR}/InstallDirs.cmake")
qv_install_dirs()
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(destinations "${prefix}/${QV_TREE}/Quorvane/Help" "${prefix}/${QV_TREE}/Common Files" "${QV_BINDIR}"
    "${QV_MANDIR}/man1" "${QV_DATADIR}/applications" "${QV_DATADIR}/metainfo" "${QV_DATADIR}/mime/packages")
file(GLOB icon_folders RELATIVE "${QV_ICON_DIR}" "${QV_ICON_DIR}/hicolor/*/apps")
foreach(folder IN LISTS icon_folders)
    list(APPEND destinations "${QV_DATADIR}/icons/${folder}")
endforeach()

set(made "")
if(EXISTS "${QV_FOLDER_RECORD}")
    file(STRINGS "${QV_FOLDER_RECORD}" made)
endif()
foreach(folder IN LISTS destinations)
    while(NOT IS_DIRECTORY "$ENV{DESTDIR}${folder}" AND NOT folder STREQUAL "/")
        list(APPEND made "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${QV_FOLDER_RECORD}" "${text}\n")
