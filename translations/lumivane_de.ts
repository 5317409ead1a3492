<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CloseGuard</name>
    <message>
        <source>Task Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A task is still running. Cancel it and close the window?

An installation that has already started is finished first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Task and &amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A task is still running and must not be stopped halfway. Close the window once it has finished?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close When Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep Window Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;command&gt; [options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 [options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing THEME_DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme name (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder in which the theme folder is made (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation (GIF, WebP or APNG) or a still picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation width, 0 to 16384 (0 = auto, the default).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation height, 0 to 16384 (0 = auto, the default).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize to exactly width x height.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anchor of the animation: %1 (default center).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place the animation at X,Y percent of the free space, each 0 to 100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate, 1 to 60 (default 16). Without it, an animation whose frames carry delays of their own plays by them, as in the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play each frame for the animation&apos;s own delay (GIF, WebP, APNG) instead of --fps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the background at its own size instead of covering the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not write preview.png.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw the disk-unlock password prompt and boot messages (needed when the disk is encrypted).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a boot progress bar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Then install the theme system-wide, as Install Theme does in the window (asks for the administrator password through pkexec).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing --name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing --output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--name must not contain line breaks or other control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-preview cannot be used with --install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--yes needs --install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 must be a whole number from 0 to 16384.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--placement and --percent cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown placement: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--percent takes X,Y with two whole numbers from 0 to 100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--fps and --own-timing cannot be used together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--fps must be a whole number from 1 to 60.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes a Plymouth theme folder from a background picture and an animation, and prints its path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installs a theme folder system-wide, asking for the administrator password through pkexec: copies it to %1, makes it the default theme, rebuilds the initramfs and makes sure the kernel command line carries &quot;splash&quot;. Prints the installed folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme name (required); it names the installed folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme folder to install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install even when the checks before installing warn, without asking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checks before installing found this:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no terminal to ask whether to install anyway; give --yes to install without asking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the theme anyway? It asks for the administrator password next. [y/N] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short yes answer to [y/N]</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <comment>the long yes answer to [y/N]</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted by signal %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a theme folder from a background and an animation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install a theme folder system-wide (asks for the administrator password).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the boot splash in use before the last installation the default again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot this machine&apos;s kernel in a window with a theme folder as its splash, installing nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a Debian package of a theme folder, for a package manager to install on many machines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &apos;%1 &lt;command&gt; --help&apos; for the options of a command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumivane - Boot Splash Creator, on the command line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes a Debian package of a theme folder, lumivane-theme-&lt;slug&gt;, for a package manager to install on many machines: installing it makes the theme the default boot splash and rebuilds the initramfs, removing it brings back the boot splash that was the default before. Prints the package file. Nothing of this machine changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder in which the package file is written (default: the current one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The package&apos;s maintainer, as &quot;Name &lt;address&gt;&quot; (default: DEBFULLNAME and DEBEMAIL).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write an RPM package instead, for Fedora and its kin (needs rpmbuild).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme folder to package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--maintainer takes &quot;Name &lt;address&gt;&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the boot splash that was the default before Lumivane last installed one the default again and rebuilds the initramfs, with one pkexec password prompt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boots this machine&apos;s newest kernel in a QEMU window with an initramfs in which the theme folder is the boot splash, as the next boot would show it once the theme is installed. A small encrypted test disk makes the boot ask for a passphrase (&quot;%1&quot;). Nothing is installed; building the initramfs asks for the administrator password through pkexec. Close the window to end the test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot without the encrypted test disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme folder to boot with.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>How it works</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the theme a name, and pick a background picture and an animation (GIF, WebP or APNG). Both are optional: without a background the screen is black, without an animation the picture stands still.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Generate Theme&lt;/b&gt; makes a Plymouth theme folder in the output folder and shows how it will look. There, &lt;b&gt;Play&lt;/b&gt; shows the animation, &lt;b&gt;Test in Plymouth&lt;/b&gt; shows the theme in Plymouth itself, in a window, and &lt;b&gt;Test Boot&lt;/b&gt; boots this computer&apos;s kernel in a window with the theme as its splash. None of them changes the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Install Theme&lt;/b&gt; makes the theme this computer&apos;s boot splash: it asks for the administrator password, copies the theme to /usr/share/plymouth/themes, selects it and rebuilds the initial RAM disk the computer starts from. The new splash shows from the next start. &lt;b&gt;Theme → Restore Previous Boot Splash&lt;/b&gt; goes back to the one before; &lt;b&gt;Theme → Installed Themes&lt;/b&gt; selects or removes another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the splash does not show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The kernel is not asked for a splash.&lt;/b&gt; The kernel command line needs the word &lt;i&gt;splash&lt;/i&gt;. With GRUB, Install adds it to GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub and updates GRUB; with another boot loader the log&apos;s &quot;Still to do&quot; lines say what to add where.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Another kernel was started.&lt;/b&gt; Install rebuilds the initial RAM disk of the newest installed kernel. A computer started with an older one from the boot menu shows that kernel&apos;s splash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The disk is encrypted and the screen stays dark.&lt;/b&gt; Tick &lt;i&gt;Show password prompts and messages&lt;/i&gt; and install again: a theme without the prompt leaves the passphrase to be typed blind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;A serial console is set.&lt;/b&gt; With &lt;i&gt;console=ttyS0&lt;/i&gt; on the kernel command line the keys and the messages go to the serial line, not to the splash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The splash flashes by.&lt;/b&gt; A fast computer reaches the desktop before the animation moves. Test Boot shows the splash for as long as you like.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The theme draws only text.&lt;/b&gt; Plymouth&apos;s text, details and tribar themes draw on the text console; Test in Plymouth cannot show them in a window, and they show at boot as text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How Lumivane Works</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImagePreviewPane</name>
    <message>
        <source>%1
%2 × %3  •  %4 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1
%2 × %3  •  %4 KB
%n frames</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstalledThemesDialog</name>
    <message>
        <source>No preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Boot Splashes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boot splashes in %1. The default one shows at every start of the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make &amp;Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the selected theme the boot splash and rebuilds the initramfs. Asks for the administrator password; it shows from the next start of the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default boot splash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed by Lumivane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes the selected theme&apos;s folder from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Boot Splash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the boot splash %1? Its folder %2 is deleted; this cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>Log output will appear here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Lumivane - Boot Splash Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme &amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your theme name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background I&amp;mage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a background image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the background image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose background image (Alt+Down or F4 in its field)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Animation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an animation (GIF, WebP or APNG)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an animation: GIF, WebP or APNG (Alt+Down or F4 in its field)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output &amp;Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an output directory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose output folder (Alt+Down or F4 in its field)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target width (0 = auto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;eight:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target height (0 = auto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale background to screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, background is scaled to fit screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Scale background to screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password prompts and messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draws the disk-unlock prompt and boot messages. Needed when the disk is encrypted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;password prompts and messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show boot progress bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;boot progress bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation P&amp;lacement:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation placement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use custom percentage placement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use custom percentage placement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;X Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal position in percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Y Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical position in percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame &amp;Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the animation&apos;s own timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays each frame for as long as the animation itself says, instead of at the frame rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the animation&apos;s &amp;own timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log output will appear here...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate makes the theme and shows how it will look; Install makes it this computer&apos;s boot splash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate theme files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Generate Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generates the theme, then installs it for the whole system and makes it the boot splash. Asks for the administrator password; the new splash shows at the next boot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;help:&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#8ab4f8;&quot;&gt;How it works, and what to do when the splash does not show&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Theme…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Installed Themes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;How It Works</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Lumivane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore Previous Boot Splash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test in Plymouth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the theme in Plymouth itself, in a window, for ten seconds; Escape ends it sooner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill in: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the running task; the programs it started are ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An installation that has started is finished; it cannot be stopped halfway without risk to the next boot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a Theme Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a Plymouth theme folder: it holds no .plymouth descriptor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A task is still running. Install the theme once it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A task is still running. Start Test Boot once it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot Splashes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a file, not a folder: themes cannot be made in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may not write to %1: pick a folder of your own for the themes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as default location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Theme Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The background&apos;s own size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1920 × 1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1366 × 768</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2560 × 1440</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1280 × 1024</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3840 × 2160</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two screens: 1920 × 1080 and 1280 × 1024</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two screens: 1920 × 1080 and 1080 × 1920 upright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing updates: 1920 × 1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This theme has no preview picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installs this theme as it is, for the whole system, and makes it the boot splash. Asks for the administrator password; the new splash shows at the next boot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder cannot be installed as it is: it needs a script theme whose descriptor is named in lower-case letters, digits and dashes. Generate it again to install it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size on disk: about %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory at boot: about %1 MiB for %2 of its %3 frame pictures at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory at boot: about %1 MiB for 1 frame picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 MiB: at most %2 pixels wide, the animation would fit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 MiB: consider fewer frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme Preview — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sc&amp;reen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file manager could be opened. The theme is in:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This theme has no animation to play.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pau&amp;se</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files generated successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generated with Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation was cancelled; the boot splash was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme could not be installed; the log says why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation complete! The new boot splash shows from the next start of the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Not Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme is installed, but the splash may not show at the next boot until this is done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous boot splash could not be restored; the log says why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Not Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous boot splash is selected again, but it may not show at the next boot until this is done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous boot splash is the boot splash again. It shows from the next start of the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boot splashes were not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boot splashes were not changed as asked; the log says why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change is made, but it may not show at the next boot until this is done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is now the boot splash. It shows from the next start of the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boot splash %1 was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test &amp;Boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boots this computer&apos;s kernel in a window with the theme as its splash, as the next boot will show it, without installing anything. Asks for the administrator password once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder: %1 (the name has no a–z or 0–9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for them…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot splash creator for Plymouth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs found on this machine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Lumivane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animated (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation selected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background image selected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropped file is not a picture or an animation: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File given to open is not a picture or an animation: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: generate + install…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: generate…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling the task…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already is the boot splash; nothing to restore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: restore previous boot splash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened theme: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: Test Boot…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: install %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: make %1 the default boot splash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued: remove the boot splash %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Memory at boot: about %1 MiB for %n frame pictures.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Preview popup aborted: file missing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme cannot be installed:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checks before installing found this:%1

Install the theme anyway? It asks for the administrator password next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A theme folder of this name is already there:
%1

Replace it with the new theme? The theme&apos;s files in it are replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>A theme folder of this name is already there:
%1

Replace it with the new theme? The theme&apos;s files in it are replaced; your own files in it are kept:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Theme?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Previous Boot Splash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already is the boot splash; there is nothing to restore, and nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make %1 the boot splash again?

This asks for the administrator password and rebuilds the initramfs, which takes a while.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make %1 the boot splash again? It replaces %2, the boot splash now.

This asks for the administrator password and rebuilds the initramfs, which takes a while.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous boot splash restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous boot splash selected again; see &quot;Still to do&quot; above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlymouthLiveTest</name>
    <message>
        <source>Install the plymouth-x11 package to test the theme in Plymouth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 draws only on a text console (Plymouth&apos;s %2 plugin), so Plymouth&apos;s window cannot show it; it shows at boot on the console.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewRenderer</name>
    <message>
        <source>Failed to load background: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames folder not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frames found in: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load animation frame: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save preview: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to load preview image.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectionProbe</name>
    <message>
        <source>%1: %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a picture this computer can read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its size cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2, %n frames</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, %3 (%4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Show this summary and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumivane - Boot Splash Creator: opens the window. Each FILE goes into the field its content belongs in: a still picture is the background, an animation the animation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture or an animation to open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
