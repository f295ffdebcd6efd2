# The program's icon, rendered from packaging's SVG at build time: PNGs for the window (a Qt
# resource, :/icons/SIZE.png) and for the menus (Packaging.cmake), and on Windows an .ico in
# the executable's resources with its version information and application manifest.
#   tallyhawk_add_icon(TARGET)
set(TALLYHAWK_APP_ID io.github.tallyhawk.Tallyhawk)
set(TALLYHAWK_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/${TALLYHAWK_APP_ID}.svg)
set(TALLYHAWK_ICON_SIZES 16 32 48 64 128 256)
set(icon_out ${CMAKE_BINARY_DIR}/icons)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert renders the program's icon: install librsvg2-bin "
                        "(scripts/install-deps.sh run)")
endif()
set(TALLYHAWK_ICON_PNGS "")
foreach(size ${TALLYHAWK_ICON_SIZES})
    set(png ${icon_out}/${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_out}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TALLYHAWK_ICON_SVG}
        DEPENDS ${TALLYHAWK_ICON_SVG} VERBATIM)
    list(APPEND TALLYHAWK_ICON_PNGS ${png})
endforeach()

function(tallyhawk_add_icon target)
    qt_add_resources(${target} tallyhawk_icon PREFIX /icons BASE ${icon_out}
                     FILES ${TALLYHAWK_ICON_PNGS})
    if(WIN32)
        tallyhawk_add_windows_resources(${target})
    endif()
endfunction()

# Explorer and the taskbar take the icon from the executable (Qt's windows use IDI_ICON1 too),
# the file's properties show the version, and the manifest states the Windows versions and the
# DPI awareness Qt sets up (per monitor, v2).
function(tallyhawk_add_windows_resources target)
    find_program(ICOTOOL icotool)
    if(NOT ICOTOOL)
        message(FATAL_ERROR "icotool makes the program's .ico: install icoutils "
                            "(scripts/install-deps.sh windows)")
    endif()
    set(ico ${icon_out}/tallyhawk.ico)
    list(GET TALLYHAWK_ICON_PNGS 0 png16)
    list(GET TALLYHAWK_ICON_PNGS 1 png32)
    list(GET TALLYHAWK_ICON_PNGS 2 png48)
    list(GET TALLYHAWK_ICON_PNGS 5 png256)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${ICOTOOL} -c -o ${ico} ${png16} ${png32} ${png48} -r ${png256}
        DEPENDS ${png16} ${png32} ${png48} ${png256} VERBATIM)

    file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
    string(REGEX MATCH "Copyright \\(c\\) [^\n]+" TALLYHAWK_COPYRIGHT "${licence}")
    set(TALLYHAWK_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    set(TALLYHAWK_ICO ${ico})
    set(manifest ${CMAKE_BINARY_DIR}/windows/tallyhawk.manifest)
    set(TALLYHAWK_MANIFEST ${manifest})
    configure_file(${CMAKE_SOURCE_DIR}/cmake/tallyhawk.manifest.in ${manifest} @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/tallyhawk.rc.in
                   ${CMAKE_BINARY_DIR}/windows/tallyhawk.rc @ONLY)
    set_source_files_properties(${CMAKE_BINARY_DIR}/windows/tallyhawk.rc PROPERTIES
                                OBJECT_DEPENDS "${ico};${manifest}")
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/tallyhawk.rc ${ico})
endfunction()
