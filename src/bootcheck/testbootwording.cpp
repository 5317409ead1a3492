// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/testbootwording.h"

#include <QCoreApplication>

// Maps the message codes of the root script to translatable English texts. The table is built
// once, on the first call, and later calls return the same object; buildTestBootImage() hands it
// to the privileged runner along with the script. QT_TRANSLATE_NOOP only marks a text for the
// translation tools and leaves the English in the table, so the lookup in the user's language has
// to happen later. For that lookup to find a text, the context named in each macro has to equal
// the one given as the table's first argument.
const ScriptWording &TestBootWording::wording()
{
    // The English of each text is the script's own, word for word.
    static const ScriptWording table(
        "TestBootWording",
        {
            {"build-arguments",
             QT_TRANSLATE_NOOP("TestBootWording", "build takes THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID")},
            {"not-a-slug", QT_TRANSLATE_NOOP("TestBootWording", "Not a theme slug: %1")},
            {"not-a-theme-folder", QT_TRANSLATE_NOOP("TestBootWording", "Not a theme folder: %1")},
            {"no-descriptor", QT_TRANSLATE_NOOP("TestBootWording", "No %1 in %2")},
            {"not-a-kernel", QT_TRANSLATE_NOOP("TestBootWording", "Not an installed kernel: %1")},
            {"not-an-output-folder",
             QT_TRANSLATE_NOOP("TestBootWording", "Not an output folder (an absolute path outside /run): %1")},
            {"not-a-disk", QT_TRANSLATE_NOOP("TestBootWording", "Not a disk UUID: %1")},
            {"not-a-user", QT_TRANSLATE_NOOP("TestBootWording", "Not a user id: %1")},
            {"output-of-another-user",
             QT_TRANSLATE_NOOP("TestBootWording", "The output folder does not belong to the user who asked: %1")},
            {"cannot-copy", QT_TRANSLATE_NOOP("TestBootWording", "Cannot copy the theme folder %1")},
            {"theme-of-another-user",
             QT_TRANSLATE_NOOP("TestBootWording", "The theme folder does not belong to the user who asked: %1")},
            {"stranger-in-theme",
             QT_TRANSLATE_NOOP("TestBootWording",
                               "The theme folder holds something that is not a plain file of its user: %1")},
            {"too-many-entries", QT_TRANSLATE_NOOP("TestBootWording", "The theme folder holds more than %1 entries.")},
            {"too-many-bytes", QT_TRANSLATE_NOOP("TestBootWording", "The theme folder holds more than %1 MiB.")},
            {"etc-link",
             QT_TRANSLATE_NOOP("TestBootWording", "%1 is a symbolic link; Test Boot writes nothing through it.")},
            {"cannot-make", QT_TRANSLATE_NOOP("TestBootWording", "Cannot make %1")},
            {"etc-folder", QT_TRANSLATE_NOOP("TestBootWording", "%1 is a folder.")},
            {"cannot-write", QT_TRANSLATE_NOOP("TestBootWording", "Cannot write %1")},
            {"needs-root", QT_TRANSLATE_NOOP("TestBootWording", "Building an initramfs needs root.")},
            {"tool-missing", QT_TRANSLATE_NOOP("TestBootWording", "%1 is not installed.")},
            {"cannot-mount-run", QT_TRANSLATE_NOOP("TestBootWording", "Cannot mount a private folder on /run")},
            {"cannot-cover",
             QT_TRANSLATE_NOOP("TestBootWording", "Cannot cover /etc and the themes folder with private layers.")},
            {"not-lumivanes", QT_TRANSLATE_NOOP("TestBootWording", "The theme folder is not one Lumivane made: %1")},
            {"cannot-place",
             QT_TRANSLATE_NOOP("TestBootWording", "Cannot put the theme in place inside the namespace.")},
            {"building",
             QT_TRANSLATE_NOOP("TestBootWording",
                               "Building an initramfs of kernel %1 with the theme \"%2\" as its boot splash…")},
            {"mkinitramfs-failed", QT_TRANSLATE_NOOP("TestBootWording", "mkinitramfs failed.")},
            {"no-image", QT_TRANSLATE_NOOP("TestBootWording", "mkinitramfs wrote no image.")},
            {"cannot-write-image", QT_TRANSLATE_NOOP("TestBootWording", "Cannot write the image into %1")},
            {"ready", QT_TRANSLATE_NOOP("TestBootWording", "The initramfs is ready: %1")},
            {"not-a-token", QT_TRANSLATE_NOOP("TestBootWording", "not a report token: %1")},
            {"unknown-command", QT_TRANSLATE_NOOP("TestBootWording", "Unknown command: %1")},
        });
    // The reference stays valid until the program's static objects are destroyed, so callers may
    // keep it while a run lasts. When a message is added or changed in the script, its entry here
    // has to follow: the code is the key, and the placeholders stand for the message's arguments
    // by number. "no-descriptor", for example, reads "No %1 in %2" and needs two of them, while
    // "needs-root" takes none. A translation may swap %1 and %2 to suit its grammar, since the
    // numbers and not the positions decide.
    return table;
}
