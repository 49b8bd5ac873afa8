# A plain `cmake --install` (not the Debian package): quorvane-cli and qdb go beside the program in its
# tree, where quorvane-cli finds the same letterhead as the program; cmake/InstallPrograms.cmake then
# puts links to the three programs on the search path and the manual pages where man finds them.
# cmake/InstallFolders.cmake runs before every other install rule (see CMakeLists.txt) and notes the
# folders the install makes, so that the uninstall removes them again once they are empty.
install(TARGETS quorvane-cli qdb RUNTIME DESTINATION "${QV_TREE_DESTINATION}/Quorvane")
install(CODE "
    set(QV_TREE \"${QV_TREE_DESTINATION}\")
    set(QV_MAN_PAGES \"${QV_MAN_PAGES}\")
    set(QV_WORK_DIR \"${CMAKE_BINARY_DIR}/launchers\")
    set(QUORVANE_DESKTOP_DATADIR \"${QUORVANE_DESKTOP_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallPrograms.cmake\")")
