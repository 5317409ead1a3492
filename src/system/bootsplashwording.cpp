// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/bootsplashwording.h"

#include <QCoreApplication>

// Holds the user-facing text for each message code of the boot splash script, and frames a
// remaining step as a line of its own. The table pairs a code with its English text, whose
// numbered markers stand for the values that come with the message. Some messages have two codes,
// one for when a value is known and one for when it is not, and the markers are renumbered between
// them: the new theme is %2 in default-unchanged but %1 in default-unset. A code, its markers and
// the script's message therefore have to change together.
const ScriptWording &BootSplashWording::wording()
{
    // The English of each text is the script's own, word for word: a log in English reads as the script prints it
    // when run by hand.
    static const ScriptWording table(
        "BootSplashWording",
        {
            {"control-characters", QT_TRANSLATE_NOOP("BootSplashWording", "an argument holds control characters")},
            {"no-plymouth",
             QT_TRANSLATE_NOOP("BootSplashWording", "Plymouth is not installed, so no theme can show at boot.")},
            {"install-plymouth",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "Plymouth is not installed: install the package plymouth, then install the theme again")},
            {"no-plugin",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "Plymouth's %1 plugin (%2) is not installed, so the theme cannot show at boot.")},
            {"install-plugin",
             QT_TRANSLATE_NOOP("BootSplashWording", "Plymouth's %1 plugin is missing: install the package that has %2 "
                                                    "(plymouth on most systems), then rebuild the initramfs")},
            {"selecting-default", QT_TRANSLATE_NOOP("BootSplashWording", "Selecting default Plymouth theme…")},
            {"writing-theme-line",
             QT_TRANSLATE_NOOP("BootSplashWording", "plymouth-set-default-theme not found; writing Theme=%1 into %2")},
            {"default-unchanged",
             QT_TRANSLATE_NOOP("BootSplashWording", "The default Plymouth theme is still %1, not %2.")},
            {"default-unset",
             QT_TRANSLATE_NOOP("BootSplashWording", "The default Plymouth theme is still unset, not %1.")},
            {"set-default",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 is not the default theme: run \"sudo "
                                                    "plymouth-set-default-theme %2\", then rebuild the initramfs")},
            {"no-mkinitcpio-conf",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "/etc/mkinitcpio.conf not found, so whether mkinitcpio's HOOKS include plymouth is not known.")},
            {"check-mkinitcpio-hook",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "mkinitcpio's HOOKS may lack plymouth: add plymouth to HOOKS after base udev (or "
                               "systemd) in its configuration, then run \"sudo mkinitcpio -P\"")},
            {"mkinitcpio-hook-present", QT_TRANSLATE_NOOP("BootSplashWording", "mkinitcpio's HOOKS include plymouth")},
            {"mkinitcpio-hook-added",
             QT_TRANSLATE_NOOP("BootSplashWording", "Added plymouth to mkinitcpio's HOOKS after %1 in %2")},
            {"mkinitcpio-hook-missing",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "mkinitcpio's HOOKS lack plymouth, and it could not be added, so the initramfs carries no splash.")},
            {"add-mkinitcpio-hook",
             QT_TRANSLATE_NOOP("BootSplashWording", "mkinitcpio's HOOKS lack plymouth: add plymouth to HOOKS after "
                                                    "base udev (or systemd) in %1, then run \"sudo mkinitcpio -P\"")},
            {"no-image-written-for",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "%1 wrote no initramfs image (the newest kernel is %2), so the next boot shows the earlier splash.")},
            {"rebuild-image-for",
             QT_TRANSLATE_NOOP("BootSplashWording", "no initramfs was rebuilt: run \"sudo %1\" and make sure it writes "
                                                    "the image of the kernel that boots next (%2)")},
            {"no-image-written",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 wrote no initramfs image, so the next boot shows the earlier splash.")},
            {"rebuild-image",
             QT_TRANSLATE_NOOP("BootSplashWording", "no initramfs was rebuilt: run \"sudo %1\" and make sure it writes "
                                                    "the image of the kernel that boots next")},
            {"newest-not-rebuilt",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "The initramfs of the newest kernel (%1), which the boot loader starts by default, was not rebuilt.")},
            {"rebuild-newest",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "the initramfs of kernel %1, which boots next, still shows the earlier splash: run "
                               "\"sudo update-initramfs -c -k %2\" (or your distribution's tool for that kernel)")},
            {"image-unreadable",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 could not read %2, so whether it carries the theme is not known.")},
            {"check-image",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 could not be checked: run \"%2 %3\" and look for %4")},
            {"image-carries-theme", QT_TRANSLATE_NOOP("BootSplashWording", "Checked with %1: %2 carries the theme.")},
            {"image-lacks-theme",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 does not carry the theme (checked with %2: it lacks %3), so "
                                                    "the splash cannot show when it boots.")},
            {"image-without-theme",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "the initramfs %1 does not carry the theme: make sure Plymouth's initramfs support is "
                               "installed (package plymouth), then run \"sudo %2\"")},
            {"rebuilding", QT_TRANSLATE_NOOP("BootSplashWording", "Rebuilding initramfs…")},
            {"using-tool", QT_TRANSLATE_NOOP("BootSplashWording", "Using %1")},
            {"using-mkinitramfs", QT_TRANSLATE_NOOP("BootSplashWording", "Using mkinitramfs (kernel=%1)")},
            {"no-initramfs-tool",
             QT_TRANSLATE_NOOP("BootSplashWording", "No initramfs tool found; please rebuild initramfs manually.")},
            {"rebuild-initramfs",
             QT_TRANSLATE_NOOP("BootSplashWording", "the initramfs was not rebuilt, so it still shows the earlier "
                                                    "splash: rebuild it with your distribution's initramfs tool")},
            {"nosplash-replaced", QT_TRANSLATE_NOOP("BootSplashWording", "Replaced 'nosplash' with 'splash' in %1")},
            {"grub-line-added", QT_TRANSLATE_NOOP("BootSplashWording",
                                                  "Added GRUB_CMDLINE_LINUX_DEFAULT=\"splash\" to /etc/default/grub")},
            {"grub-splash-added",
             QT_TRANSLATE_NOOP("BootSplashWording", "Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT")},
            {"grub-splash-added-in",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT in %1, which overrides /etc/default/grub")},
            {"running", QT_TRANSLATE_NOOP("BootSplashWording", "Running %1")},
            {"grubby-done",
             QT_TRANSLATE_NOOP("BootSplashWording", "Every kernel grubby lists now boots with 'splash'.")},
            {"grubby-incomplete",
             QT_TRANSLATE_NOOP("BootSplashWording", "grubby did not put 'splash' on every kernel's command line.")},
            {"run-grubby",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "the boot entries may lack 'splash': run \"sudo grubby --update-kernel=ALL --args=splash\"")},
            {"no-grub-configuration",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "No GRUB configuration found in /boot/grub or /boot/grub2; please update your bootloader manually.")},
            {"regenerate-grub-into",
             QT_TRANSLATE_NOOP("BootSplashWording", "GRUB's configuration was not regenerated: run \"sudo %1 -o\" with "
                                                    "the grub.cfg your machine boots from")},
            {"no-grub-tool",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "No GRUB regeneration tool found; please update your bootloader manually.")},
            {"regenerate-grub",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "GRUB's configuration was not regenerated, so it boots without 'splash': regenerate it "
                               "with your distribution's tool (update-grub or grub-mkconfig)")},
            {"tool-failed", QT_TRANSLATE_NOOP("BootSplashWording", "%1 failed (exit code %2).")},
            {"rerun-grub-tool",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "GRUB's configuration was not regenerated, so it boots without 'splash': run \"sudo %1\"")},
            {"splash-present", QT_TRANSLATE_NOOP("BootSplashWording", "'splash' already present")},
            {"rhgb-present",
             QT_TRANSLATE_NOOP("BootSplashWording", "'rhgb' already present; Plymouth takes it as 'splash'")},
            {"grub-splash-not-added",
             QT_TRANSLATE_NOOP("BootSplashWording", "Could not put 'splash' on GRUB's kernel command line.")},
            {"add-grub-splash",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "GRUB's kernel command line lacks 'splash': add splash to GRUB_CMDLINE_LINUX_DEFAULT in "
                 "/etc/default/grub (or the grub.d file that overrides it), then run \"sudo update-grub\"")},
            {"splash-present-in", QT_TRANSLATE_NOOP("BootSplashWording", "'splash' already present in %1")},
            {"splash-added-to", QT_TRANSLATE_NOOP("BootSplashWording", "Added 'splash' to %1")},
            {"splash-not-added-to",
             QT_TRANSLATE_NOOP("BootSplashWording", "Could not put 'splash' on the kernel command line in %1.")},
            {"add-splash-to",
             QT_TRANSLATE_NOOP("BootSplashWording", "the kernel command line in %1 lacks 'splash': add splash to it")},
            {"rebuild-unified-image",
             QT_TRANSLATE_NOOP("BootSplashWording", "the kernel image of %1 was built before 'splash' was added to "
                                                    "/etc/kernel/cmdline: rebuild it with \"sudo %2\"")},
            {"rebuild-unified-image-by-hand",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "the kernel image of %1 was built before 'splash' was added to /etc/kernel/cmdline: "
                               "rebuild it with your distribution's initramfs tool")},
            {"check-unified-image",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "the kernel image of %1 carries its own command line, which may lack 'splash': add "
                               "splash to /etc/kernel/cmdline, then rebuild it")},
            {"rebuild-kernel-images",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "no boot loader entries were found; kernel images built before 'splash' was added to "
                               "/etc/kernel/cmdline lack it: rebuild them with \"sudo %1\"")},
            {"rebuild-kernel-images-by-hand",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "no boot loader entries were found; kernel images built before 'splash' was added to "
                               "/etc/kernel/cmdline lack it: rebuild them with your distribution's initramfs tool")},
            {"ensuring-grub-splash", QT_TRANSLATE_NOOP("BootSplashWording", "Ensuring GRUB has 'splash' flag…")},
            {"ensuring-kernel-splash",
             QT_TRANSLATE_NOOP("BootSplashWording", "Ensuring the kernel command line has 'splash' flag…")},
            {"no-grub-defaults",
             QT_TRANSLATE_NOOP("BootSplashWording", "/etc/default/grub not found; skipping GRUB changes")},
            {"add-kernel-splash",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "no GRUB or systemd-boot configuration was found, so the kernel command line may lack "
                               "'splash': add splash to it in your boot loader's settings")},
            {"install-finished", QT_TRANSLATE_NOOP("BootSplashWording", "Install finished successfully.")},
            {"restore-finished", QT_TRANSLATE_NOOP("BootSplashWording", "Restore finished successfully.")},
            {"default-finished", QT_TRANSLATE_NOOP("BootSplashWording", "%1 is now the default boot splash.")},
            {"install-unfinished",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "The theme is installed, but the splash may not show at the next boot until this is done:")},
            {"restore-unfinished",
             QT_TRANSLATE_NOOP(
                 "BootSplashWording",
                 "The previous theme is selected again, but it may not show at the next boot until this is done:")},
            {"default-unfinished",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 is selected, but it may not show at the next boot until this is done:")},
            {"lock-folder-not-roots",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 is not a folder of root's own; nothing was changed.")},
            {"waiting-for-holder",
             QT_TRANSLATE_NOOP("BootSplashWording", "Waiting for another change of the boot splash to finish (%1)…")},
            {"waiting",
             QT_TRANSLATE_NOOP("BootSplashWording", "Waiting for another change of the boot splash to finish…")},
            {"lock-timeout-holder",
             QT_TRANSLATE_NOOP("BootSplashWording", "Another change of the boot splash (%1) has not finished in %2 "
                                                    "minutes; nothing was changed. Try again once it has ended.")},
            {"lock-timeout",
             QT_TRANSLATE_NOOP("BootSplashWording", "Another change of the boot splash has not finished in %1 minutes; "
                                                    "nothing was changed. Try again once it has ended.")},
            {"earlier-copy-back",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "Put back the earlier copy of %1 that an interrupted installation had set aside.")},
            {"leftover-removed",
             QT_TRANSLATE_NOOP("BootSplashWording", "Removed what an interrupted installation left: %1")},
            {"interrupted-in-place",
             QT_TRANSLATE_NOOP("BootSplashWording", "Interrupted once the new copy of the theme was in place at %1, "
                                                    "before it became the boot splash; install it again to finish.")},
            {"interrupted-before-place",
             QT_TRANSLATE_NOOP("BootSplashWording", "Interrupted before the theme was in place; nothing was changed.")},
            {"interrupted", QT_TRANSLATE_NOOP("BootSplashWording", "Interrupted.")},
            {"rebuild-failed",
             QT_TRANSLATE_NOOP("BootSplashWording", "Rebuilding the initramfs with %1 failed (exit code %2).")},
            {"interrupted-rebuild",
             QT_TRANSLATE_NOOP("BootSplashWording", "Interrupted while the initramfs was rebuilt with %1.")},
            {"putting-earlier-back",
             QT_TRANSLATE_NOOP("BootSplashWording", "Putting the earlier boot splash, %1, back as the default…")},
            {"earlier-back",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 is installed but not the boot splash: %2 is the default again, "
                                                    "and the initramfs was rebuilt with it, as before.")},
            {"earlier-back-not-rebuilt",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 is installed but not the boot splash; %2 is the default again, but the initramfs "
                               "could not be rebuilt with it: run \"sudo %3\" once the cause is mended.")},
            {"no-earlier-default",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 is installed and still the default, and there is no earlier boot splash to put "
                               "back: choose another one in Installed Themes, or run \"sudo plymouth-set-default-theme "
                               "--reset\", then rebuild the initramfs.")},
            {"earlier-not-recorded",
             QT_TRANSLATE_NOOP("BootSplashWording", "The boot splash in use before (%1) could not be recorded in %2.")},
            {"earlier-unrecorded",
             QT_TRANSLATE_NOOP("BootSplashWording", "Restore Previous Boot Splash cannot bring %1 back: make it the "
                                                    "default in Installed Themes when you want it again")},
            {"install-arguments", QT_TRANSLATE_NOOP("BootSplashWording", "install takes SLUG SOURCE")},
            {"not-a-slug", QT_TRANSLATE_NOOP("BootSplashWording", "not a theme slug: %1")},
            {"not-absolute", QT_TRANSLATE_NOOP("BootSplashWording", "not an absolute folder: %1")},
            {"installing", QT_TRANSLATE_NOOP("BootSplashWording", "Installing theme: %1")},
            {"source", QT_TRANSLATE_NOOP("BootSplashWording", "Source: %1")},
            {"destination", QT_TRANSLATE_NOOP("BootSplashWording", "Destination: %1")},
            {"destination-link",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 is a symbolic link, not the theme's own folder; nothing was "
                                                    "changed. Remove the link or choose another theme name.")},
            {"destination-not-folder",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 is not a folder; nothing was changed. Remove it or choose another theme name.")},
            {"not-ours", QT_TRANSLATE_NOOP("BootSplashWording", "A boot splash named '%1' is already installed and was "
                                                                "not made by Lumivane; choose another theme name.")},
            {"not-installed", QT_TRANSLATE_NOOP("BootSplashWording", "Not installed: %1; nothing was changed.")},
            {"creating-destination", QT_TRANSLATE_NOOP("BootSplashWording", "Creating destination directory…")},
            {"copying", QT_TRANSLATE_NOOP("BootSplashWording", "Copying files…")},
            {"files-copied", QT_TRANSLATE_NOOP("BootSplashWording", "Files copied. Verifying key file: %1")},
            {"not-in-place",
             QT_TRANSLATE_NOOP("BootSplashWording", "Cannot put the new copy in place of %1; the earlier one stays.")},
            {"theme-argument", QT_TRANSLATE_NOOP("BootSplashWording", "%1 takes THEME")},
            {"not-a-theme-name", QT_TRANSLATE_NOOP("BootSplashWording", "not a theme name: %1")},
            {"restoring", QT_TRANSLATE_NOOP("BootSplashWording", "Restoring previous theme: %1")},
            {"making-default", QT_TRANSLATE_NOOP("BootSplashWording", "Making %1 the default boot splash…")},
            {"descriptor-not-found", QT_TRANSLATE_NOOP("BootSplashWording", "%1 not found")},
            {"not-made-default",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 is not made the default: %2; nothing was changed.")},
            {"remove-arguments", QT_TRANSLATE_NOOP("BootSplashWording", "remove takes THEME")},
            {"not-ours-to-remove",
             QT_TRANSLATE_NOOP("BootSplashWording", "not the name of a theme Lumivane installs: %1")},
            {"not-a-theme-folder", QT_TRANSLATE_NOOP("BootSplashWording", "%1 is not a theme folder")},
            {"not-installed-by-lumivane",
             QT_TRANSLATE_NOOP("BootSplashWording", "%1 was not installed by Lumivane; it is left as it is")},
            {"removing-default",
             QT_TRANSLATE_NOOP("BootSplashWording",
                               "%1 is the default boot splash; make another theme the default first")},
            {"removing", QT_TRANSLATE_NOOP("BootSplashWording", "Removing %1…")},
            {"still-there", QT_TRANSLATE_NOOP("BootSplashWording", "%1 is still there")},
            {"removed", QT_TRANSLATE_NOOP("BootSplashWording", "Removed %1.")},
            {"not-a-token", QT_TRANSLATE_NOOP("BootSplashWording", "not a report token: %1")},
            {"no-command", QT_TRANSLATE_NOOP("BootSplashWording", "no command given")},
            {"unknown-command", QT_TRANSLATE_NOOP("BootSplashWording", "unknown command: %1")},
        });
    // The table is a function-local static: it is built on the first call, even if several threads
    // arrive at once, and later calls return the same object, so a caller may keep the reference
    // while the program runs. QT_TRANSLATE_NOOP only marks a text for the translation tools and
    // leaves the English in the table, so building it early does not fix the language. The context
    // in each macro has to equal the one given to the table and the class name that tr() uses,
    // since translations are stored under context and source text together; a differing one would
    // leave the English showing.
    return table;
}

// Takes a step whose text is already complete and puts the translated lead-in before it. The step
// is inserted as it stands, so it should already be in the user's language with its own markers
// filled. For example, the step "rebuild-image" with mkinitcpio -P as its value arrives as: no
// initramfs was rebuilt: run "sudo mkinitcpio -P" and so on, and leaves with "Still to do: " in
// front.
QString BootSplashWording::stillToDoLine(const QString &step)
{
    // The whole sentence with its marker is translated, not a prefix joined to the step, so a
    // language can put the step where its grammar wants it. There is a single arg() call, so a
    // percent sign followed by a digit inside the step is not taken for another marker.
    return tr("Still to do: %1").arg(step);
}
