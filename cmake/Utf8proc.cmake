# utf8proc, the Unicode library behind the search's folding (history/Fold.cpp), as the target
# utf8proc::utf8proc. On Linux Debian's libutf8proc-dev (shared; the package then depends on
# libutf8proc2). On Windows the static library that scripts/build-utf8proc-windows.sh builds from
# Debian's source (found through CMAKE_PREFIX_PATH), or MSYS2's package.
find_path(UTF8PROC_INCLUDE_DIR utf8proc.h)
if(WIN32)
    find_library(UTF8PROC_STATIC_LIBRARY NAMES libutf8proc.a)
endif()
find_library(UTF8PROC_LIBRARY NAMES utf8proc)
if(NOT UTF8PROC_INCLUDE_DIR OR NOT (UTF8PROC_STATIC_LIBRARY OR UTF8PROC_LIBRARY))
    message(FATAL_ERROR "utf8proc not found: scripts/install-deps.sh installs libutf8proc-dev; "
                        "for Windows, scripts/build-utf8proc-windows.sh builds it and prints the "
                        "folder to give in CMAKE_PREFIX_PATH")
endif()

if(UTF8PROC_STATIC_LIBRARY)
    add_library(utf8proc::utf8proc STATIC IMPORTED)
    set_target_properties(utf8proc::utf8proc PROPERTIES
        IMPORTED_LOCATION ${UTF8PROC_STATIC_LIBRARY}
        INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)  # no dllimport in its header
else()
    add_library(utf8proc::utf8proc UNKNOWN IMPORTED)
    set_target_properties(utf8proc::utf8proc PROPERTIES IMPORTED_LOCATION ${UTF8PROC_LIBRARY})
endif()
set_target_properties(utf8proc::utf8proc PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${UTF8PROC_INCLUDE_DIR})
