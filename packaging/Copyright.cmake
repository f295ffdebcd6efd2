# The package's copyright file in Debian's machine-readable format, made from LICENSE so that
# the licence is written down once. Included by Packaging.cmake; writes ${packaging_out}/copyright.
set(licence_file ${CMAKE_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
file(READ ${licence_file} licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n")
    message(FATAL_ERROR "LICENSE has no copyright line")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(FIND "${licence}" "Permission is hereby granted" terms_start)
if(terms_start LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the MIT terms")
endif()
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
# Each line of the text is indented by one blank; an empty line becomes " .".
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${packaging_out}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tallyhawk

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${terms}
")
