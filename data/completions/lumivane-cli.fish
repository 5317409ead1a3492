# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for lumivane-cli.

set -l commands generate install restore test-boot package
complete -c lumivane-cli -f
complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -s v -l version -d 'Show the version and exit'
complete -c lumivane-cli -s h -l help -d 'Show the options and exit'
complete -c lumivane-cli -l help-all -d 'Show them with the options of every Qt program and exit'

complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -a generate \
    -d 'Write a theme folder from a background and an animation'
complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -a install \
    -d 'Install a theme folder system-wide'
complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -a restore \
    -d 'Make the boot splash in use before the last installation the default again'
complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -a test-boot \
    -d "Boot this machine's kernel in a window with a theme folder as its splash"
complete -c lumivane-cli -n "not __fish_seen_subcommand_from $commands" -a package \
    -d 'Write a Debian package of a theme folder for many machines'

set -l generate '__fish_seen_subcommand_from generate'
complete -c lumivane-cli -n $generate -l name -x -d 'Theme name'
complete -c lumivane-cli -n $generate -l output -x -a '(__fish_complete_directories)' \
    -d 'Folder in which the theme folder is made'
complete -c lumivane-cli -n $generate -l background -r -F -d 'Background picture'
complete -c lumivane-cli -n $generate -l animation -r -F -d 'Animation (GIF, WebP or APNG) or a still picture'
complete -c lumivane-cli -n $generate -l width -x -d 'Animation width in pixels, 0 for its own'
complete -c lumivane-cli -n $generate -l height -x -d 'Animation height in pixels, 0 for its own'
complete -c lumivane-cli -n $generate -l no-keep-aspect -d 'Resize to exactly width x height'
complete -c lumivane-cli -n $generate -l placement -x -d 'Anchor of the animation' \
    -a 'center bottom-center top-center left-center right-center bottom-left bottom-right top-left top-right'
complete -c lumivane-cli -n $generate -l percent -x -d 'Place the animation at X,Y percent of the free space'
complete -c lumivane-cli -n $generate -l fps -x -d 'Frame rate, 1 to 50'
complete -c lumivane-cli -n $generate -l own-timing -d "Play each frame for the animation's own delay"
complete -c lumivane-cli -n $generate -l no-scale-background -d 'Show the background at its own size'
complete -c lumivane-cli -n $generate -l no-preview -d 'Do not write preview.png'
complete -c lumivane-cli -n $generate -l prompts -d 'Draw the disk-unlock password prompt and boot messages'
complete -c lumivane-cli -n $generate -l progress-bar -d 'Show a boot progress bar'
complete -c lumivane-cli -n $generate -l install -d 'Then install the theme system-wide'
complete -c lumivane-cli -n $generate -l yes -d 'With --install, install even when the checks warn, without asking'

set -l install '__fish_seen_subcommand_from install'
complete -c lumivane-cli -n $install -l name -x -d 'Theme name; it names the installed folder'
complete -c lumivane-cli -n $install -l yes -d 'Install even when the checks warn, without asking'
complete -c lumivane-cli -n "$install; or __fish_seen_subcommand_from test-boot package" \
    -a '(__fish_complete_directories)'

complete -c lumivane-cli -n '__fish_seen_subcommand_from test-boot' -l no-disk -d 'Boot without the encrypted test disk'

set -l package '__fish_seen_subcommand_from package'
complete -c lumivane-cli -n $package -l output -x -a '(__fish_complete_directories)' \
    -d 'Folder in which the package file is written'
complete -c lumivane-cli -n $package -l maintainer -x -d 'The package\'s maintainer, as "Name <address>"'
complete -c lumivane-cli -n $package -l rpm -d 'Write an RPM package instead'
