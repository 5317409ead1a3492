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
        <source>Memory at boot: about %1 MiB for %2 frame pictures.</source>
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
        <source>Warning:</source>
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
    <name>TaskConfirmation</name>
    <message>
        <source>Cannot Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme cannot be installed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checks before installing found this:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the theme anyway? It asks for the administrator password next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A theme folder of this name is already there:
%1

Replace it with the new theme?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme&apos;s files in it are replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme&apos;s files in it are replaced; your own files in it are kept:</source>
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
        <source>It replaces %1, the boot splash now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make %1 the boot splash again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This asks for the administrator password and rebuilds the initramfs, which takes a while.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
