# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack on the staged files before it builds the package, to do what debhelper does to a package of
# Debian's: the manual pages and the changelog compressed without a time stamp (dh_compress), the programs
# stripped of their symbols and of the compiler's notes (dh_strip), which `cmake --install --strip` leaves in, and
# lintian's overrides, with their reasons, where lintian reads them (dh_lintian).

foreach(stage IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
    file(GLOB_RECURSE manual_pages LIST_DIRECTORIES false "${stage}/*/share/man/man*/*.[1-9]")
    file(GLOB_RECURSE changelogs LIST_DIRECTORIES false "${stage}/*/share/doc/*/changelog")
    foreach(file IN LISTS manual_pages changelogs)
        execute_process(COMMAND "${CPACK_LUMIVANE_GZIP}" -9 -n -f "${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip could not compress ${file}")
        endif()
    endforeach()

    # Shared objects (the programs' modules) lose their unneeded symbols too, as dh_strip does to libraries.
    file(GLOB programs LIST_DIRECTORIES false "${stage}/*/bin/*")
    file(GLOB_RECURSE modules LIST_DIRECTORIES false "${stage}/*/lib/*.so")
    foreach(binary IN LISTS programs modules)
        set(unneeded)
        list(FIND modules "${binary}" module)
        if(module GREATER -1)
            set(unneeded --strip-unneeded)
        endif()
        execute_process(COMMAND "${CPACK_LUMIVANE_STRIP}" ${unneeded} --remove-section=.comment --remove-section=.note
            "${binary}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "strip could not strip ${binary}")
        endif()
    endforeach()

    # Not file(INSTALL): cpack's DESTDIR would put the file under the stage twice.
    set(overrides "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_LUMIVANE_LINTIAN_OVERRIDES}" "${overrides}/lumivane" ONLY_IF_DIFFERENT)
endforeach()
