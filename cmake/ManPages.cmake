# The manual pages of the three programs, filled in with the version, the release day and the folder of
# the program tree, and compressed as Debian keeps them (no time stamp in the gzip header), in
# <build>/man/<program>.1.gz. The Debian package and a plain install both install these.
set(QV_VERSION "${PROJECT_VERSION}")
set(QV_TREE_PATH "${CMAKE_INSTALL_PREFIX}/${QV_TREE_DESTINATION}")
set(QV_MAN_PAGES "")
foreach(page quorvane quorvane-cli qdb)
    configure_file("${PROJECT_SOURCE_DIR}/data/package/${page}.1" "${CMAKE_BINARY_DIR}/man/${page}.1" @ONLY)
    execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/man/${page}.1"
                    OUTPUT_FILE "${CMAKE_BINARY_DIR}/man/${page}.1.gz" COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND QV_MAN_PAGES "${CMAKE_BINARY_DIR}/man/${page}.1.gz")
endforeach()
