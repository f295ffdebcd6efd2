# Installation as a desktop program (cmake --install) and the Debian package CPack makes of it
# (./package.sh). The fuzz build has no window, and Windows installs differently.
if(TALLYHAWK_FUZZ OR WIN32)
    return()
endif()

include(GNUInstallDirs)
set(TALLYHAWK_APP_ID io.github.tallyhawk.Tallyhawk)
set(packaging_src ${CMAKE_CURRENT_LIST_DIR})
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(tallyhawk_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tallyhawk)
set(tallyhawk_launcher_dir ${CMAKE_INSTALL_LIBEXECDIR}/tallyhawk)
# Folders made by an install are 0755 whatever the umask, as a package's must be.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tallyhawk igi2-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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

# The icon: the SVG, and PNGs rendered from it at the sizes menus ask for.
set(icon_svg ${packaging_src}/${TALLYHAWK_APP_ID}.svg)
set(icon_dir ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_dir}/scalable/apps)
set(generated_files "")
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    foreach(size 16 32 48 64 128 256)
        set(png ${packaging_out}/icons/${size}/${TALLYHAWK_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
            DEPENDS ${icon_svg} VERBATIM)
        list(APPEND generated_files ${png})
        install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps)
    endforeach()
else()
    message(WARNING "rsvg-convert not found: only the SVG icon is installed "
                    "(scripts/install-deps.sh installs librsvg2-bin)")
endif()

# Manual pages and the package's changelog, compressed without name or time stamp so that
# every build gives the same bytes.
function(tallyhawk_gzip source)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${packaging_out}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${packaging_out}/${name}
        COMMAND gzip -9nf ${packaging_out}/${name}
        DEPENDS ${source} VERBATIM)
    set(generated_files ${generated_files} ${packaging_out}/${name}.gz PARENT_SCOPE)
endfunction()
foreach(page tallyhawk.1 igi2-sim.1)
    tallyhawk_gzip(${packaging_src}/${page})
    install(FILES ${packaging_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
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
# Libraries come from the binaries; Qt's platform plugins are not linked but are needed to
# open any window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
