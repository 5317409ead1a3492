# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening that Debian's dpkg-buildflags gives every package, so that a build straight from these sources is
# as hard to exploit as the distribution's own: stack protector, checked string and memory functions, a read-only
# relocation table resolved at start (BINDNOW) and refusal of format strings that are not literals. A packager who
# passes dpkg-buildflags' own CXXFLAGS and LDFLAGS gets no second copy of a flag already there.
include(CheckCXXCompilerFlag)

function(lumivane_add_compile_flag_unless_given flag pattern)
    if(NOT CMAKE_CXX_FLAGS MATCHES "${pattern}")
        add_compile_options(${flag})
    endif()
endfunction()

lumivane_add_compile_flag_unless_given(-fstack-protector-strong "-fstack-protector")
lumivane_add_compile_flag_unless_given(-Wformat "-Wformat( |$)")
lumivane_add_compile_flag_unless_given(-Werror=format-security "-Werror=format-security")
# _FORTIFY_SOURCE checks nothing without optimisation and glibc warns about it there, so a Debug build goes without.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE" AND NOT CMAKE_CPPFLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
check_cxx_compiler_flag(-fcf-protection LUMIVANE_HAVE_CF_PROTECTION)
if(LUMIVANE_HAVE_CF_PROTECTION)
    lumivane_add_compile_flag_unless_given(-fcf-protection "-fcf-protection")
endif()
if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,now")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# Two builds of the same sources in different folders give the same bytes: the folders' paths, which the compiler
# writes into debug information and assertion texts, become relative ones, and the build id that is a hash of it
# all comes out the same.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
