# `cmake --build build --target uninstall`: removes every file the last `cmake --install` wrote (its
# install_manifest.txt), then the folders that install made (install_folders.txt beside the manifest,
# written by cmake/InstallFolders.cmake) and the folders of the program tree, each once it is empty.
# A desktop database that no longer describes anything (a MIME database with no packages, an application
# or icon cache with no entries) is removed with its folder, rather than left behind empty.
# Input: QV_MANIFEST, the manifest file.
cmake_policy(VERSION 3.25) # run as a script, which sets no policies
if(NOT EXISTS "${QV_MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${QV_MANIFEST} does not exist (run cmake --install first).")
endif()
file(STRINGS "${QV_MANIFEST}" files)
set(folders "")
foreach(file IN LISTS files)
    set(path "$ENV{DESTDIR}${file}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        file(REMOVE "${path}")
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    list(APPEND folders "${folder}")
    if(file MATCHES "^(.*)/applications/com\\.varnholt\\.quorvane\\.desktop$")
        set(datadir "${CMAKE_MATCH_1}")
    endif()
endforeach()

# OUT is true when no file below matches the globs that follow it.
function(_qv_holds_none out)
    file(GLOB_RECURSE found LIST_DIRECTORIES false ${ARGN})
    if(found)
        set(${out} FALSE PARENT_SCOPE)
    else()
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

if(datadir)
    include("${CMAKE_CURRENT_LIST_DIR}/DesktopCaches.cmake")
    qv_refresh_desktop_caches("${datadir}")
    set(data "$ENV{DESTDIR}${datadir}")
    # The MIME database is made from its packages folder alone.
    _qv_holds_none(no_types "${data}/mime/packages/*")
    if(no_types AND IS_DIRECTORY "${data}/mime")
        file(REMOVE_RECURSE "${data}/mime")
    endif()
    _qv_holds_none(no_entries "${data}/applications/*.desktop")
    if(no_entries)
        file(REMOVE "${data}/applications/mimeinfo.cache")
    endif()
    file(GLOB_RECURSE icons LIST_DIRECTORIES false "${data}/icons/hicolor/*")
    if(icons STREQUAL "${data}/icons/hicolor/icon-theme.cache")
        file(REMOVE "${data}/icons/hicolor/icon-theme.cache")
    endif()
endif()

# The folders the install made, then those of the program tree, deepest first, each only when empty ("*"
# matches hidden files too).
get_filename_component(build_dir "${QV_MANIFEST}" DIRECTORY)
set(made "")
if(EXISTS "${build_dir}/install_folders.txt")
    file(STRINGS "${build_dir}/install_folders.txt" recorded)
    foreach(folder IN LISTS recorded)
        list(APPEND made "$ENV{DESTDIR}${folder}")
    endforeach()
endif()
list(APPEND folders ${made})
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    while(folder MATCHES "/Varnholt(/|$)" OR folder IN_LIST made)
        file(GLOB left LIST_DIRECTORIES true "${folder}/*")
        if(left OR NOT IS_DIRECTORY "${folder}")
            break()
        endif()
        file(REMOVE_RECURSE "${folder}") # empty, as checked above
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
file(REMOVE "${build_dir}/install_folders.txt")
message(STATUS "Removed the files listed in ${QV_MANIFEST}")
