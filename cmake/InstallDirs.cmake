# qv_install_dirs(): run by the install scripts, where CMAKE_INSTALL_PREFIX is the prefix of this
# install (`cmake --install --prefix` may change it). Sets, in the caller's scope:
#   QV_BINDIR   where the links that start the programs go: <prefix>/bin
#   QV_MANDIR   where the manual pages go: <prefix>/share/man
#   QV_DATADIR  where the desktop entry, MIME type, icons and metainfo go: <prefix>/share
# A prefix under /opt (the default), which neither shells nor desktops search, uses /usr/local instead of
# the prefix for all three. QUORVANE_DESKTOP_DATADIR, when set, overrides QV_DATADIR.
macro(qv_install_dirs)
    if(CMAKE_INSTALL_PREFIX MATCHES "^/opt(/|$)")
        set(_qv_system "/usr/local")
    else()
        set(_qv_system "${CMAKE_INSTALL_PREFIX}")
    endif()
    set(QV_BINDIR "${_qv_system}/bin")
    set(QV_MANDIR "${_qv_system}/share/man")
    if(QUORVANE_DESKTOP_DATADIR)
        set(QV_DATADIR "${QUORVANE_DESKTOP_DATADIR}")
    else()
        set(QV_DATADIR "${_qv_system}/share")
    endif()
endmacro()
