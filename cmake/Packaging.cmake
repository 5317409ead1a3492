# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: `cpack -G DEB` in the build tree (or the `package` target) writes
# lumivane_<version>_<architecture>.deb from the same install rules that `cmake --install` uses.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivane)
set(CPACK_PACKAGE_VENDOR "The Lumivane developers")
set(CPACK_PACKAGE_CONTACT "The Lumivane developers <developers@lumivane.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Lumivane turns a background picture and an animated GIF, WebP or APNG into a
complete Plymouth boot splash theme, shows a preview of it and installs it
system-wide. lumivane-cli does the same from the command line.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Compressing and stripping happen as Debian's own tools do them, on the staged files.
find_program(LUMIVANE_GZIP NAMES gzip REQUIRED)
set(CPACK_LUMIVANE_GZIP "${LUMIVANE_GZIP}")
set(CPACK_LUMIVANE_STRIP "${CMAKE_STRIP}")
set(CPACK_LUMIVANE_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/data/lintian-overrides")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianPackageFiles.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Every picture goes through ImageMagick and installing a theme goes through pkexec.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "imagemagick, pkexec")
# dpkg-shlibdeps reads the versions of the Qt, C and C++ libraries the binaries need from the libraries' own
# symbol files; without it, ask for at least the Qt the programs were built against.
find_program(LUMIVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LUMIVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6core6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION}), libqt6widgets6 (>= ${Qt6_VERSION}), "
        "libdeflate0, zlib1g, libwebp7, libwebpdemux2, libavformat59, libavcodec59, libavutil57, libswscale6, libxcb1, ")
endif()
# ffmpeg decodes GIF and APNG animations frame by frame (ImageMagick holds them whole, and reads APNG through
# ffmpeg anyway), the image-format plugins let the pickers preview WebP, and Plymouth with its x11 renderer and
# label plugin shows, tests and labels the themes; Qt's translations give the standard buttons the window's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "ffmpeg, plymouth, plymouth-x11, plymouth-label, qt6-image-formats-plugins, qt6-translations-l10n")
# Test Boot boots this machine's kernel with the theme in a QEMU window, the initramfs built by initramfs-tools.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qemu-system-x86, qemu-system-gui, initramfs-tools, cryptsetup-initramfs")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
