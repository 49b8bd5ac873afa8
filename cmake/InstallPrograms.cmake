# Run by `cmake --install` (cmake/Install.cmake): links named quorvane, quorvane-cli and qdb in the
# folder of programs (cmake/InstallDirs.cmake), each to its program in the tree, and the manual pages.
# The links are relative, so a tree staged with DESTDIR holds them as they will be.
# Inputs: QV_TREE (the program tree below the prefix), QV_MAN_PAGES, QV_WORK_DIR,
# QUORVANE_DESKTOP_DATADIR.
include("${CMAKE_CURRENT_LIST_DIR}/InstallDirs.cmake")
qv_install_dirs()
file(REMOVE_RECURSE "${QV_WORK_DIR}")
file(MAKE_DIRECTORY "${QV_WORK_DIR}")
set(links "")
foreach(program quorvane quorvane-cli qdb)
    file(RELATIVE_PATH target "${QV_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${QV_TREE}/Quorvane/${program}")
    file(CREATE_LINK "${target}" "${QV_WORK_DIR}/${program}" SYMBOLIC)
    list(APPEND links "${QV_WORK_DIR}/${program}")
endforeach()
file(INSTALL ${links} DESTINATION "${QV_BINDIR}")
file(INSTALL ${QV_MAN_PAGES} DESTINATION "${QV_MANDIR}/man1")
