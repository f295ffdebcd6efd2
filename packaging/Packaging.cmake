# Installation as a desktop program (cmake --install) and the Debian package CPack makes of it
# (./package.sh). The fuzz build has no window, and Windows installs differently.
if(TALLYHAWK_FUZZ OR WIN32)
    return()
endif()

include(GNUInstallDirs)
set(packaging_src ${CMAKE_CURRENT_LIST_DIR})
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(tallyhawk_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tallyhawk)
set(tallyhawk_launcher_dir ${CMAKE_INSTALL_LIBEXECDIR}/tallyhawk)
# Folders made by an install are 0755 whatever the umask, as a package's must be.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tallyhawk igi2-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The full program, which the front in bin/ hands every start but a plain --history to.
install(TARGETS tallyhawk_program RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tallyhawk)

# The menu's launcher finds the program relative to itself, so a tree unpacked anywhere works.
file(RELATIVE_PATH TALLYHAWK_LAUNCHER_TO_BIN
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tallyhawk ${CMAKE_INSTALL_FULL_BINDIR})
configure_file(${packaging_src}/tallyhawk-launcher.in ${packaging_out}/tallyhawk-launcher @ONLY)
install(PROGRAMS ${packaging_out}/tallyhawk-launcher DESTINATION ${tallyhawk_launcher_dir})

# The desktop entry must name the launcher by its absolute path, which is known only when
# installing: CPack installs under /usr, cmake --install under whatever prefix it is given.
install(CODE "
    set(TALLYHAWK_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${tallyhawk_launcher_dir}/tallyhawk-launcher\")
    configure_file(\"${packaging_src}/${TALLYHAWK_APP_ID}.desktop.in\"
                   \"${packaging_out}/${TALLYHAWK_APP_ID}.desktop\" @ONLY)")
install(FILES ${packaging_out}/${TALLYHAWK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${packaging_src}/${TALLYHAWK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The recorder as a system service, left disabled: no maintainer script enables or starts it.
install(FILES ${packaging_src}/tallyhawk-recorder.service DESTINATION lib/systemd/system)

# The icon: the SVG, and the PNGs rendered from it (cmake/Icon.cmake) at the sizes menus ask for.
set(icon_dir ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${TALLYHAWK_ICON_SVG} DESTINATION ${icon_dir}/scalable/apps)
foreach(size png IN ZIP_LISTS TALLYHAWK_ICON_SIZES TALLYHAWK_ICON_PNGS)
    install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${TALLYHAWK_APP_ID}.png)
endforeach()

# Files compressed without name or time stamp so that every build gives the same bytes.
set(generated_files "")
function(tallyhawk_gzip source)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${packaging_out}/${name}.gz
        COMMAND gzip -9nc ${source} > ${packaging_out}/${name}.gz
        DEPENDS ${source})
    set(generated_files ${generated_files} ${packaging_out}/${name}.gz PARENT_SCOPE)
endfunction()

# Manual pages: their synopsis and options are the programs' own --help, so they cannot drift
# from it; the rest comes from packaging/PROGRAM.h2m. help2man dates them by SOURCE_DATE_EPOCH
# when it is set (package.sh sets it from the changelog).
find_program(HELP2MAN help2man)
if(HELP2MAN)
    # The simulator has no --version; it is the same release.
    set(version_igi2-sim --version-string=${PROJECT_VERSION})
    foreach(program tallyhawk igi2-sim)
        set(page ${packaging_out}/${program}.1)
        add_custom_command(OUTPUT ${page}
            COMMAND ${HELP2MAN} --no-info --section=1 --include=${packaging_src}/${program}.h2m
                    ${version_${program}} --output=${page} $<TARGET_FILE:${program}>
            DEPENDS ${program} ${packaging_src}/${program}.h2m VERBATIM)
        tallyhawk_gzip(${page})
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
else()
    message(STATUS "help2man not found: no manual pages, and no install "
                   "(scripts/install-deps.sh package installs it)")
    install(CODE "message(FATAL_ERROR \"The manual pages need help2man (Debian's help2man).\")")
endif()
tallyhawk_gzip(${packaging_src}/changelog)
install(FILES ${packaging_out}/changelog.gz DESTINATION ${tallyhawk_docdir}
        RENAME changelog.Debian.gz)
add_custom_target(tallyhawk_packaging_files ALL DEPENDS ${generated_files})

include(${packaging_src}/Copyright.cmake)
install(FILES ${packaging_out}/copyright DESTINATION ${tallyhawk_docdir})
install(FILES ${packaging_src}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME tallyhawk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyhawk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallyhawk developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch IGI-2 game servers and send them console commands")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallyhawk is a desktop tool for people who run IGI-2 game servers. It keeps\n"
    "a short list of servers, polls the chosen server's status over UDP every\n"
    "three seconds and shows the server's settings and the players of both teams.\n"
    "With the server's remote-console password it sends console commands, lists\n"
    "the players' addresses, repeats a block of commands at an interval and\n"
    "greets players who join.\n"
    "\n"
    "The package also holds igi2-sim, a simulated game server to try it with.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tallyhawk developers <tallyhawk@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries (the X11 platform plugin ships in libqt6gui6); a Wayland
# desktop gets a native window with Qt's Wayland plugin, and XWayland without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
