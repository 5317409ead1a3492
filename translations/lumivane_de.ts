<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AnimationBudget</name>
    <message>
        <source>The animation is too large: its canvas is %1 × %2 pixels, and Lumivane takes at most %3 pixels a side and %4 megapixels.</source>
        <translation>Die Animation ist zu groß: Ihre Leinwand misst %1 × %2 Pixel, und Lumivane nimmt höchstens %3 Pixel je Seite und %4 Megapixel an.</translation>
    </message>
    <message>
        <source>The animation has too many frames: %1, and Lumivane takes at most %2.</source>
        <translation>Die Animation hat zu viele Einzelbilder: %1, und Lumivane nimmt höchstens %2 an.</translation>
    </message>
    <message>
        <source>The animation is too large: its %1 frames of %2 × %3 pixels take %4 decoded, and Lumivane takes at most %5.</source>
        <translation>Die Animation ist zu groß: Ihre %1 Einzelbilder zu %2 × %3 Pixeln belegen dekodiert %4, und Lumivane nimmt höchstens %5 an.</translation>
    </message>
    <message>
        <source>The animation needs more memory than is free: decoding it with %1 takes up to %2, and %3 is free.</source>
        <translation>Die Animation braucht mehr Speicher, als frei ist: Sie mit %1 zu dekodieren, belegt bis zu %2, und frei sind %3.</translation>
    </message>
    <message>
        <source>The animation needs more memory than is free: decoding its %1 frames of %2 × %3 pixels with %4 takes up to %5, and %6 is free.</source>
        <translation>Die Animation braucht mehr Speicher, als frei ist: Ihre %1 Einzelbilder zu %2 × %3 Pixeln mit %4 zu dekodieren, belegt bis zu %5, und frei sind %6.</translation>
    </message>
    <message>
        <source>The animation is damaged: %1</source>
        <translation>Die Animation ist beschädigt: %1</translation>
    </message>
</context>
<context>
    <name>AnimationDecoder</name>
    <message>
        <source>%1 was killed for memory: the machine ran out of it while it decoded the animation.</source>
        <translation>%1 wurde wegen Speichermangels beendet: Dem Computer ging beim Dekodieren der Animation der Speicher aus.</translation>
    </message>
    <message>
        <source>The decoder&apos;s output ended inside a frame.</source>
        <translation>Die Ausgabe des Dekoders endete mitten in einem Einzelbild.</translation>
    </message>
</context>
<context>
    <name>AnimationInfo</name>
    <message>
        <source>the chunk at byte %1 is not a PNG chunk.</source>
        <translation>der Block bei Byte %1 ist kein PNG-Block.</translation>
    </message>
    <message>
        <source>it announces %1 frames but holds %2.</source>
        <translation>sie kündigt %1 Einzelbilder an, enthält aber %2.</translation>
    </message>
    <message>
        <source>it is marked as an animation but holds no frame.</source>
        <translation>sie ist als Animation gekennzeichnet, enthält aber kein Einzelbild.</translation>
    </message>
</context>
<context>
    <name>BackgroundConverter</name>
    <message>
        <source>ImageMagick convert failed.</source>
        <translation>Die Umwandlung mit ImageMagick ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Not a file: %1</source>
        <translation>Keine Datei: %1</translation>
    </message>
    <message>
        <source>The file is empty: %1</source>
        <translation>Die Datei ist leer: %1</translation>
    </message>
    <message>
        <source>Not enough memory to encode the background.</source>
        <translation>Nicht genug Speicher, um das Hintergrundbild zu kodieren.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Background scaled down from %1x%2 to %3x%4 to cover a %5x%6 screen.</source>
        <translation>Hintergrundbild von %1x%2 auf %3x%4 verkleinert, um einen Bildschirm von %5x%6 zu füllen.</translation>
    </message>
    <message>
        <source>Cancelled: %1 was not converted.</source>
        <translation>Abgebrochen: %1 wurde nicht umgewandelt.</translation>
    </message>
    <message>
        <source>Write failed: %1 is empty or damaged (is the disk full?)</source>
        <translation>Schreiben fehlgeschlagen: %1 ist leer oder beschädigt (ist der Datenträger voll?)</translation>
    </message>
</context>
<context>
    <name>BootSplashTasks</name>
    <message>
        <source>Installing</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Installing theme with elevated privileges…</source>
        <translation>Thema wird mit erhöhten Rechten installiert …</translation>
    </message>
    <message>
        <source>All done.</source>
        <translation>Alles erledigt.</translation>
    </message>
    <message>
        <source>Restoring the previous boot splash</source>
        <translation>Der vorherige Startbildschirm wird wiederhergestellt</translation>
    </message>
    <message>
        <source>Making the default boot splash</source>
        <translation>Der Standard-Startbildschirm wird festgelegt</translation>
    </message>
    <message>
        <source>Removing the boot splash</source>
        <translation>Der Startbildschirm wird entfernt</translation>
    </message>
</context>
<context>
    <name>BootSplashWording</name>
    <message>
        <source>an argument holds control characters</source>
        <translation>ein Argument enthält Steuerzeichen</translation>
    </message>
    <message>
        <source>Plymouth is not installed, so no theme can show at boot.</source>
        <translation>Plymouth ist nicht installiert, daher kann beim Start kein Thema erscheinen.</translation>
    </message>
    <message>
        <source>Plymouth is not installed: install the package plymouth, then install the theme again</source>
        <translation>Plymouth ist nicht installiert: Installieren Sie das Paket plymouth und danach das Thema erneut</translation>
    </message>
    <message>
        <source>Plymouth&apos;s %1 plugin (%2) is not installed, so the theme cannot show at boot.</source>
        <translation>Plymouths Plugin %1 (%2) ist nicht installiert, daher kann das Thema beim Start nicht erscheinen.</translation>
    </message>
    <message>
        <source>Plymouth&apos;s %1 plugin is missing: install the package that has %2 (plymouth on most systems), then rebuild the initramfs</source>
        <translation>Plymouths Plugin %1 fehlt: Installieren Sie das Paket, das %2 enthält (auf den meisten Systemen plymouth), und erstellen Sie danach das initramfs neu</translation>
    </message>
    <message>
        <source>Selecting default Plymouth theme…</source>
        <translation>Standardthema von Plymouth wird ausgewählt …</translation>
    </message>
    <message>
        <source>plymouth-set-default-theme not found; writing Theme=%1 into %2</source>
        <translation>plymouth-set-default-theme nicht gefunden; Theme=%1 wird in %2 geschrieben</translation>
    </message>
    <message>
        <source>The default Plymouth theme is still %1, not %2.</source>
        <translation>Das Standardthema von Plymouth ist noch %1, nicht %2.</translation>
    </message>
    <message>
        <source>The default Plymouth theme is still unset, not %1.</source>
        <translation>Das Standardthema von Plymouth ist noch nicht gesetzt, nicht %1.</translation>
    </message>
    <message>
        <source>%1 is not the default theme: run &quot;sudo plymouth-set-default-theme %2&quot;, then rebuild the initramfs</source>
        <translation>%1 ist nicht das Standardthema: Führen Sie „sudo plymouth-set-default-theme %2“ aus und erstellen Sie danach das initramfs neu</translation>
    </message>
    <message>
        <source>/etc/mkinitcpio.conf not found, so whether mkinitcpio&apos;s HOOKS include plymouth is not known.</source>
        <translation>/etc/mkinitcpio.conf nicht gefunden, daher ist unbekannt, ob die HOOKS von mkinitcpio plymouth enthalten.</translation>
    </message>
    <message>
        <source>mkinitcpio&apos;s HOOKS may lack plymouth: add plymouth to HOOKS after base udev (or systemd) in its configuration, then run &quot;sudo mkinitcpio -P&quot;</source>
        <translation>In den HOOKS von mkinitcpio fehlt womöglich plymouth: Fügen Sie plymouth in dessen Konfiguration nach base udev (oder systemd) zu HOOKS hinzu und führen Sie danach „sudo mkinitcpio -P“ aus</translation>
    </message>
    <message>
        <source>mkinitcpio&apos;s HOOKS include plymouth</source>
        <translation>Die HOOKS von mkinitcpio enthalten plymouth</translation>
    </message>
    <message>
        <source>Added plymouth to mkinitcpio&apos;s HOOKS after %1 in %2</source>
        <translation>plymouth wurde in %2 nach %1 zu den HOOKS von mkinitcpio hinzugefügt</translation>
    </message>
    <message>
        <source>mkinitcpio&apos;s HOOKS lack plymouth, and it could not be added, so the initramfs carries no splash.</source>
        <translation>In den HOOKS von mkinitcpio fehlt plymouth und konnte nicht hinzugefügt werden, daher enthält das initramfs keinen Startbildschirm.</translation>
    </message>
    <message>
        <source>mkinitcpio&apos;s HOOKS lack plymouth: add plymouth to HOOKS after base udev (or systemd) in %1, then run &quot;sudo mkinitcpio -P&quot;</source>
        <translation>In den HOOKS von mkinitcpio fehlt plymouth: Fügen Sie plymouth in %1 nach base udev (oder systemd) zu HOOKS hinzu und führen Sie danach „sudo mkinitcpio -P“ aus</translation>
    </message>
    <message>
        <source>%1 wrote no initramfs image (the newest kernel is %2), so the next boot shows the earlier splash.</source>
        <translation>%1 hat kein initramfs-Abbild geschrieben (der neueste Kernel ist %2), daher zeigt der nächste Start den bisherigen Startbildschirm.</translation>
    </message>
    <message>
        <source>no initramfs was rebuilt: run &quot;sudo %1&quot; and make sure it writes the image of the kernel that boots next (%2)</source>
        <translation>kein initramfs wurde neu erstellt: Führen Sie „sudo %1“ aus und stellen Sie sicher, dass es das Abbild des Kernels schreibt, der als Nächstes startet (%2)</translation>
    </message>
    <message>
        <source>%1 wrote no initramfs image, so the next boot shows the earlier splash.</source>
        <translation>%1 hat kein initramfs-Abbild geschrieben, daher zeigt der nächste Start den bisherigen Startbildschirm.</translation>
    </message>
    <message>
        <source>no initramfs was rebuilt: run &quot;sudo %1&quot; and make sure it writes the image of the kernel that boots next</source>
        <translation>kein initramfs wurde neu erstellt: Führen Sie „sudo %1“ aus und stellen Sie sicher, dass es das Abbild des Kernels schreibt, der als Nächstes startet</translation>
    </message>
    <message>
        <source>The initramfs of the newest kernel (%1), which the boot loader starts by default, was not rebuilt.</source>
        <translation>Das initramfs des neuesten Kernels (%1), den der Bootloader standardmäßig startet, wurde nicht neu erstellt.</translation>
    </message>
    <message>
        <source>the initramfs of kernel %1, which boots next, still shows the earlier splash: run &quot;sudo update-initramfs -c -k %2&quot; (or your distribution&apos;s tool for that kernel)</source>
        <translation>das initramfs des Kernels %1, der als Nächstes startet, zeigt noch den bisherigen Startbildschirm: Führen Sie „sudo update-initramfs -c -k %2“ aus (oder das Werkzeug Ihrer Distribution für diesen Kernel)</translation>
    </message>
    <message>
        <source>%1 could not read %2, so whether it carries the theme is not known.</source>
        <translation>%1 konnte %2 nicht lesen, daher ist unbekannt, ob es das Thema enthält.</translation>
    </message>
    <message>
        <source>%1 could not be checked: run &quot;%2 %3&quot; and look for %4</source>
        <translation>%1 konnte nicht geprüft werden: Führen Sie „%2 %3“ aus und suchen Sie nach %4</translation>
    </message>
    <message>
        <source>Checked with %1: %2 carries the theme.</source>
        <translation>Mit %1 geprüft: %2 enthält das Thema.</translation>
    </message>
    <message>
        <source>%1 does not carry the theme (checked with %2: it lacks %3), so the splash cannot show when it boots.</source>
        <translation>%1 enthält das Thema nicht (mit %2 geprüft: es fehlt %3), daher kann der Startbildschirm beim Start damit nicht erscheinen.</translation>
    </message>
    <message>
        <source>the initramfs %1 does not carry the theme: make sure Plymouth&apos;s initramfs support is installed (package plymouth), then run &quot;sudo %2&quot;</source>
        <translation>das initramfs %1 enthält das Thema nicht: Stellen Sie sicher, dass Plymouths initramfs-Unterstützung installiert ist (Paket plymouth), und führen Sie danach „sudo %2“ aus</translation>
    </message>
    <message>
        <source>Rebuilding initramfs…</source>
        <translation>Das initramfs wird neu erstellt …</translation>
    </message>
    <message>
        <source>Using %1</source>
        <translation>Mit %1</translation>
    </message>
    <message>
        <source>Using mkinitramfs (kernel=%1)</source>
        <translation>Mit mkinitramfs (Kernel=%1)</translation>
    </message>
    <message>
        <source>No initramfs tool found; please rebuild initramfs manually.</source>
        <translation>Kein initramfs-Werkzeug gefunden; bitte erstellen Sie das initramfs von Hand neu.</translation>
    </message>
    <message>
        <source>the initramfs was not rebuilt, so it still shows the earlier splash: rebuild it with your distribution&apos;s initramfs tool</source>
        <translation>das initramfs wurde nicht neu erstellt und zeigt daher noch den bisherigen Startbildschirm: Erstellen Sie es mit dem initramfs-Werkzeug Ihrer Distribution neu</translation>
    </message>
    <message>
        <source>Replaced &apos;nosplash&apos; with &apos;splash&apos; in %1</source>
        <translation>‚nosplash‘ wurde in %1 durch ‚splash‘ ersetzt</translation>
    </message>
    <message>
        <source>Added GRUB_CMDLINE_LINUX_DEFAULT=&quot;splash&quot; to /etc/default/grub</source>
        <translation>GRUB_CMDLINE_LINUX_DEFAULT=&quot;splash&quot; wurde zu /etc/default/grub hinzugefügt</translation>
    </message>
    <message>
        <source>Added &apos;splash&apos; to GRUB_CMDLINE_LINUX_DEFAULT</source>
        <translation>‚splash‘ wurde zu GRUB_CMDLINE_LINUX_DEFAULT hinzugefügt</translation>
    </message>
    <message>
        <source>Added &apos;splash&apos; to GRUB_CMDLINE_LINUX_DEFAULT in %1, which overrides /etc/default/grub</source>
        <translation>‚splash‘ wurde zu GRUB_CMDLINE_LINUX_DEFAULT in %1 hinzugefügt, das /etc/default/grub überschreibt</translation>
    </message>
    <message>
        <source>Running %1</source>
        <translation>%1 wird ausgeführt</translation>
    </message>
    <message>
        <source>Every kernel grubby lists now boots with &apos;splash&apos;.</source>
        <translation>Jeder Kernel, den grubby auflistet, startet jetzt mit ‚splash‘.</translation>
    </message>
    <message>
        <source>grubby did not put &apos;splash&apos; on every kernel&apos;s command line.</source>
        <translation>grubby hat ‚splash‘ nicht auf die Befehlszeile jedes Kernels gesetzt.</translation>
    </message>
    <message>
        <source>the boot entries may lack &apos;splash&apos;: run &quot;sudo grubby --update-kernel=ALL --args=splash&quot;</source>
        <translation>den Booteinträgen fehlt womöglich ‚splash‘: Führen Sie „sudo grubby --update-kernel=ALL --args=splash“ aus</translation>
    </message>
    <message>
        <source>No GRUB configuration found in /boot/grub or /boot/grub2; please update your bootloader manually.</source>
        <translation>Keine GRUB-Konfiguration in /boot/grub oder /boot/grub2 gefunden; bitte aktualisieren Sie Ihren Bootloader von Hand.</translation>
    </message>
    <message>
        <source>GRUB&apos;s configuration was not regenerated: run &quot;sudo %1 -o&quot; with the grub.cfg your machine boots from</source>
        <translation>Die Konfiguration von GRUB wurde nicht neu erzeugt: Führen Sie „sudo %1 -o“ mit der grub.cfg aus, von der Ihr Rechner startet</translation>
    </message>
    <message>
        <source>No GRUB regeneration tool found; please update your bootloader manually.</source>
        <translation>Kein Werkzeug zum Neuerzeugen der GRUB-Konfiguration gefunden; bitte aktualisieren Sie Ihren Bootloader von Hand.</translation>
    </message>
    <message>
        <source>GRUB&apos;s configuration was not regenerated, so it boots without &apos;splash&apos;: regenerate it with your distribution&apos;s tool (update-grub or grub-mkconfig)</source>
        <translation>Die Konfiguration von GRUB wurde nicht neu erzeugt, daher startet sie ohne ‚splash‘: Erzeugen Sie sie mit dem Werkzeug Ihrer Distribution neu (update-grub oder grub-mkconfig)</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2).</source>
        <translation>%1 ist fehlgeschlagen (Exit-Code %2).</translation>
    </message>
    <message>
        <source>GRUB&apos;s configuration was not regenerated, so it boots without &apos;splash&apos;: run &quot;sudo %1&quot;</source>
        <translation>Die Konfiguration von GRUB wurde nicht neu erzeugt, daher startet sie ohne ‚splash‘: Führen Sie „sudo %1“ aus</translation>
    </message>
    <message>
        <source>&apos;splash&apos; already present</source>
        <translation>‚splash‘ ist schon vorhanden</translation>
    </message>
    <message>
        <source>&apos;rhgb&apos; already present; Plymouth takes it as &apos;splash&apos;</source>
        <translation>‚rhgb‘ ist schon vorhanden; Plymouth nimmt es als ‚splash‘</translation>
    </message>
    <message>
        <source>Could not put &apos;splash&apos; on GRUB&apos;s kernel command line.</source>
        <translation>‚splash‘ konnte nicht auf die Kernel-Befehlszeile von GRUB gesetzt werden.</translation>
    </message>
    <message>
        <source>GRUB&apos;s kernel command line lacks &apos;splash&apos;: add splash to GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub (or the grub.d file that overrides it), then run &quot;sudo update-grub&quot;</source>
        <translation>Der Kernel-Befehlszeile von GRUB fehlt ‚splash‘: Fügen Sie splash zu GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub (oder der grub.d-Datei, die es überschreibt) hinzu und führen Sie danach „sudo update-grub“ aus</translation>
    </message>
    <message>
        <source>&apos;splash&apos; already present in %1</source>
        <translation>‚splash‘ ist in %1 schon vorhanden</translation>
    </message>
    <message>
        <source>Added &apos;splash&apos; to %1</source>
        <translation>‚splash‘ wurde zu %1 hinzugefügt</translation>
    </message>
    <message>
        <source>Could not put &apos;splash&apos; on the kernel command line in %1.</source>
        <translation>‚splash‘ konnte nicht auf die Kernel-Befehlszeile in %1 gesetzt werden.</translation>
    </message>
    <message>
        <source>the kernel command line in %1 lacks &apos;splash&apos;: add splash to it</source>
        <translation>der Kernel-Befehlszeile in %1 fehlt ‚splash‘: Fügen Sie dort splash hinzu</translation>
    </message>
    <message>
        <source>the kernel image of %1 was built before &apos;splash&apos; was added to /etc/kernel/cmdline: rebuild it with &quot;sudo %2&quot;</source>
        <translation>das Kernel-Abbild von %1 wurde erstellt, bevor ‚splash‘ zu /etc/kernel/cmdline hinzukam: Erstellen Sie es mit „sudo %2“ neu</translation>
    </message>
    <message>
        <source>the kernel image of %1 was built before &apos;splash&apos; was added to /etc/kernel/cmdline: rebuild it with your distribution&apos;s initramfs tool</source>
        <translation>das Kernel-Abbild von %1 wurde erstellt, bevor ‚splash‘ zu /etc/kernel/cmdline hinzukam: Erstellen Sie es mit dem initramfs-Werkzeug Ihrer Distribution neu</translation>
    </message>
    <message>
        <source>the kernel image of %1 carries its own command line, which may lack &apos;splash&apos;: add splash to /etc/kernel/cmdline, then rebuild it</source>
        <translation>das Kernel-Abbild von %1 bringt eine eigene Befehlszeile mit, der ‚splash‘ fehlen kann: Fügen Sie splash zu /etc/kernel/cmdline hinzu und erstellen Sie es danach neu</translation>
    </message>
    <message>
        <source>no boot loader entries were found; kernel images built before &apos;splash&apos; was added to /etc/kernel/cmdline lack it: rebuild them with &quot;sudo %1&quot;</source>
        <translation>es wurden keine Bootloader-Einträge gefunden; Kernel-Abbildern, die erstellt wurden, bevor ‚splash‘ zu /etc/kernel/cmdline hinzukam, fehlt es: Erstellen Sie sie mit „sudo %1“ neu</translation>
    </message>
    <message>
        <source>no boot loader entries were found; kernel images built before &apos;splash&apos; was added to /etc/kernel/cmdline lack it: rebuild them with your distribution&apos;s initramfs tool</source>
        <translation>es wurden keine Bootloader-Einträge gefunden; Kernel-Abbildern, die erstellt wurden, bevor ‚splash‘ zu /etc/kernel/cmdline hinzukam, fehlt es: Erstellen Sie sie mit dem initramfs-Werkzeug Ihrer Distribution neu</translation>
    </message>
    <message>
        <source>Ensuring GRUB has &apos;splash&apos; flag…</source>
        <translation>Es wird sichergestellt, dass GRUB den Schalter ‚splash‘ hat …</translation>
    </message>
    <message>
        <source>Ensuring the kernel command line has &apos;splash&apos; flag…</source>
        <translation>Es wird sichergestellt, dass die Kernel-Befehlszeile den Schalter ‚splash‘ hat …</translation>
    </message>
    <message>
        <source>/etc/default/grub not found; skipping GRUB changes</source>
        <translation>/etc/default/grub nicht gefunden; GRUB wird nicht geändert</translation>
    </message>
    <message>
        <source>no GRUB or systemd-boot configuration was found, so the kernel command line may lack &apos;splash&apos;: add splash to it in your boot loader&apos;s settings</source>
        <translation>es wurde keine Konfiguration von GRUB oder systemd-boot gefunden, daher fehlt der Kernel-Befehlszeile womöglich ‚splash‘: Fügen Sie splash in den Einstellungen Ihres Bootloaders hinzu</translation>
    </message>
    <message>
        <source>Install finished successfully.</source>
        <translation>Die Installation wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Restore finished successfully.</source>
        <translation>Die Wiederherstellung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 is now the default boot splash.</source>
        <translation>%1 ist jetzt der Standard-Startbildschirm.</translation>
    </message>
    <message>
        <source>The theme is installed, but the splash may not show at the next boot until this is done:</source>
        <translation>Das Thema ist installiert, doch der Startbildschirm erscheint beim nächsten Start womöglich erst, wenn Folgendes erledigt ist:</translation>
    </message>
    <message>
        <source>The previous theme is selected again, but it may not show at the next boot until this is done:</source>
        <translation>Das vorherige Thema ist wieder ausgewählt, erscheint beim nächsten Start aber womöglich erst, wenn Folgendes erledigt ist:</translation>
    </message>
    <message>
        <source>%1 is selected, but it may not show at the next boot until this is done:</source>
        <translation>%1 ist ausgewählt, erscheint beim nächsten Start aber womöglich erst, wenn Folgendes erledigt ist:</translation>
    </message>
    <message>
        <source>%1 is not a folder of root&apos;s own; nothing was changed.</source>
        <translation>%1 ist kein eigener Ordner von root; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Waiting for another change of the boot splash to finish (%1)…</source>
        <translation>Es wird gewartet, bis eine andere Änderung des Startbildschirms abgeschlossen ist (%1) …</translation>
    </message>
    <message>
        <source>Waiting for another change of the boot splash to finish…</source>
        <translation>Es wird gewartet, bis eine andere Änderung des Startbildschirms abgeschlossen ist …</translation>
    </message>
    <message>
        <source>Another change of the boot splash (%1) has not finished in %2 minutes; nothing was changed. Try again once it has ended.</source>
        <translation>Eine andere Änderung des Startbildschirms (%1) ist in %2 Minuten nicht fertig geworden; nichts wurde geändert. Versuchen Sie es erneut, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>Another change of the boot splash has not finished in %1 minutes; nothing was changed. Try again once it has ended.</source>
        <translation>Eine andere Änderung des Startbildschirms ist in %1 Minuten nicht fertig geworden; nichts wurde geändert. Versuchen Sie es erneut, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>Put back the earlier copy of %1 that an interrupted installation had set aside.</source>
        <translation>Die frühere Kopie von %1, die eine unterbrochene Installation beiseitegelegt hatte, wurde zurückgelegt.</translation>
    </message>
    <message>
        <source>Removed what an interrupted installation left: %1</source>
        <translation>Was eine unterbrochene Installation hinterlassen hat, wurde entfernt: %1</translation>
    </message>
    <message>
        <source>Interrupted once the new copy of the theme was in place at %1, before it became the boot splash; install it again to finish.</source>
        <translation>Unterbrochen, nachdem die neue Kopie des Themas in %1 lag, bevor es zum Startbildschirm wurde; installieren Sie es erneut, um fertig zu werden.</translation>
    </message>
    <message>
        <source>Interrupted before the theme was in place; nothing was changed.</source>
        <translation>Unterbrochen, bevor das Thema an seinem Platz war; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Unterbrochen.</translation>
    </message>
    <message>
        <source>Rebuilding the initramfs with %1 failed (exit code %2).</source>
        <translation>Das Neuerstellen des initramfs mit %1 ist fehlgeschlagen (Exit-Code %2).</translation>
    </message>
    <message>
        <source>Interrupted while the initramfs was rebuilt with %1.</source>
        <translation>Unterbrochen, während das initramfs mit %1 neu erstellt wurde.</translation>
    </message>
    <message>
        <source>Putting the earlier boot splash, %1, back as the default…</source>
        <translation>Der bisherige Startbildschirm, %1, wird wieder zum Standard gemacht …</translation>
    </message>
    <message>
        <source>%1 is installed but not the boot splash: %2 is the default again, and the initramfs was rebuilt with it, as before.</source>
        <translation>%1 ist installiert, aber nicht der Startbildschirm: %2 ist wieder der Standard, und das initramfs wurde wie zuvor damit neu erstellt.</translation>
    </message>
    <message>
        <source>%1 is installed but not the boot splash; %2 is the default again, but the initramfs could not be rebuilt with it: run &quot;sudo %3&quot; once the cause is mended.</source>
        <translation>%1 ist installiert, aber nicht der Startbildschirm; %2 ist wieder der Standard, doch das initramfs konnte damit nicht neu erstellt werden: Führen Sie „sudo %3“ aus, sobald die Ursache behoben ist.</translation>
    </message>
    <message>
        <source>%1 is installed and still the default, and there is no earlier boot splash to put back: choose another one in Installed Themes, or run &quot;sudo plymouth-set-default-theme --reset&quot;, then rebuild the initramfs.</source>
        <translation>%1 ist installiert und noch der Standard, und es gibt keinen bisherigen Startbildschirm, der zurückkehren könnte: Wählen Sie unter „Installierte Themen“ einen anderen oder führen Sie „sudo plymouth-set-default-theme --reset“ aus und erstellen Sie danach das initramfs neu.</translation>
    </message>
    <message>
        <source>The boot splash in use before (%1) could not be recorded in %2.</source>
        <translation>Der bisher verwendete Startbildschirm (%1) konnte nicht in %2 vermerkt werden.</translation>
    </message>
    <message>
        <source>Restore Previous Boot Splash cannot bring %1 back: make it the default in Installed Themes when you want it again</source>
        <translation>„Vorherigen Startbildschirm wiederherstellen“ kann %1 nicht zurückbringen: Machen Sie es unter „Installierte Themen“ zum Standard, wenn Sie es wieder möchten</translation>
    </message>
    <message>
        <source>install takes SLUG SOURCE</source>
        <translation>install erwartet SLUG QUELLE</translation>
    </message>
    <message>
        <source>not a theme slug: %1</source>
        <translation>kein Themen-Slug: %1</translation>
    </message>
    <message>
        <source>not an absolute folder: %1</source>
        <translation>kein absoluter Ordner: %1</translation>
    </message>
    <message>
        <source>Installing theme: %1</source>
        <translation>Thema wird installiert: %1</translation>
    </message>
    <message>
        <source>Source: %1</source>
        <translation>Quelle: %1</translation>
    </message>
    <message>
        <source>Destination: %1</source>
        <translation>Ziel: %1</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, not the theme&apos;s own folder; nothing was changed. Remove the link or choose another theme name.</source>
        <translation>%1 ist ein symbolischer Link, nicht der eigene Ordner des Themas; nichts wurde geändert. Entfernen Sie den Link oder wählen Sie einen anderen Themennamen.</translation>
    </message>
    <message>
        <source>%1 is not a folder; nothing was changed. Remove it or choose another theme name.</source>
        <translation>%1 ist kein Ordner; nichts wurde geändert. Entfernen Sie es oder wählen Sie einen anderen Themennamen.</translation>
    </message>
    <message>
        <source>A boot splash named &apos;%1&apos; is already installed and was not made by Lumivane; choose another theme name.</source>
        <translation>Ein Startbildschirm namens „%1“ ist schon installiert und wurde nicht von Lumivane erstellt; wählen Sie einen anderen Themennamen.</translation>
    </message>
    <message>
        <source>Not installed: %1; nothing was changed.</source>
        <translation>Nicht installiert: %1; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Creating destination directory…</source>
        <translation>Zielordner wird angelegt …</translation>
    </message>
    <message>
        <source>Copying files…</source>
        <translation>Dateien werden kopiert …</translation>
    </message>
    <message>
        <source>Files copied. Verifying key file: %1</source>
        <translation>Dateien kopiert. Die wichtigste Datei wird geprüft: %1</translation>
    </message>
    <message>
        <source>Cannot put the new copy in place of %1; the earlier one stays.</source>
        <translation>Die neue Kopie kann nicht an die Stelle von %1 treten; die frühere bleibt.</translation>
    </message>
    <message>
        <source>%1 takes THEME</source>
        <translation>%1 erwartet THEMA</translation>
    </message>
    <message>
        <source>not a theme name: %1</source>
        <translation>kein Themenname: %1</translation>
    </message>
    <message>
        <source>Restoring previous theme: %1</source>
        <translation>Das vorherige Thema wird wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Making %1 the default boot splash…</source>
        <translation>%1 wird zum Standard-Startbildschirm gemacht …</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>%1 nicht gefunden</translation>
    </message>
    <message>
        <source>%1 is not made the default: %2; nothing was changed.</source>
        <translation>%1 wird nicht zum Standard gemacht: %2; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>remove takes THEME</source>
        <translation>remove erwartet THEMA</translation>
    </message>
    <message>
        <source>not the name of a theme Lumivane installs: %1</source>
        <translation>nicht der Name eines Themas, das Lumivane installiert: %1</translation>
    </message>
    <message>
        <source>%1 is not a theme folder</source>
        <translation>%1 ist kein Themenordner</translation>
    </message>
    <message>
        <source>%1 was not installed by Lumivane; it is left as it is</source>
        <translation>%1 wurde nicht von Lumivane installiert; es bleibt, wie es ist</translation>
    </message>
    <message>
        <source>%1 is the default boot splash; make another theme the default first</source>
        <translation>%1 ist der Standard-Startbildschirm; machen Sie zuerst ein anderes Thema zum Standard</translation>
    </message>
    <message>
        <source>Removing %1…</source>
        <translation>%1 wird entfernt …</translation>
    </message>
    <message>
        <source>%1 is still there</source>
        <translation>%1 ist noch vorhanden</translation>
    </message>
    <message>
        <source>Removed %1.</source>
        <translation>%1 wurde entfernt.</translation>
    </message>
    <message>
        <source>not a report token: %1</source>
        <translation>kein Berichts-Token: %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command: %1</source>
        <translation>unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>its descriptor does not name one plugin by its plain name as ModuleName</source>
        <translation>seine Beschreibungsdatei nennt als ModuleName nicht ein Plugin mit seinem bloßen Namen</translation>
    </message>
    <message>
        <source>Plymouth is not installed, so its plugin %1 cannot be found</source>
        <translation>Plymouth ist nicht installiert, daher lässt sich sein Plugin %1 nicht finden</translation>
    </message>
    <message>
        <source>its plugin %1 is not in Plymouth&apos;s plugin folder %2</source>
        <translation>sein Plugin %1 liegt nicht in Plymouths Plugin-Ordner %2</translation>
    </message>
    <message>
        <source>its descriptor has more than one %1</source>
        <translation>seine Beschreibungsdatei hat mehr als ein %1</translation>
    </message>
    <message>
        <source>its descriptor&apos;s ImageDir %1 is outside %2</source>
        <translation>das ImageDir %1 seiner Beschreibungsdatei liegt außerhalb von %2</translation>
    </message>
    <message>
        <source>its descriptor&apos;s ScriptFile %1 is outside %2</source>
        <translation>die ScriptFile %1 seiner Beschreibungsdatei liegt außerhalb von %2</translation>
    </message>
    <message>
        <source>the theme folder cannot be read</source>
        <translation>der Themenordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the theme folder holds a symbolic link, %1</source>
        <translation>der Themenordner enthält einen symbolischen Link, %1</translation>
    </message>
    <message>
        <source>the theme folder holds a device node, %1</source>
        <translation>der Themenordner enthält eine Gerätedatei, %1</translation>
    </message>
    <message>
        <source>the theme folder holds a FIFO, %1</source>
        <translation>der Themenordner enthält ein FIFO, %1</translation>
    </message>
    <message>
        <source>the theme folder holds a socket, %1</source>
        <translation>der Themenordner enthält einen Socket, %1</translation>
    </message>
    <message>
        <source>the theme folder holds %1, which is neither a regular file nor a folder</source>
        <translation>der Themenordner enthält %1, was weder eine gewöhnliche Datei noch ein Ordner ist</translation>
    </message>
    <message>
        <source>the theme holds %1 files and folders, and an initramfs should carry at most %2</source>
        <translation>das Thema enthält %1 Dateien und Ordner, und ein initramfs sollte höchstens %2 enthalten</translation>
    </message>
    <message>
        <source>the theme takes %1 MiB, and an initramfs should carry at most %2 MiB</source>
        <translation>das Thema belegt %1 MiB, und ein initramfs sollte höchstens %2 MiB enthalten</translation>
    </message>
    <message>
        <source>%1 is not a folder of its own (a symbolic link, or nothing)</source>
        <translation>%1 ist kein eigener Ordner (ein symbolischer Link oder nichts)</translation>
    </message>
    <message>
        <source>%1 belongs to another user (uid %2), not to the user who asked (uid %3)</source>
        <translation>%1 gehört einem anderen Benutzer (uid %2), nicht dem Benutzer, der gefragt hat (uid %3)</translation>
    </message>
    <message>
        <source>the theme folder could not be read within %1 seconds</source>
        <translation>der Themenordner konnte nicht innerhalb von %1 Sekunden gelesen werden</translation>
    </message>
    <message>
        <source>the theme folder grew past %1 MiB while it was read</source>
        <translation>der Themenordner ist beim Lesen über %1 MiB gewachsen</translation>
    </message>
    <message>
        <source>the theme folder changed while it was read</source>
        <translation>der Themenordner hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>the theme folder holds something that is neither a regular file nor a folder</source>
        <translation>der Themenordner enthält etwas, das weder eine gewöhnliche Datei noch ein Ordner ist</translation>
    </message>
    <message>
        <source>the theme holds more than %1 files and folders, and an initramfs should carry at most %2</source>
        <translation>das Thema enthält mehr als %1 Dateien und Ordner, und ein initramfs sollte höchstens %2 enthalten</translation>
    </message>
    <message>
        <source>the theme takes more than %1 MiB, and an initramfs should carry at most %2 MiB</source>
        <translation>das Thema belegt mehr als %1 MiB, und ein initramfs sollte höchstens %2 MiB enthalten</translation>
    </message>
    <message>
        <source>the theme folder cannot be copied</source>
        <translation>der Themenordner kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>the theme has no descriptor %1</source>
        <translation>das Thema hat keine Beschreibungsdatei %1</translation>
    </message>
    <message>
        <source>the theme has no script %1</source>
        <translation>das Thema hat kein Skript %1</translation>
    </message>
    <message>
        <source>its manifest files.txt names something other than a file of the theme: %1</source>
        <translation>sein Verzeichnis files.txt nennt etwas anderes als eine Datei des Themas: %1</translation>
    </message>
    <message>
        <source>its manifest files.txt names %1, which the theme folder lacks</source>
        <translation>sein Verzeichnis files.txt nennt %1, das im Themenordner fehlt</translation>
    </message>
    <message>
        <source>%1 could not be made the default again, and the initramfs could not be rebuilt with %2: the default is %3. Make a boot splash the default in Installed Themes, or run &quot;sudo plymouth-set-default-theme %4&quot;, then rebuild the initramfs.</source>
        <translation>%1 konnte nicht wieder zum Standard gemacht werden, und das initramfs konnte mit %2 nicht neu erstellt werden: Der Standard ist %3. Machen Sie einen Startbildschirm unter „Installierte Themen“ zum Standard oder führen Sie „sudo plymouth-set-default-theme %4“ aus und erstellen Sie dann das initramfs neu.</translation>
    </message>
</context>
<context>
    <name>BootUiImages</name>
    <message>
        <source>Cannot write: %1</source>
        <translation>Schreiben nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>ChunkedFile</name>
    <message>
        <source>the file changed while it was read.</source>
        <translation>die Datei hat sich geändert, während sie gelesen wurde.</translation>
    </message>
    <message>
        <source>the file holds %1 MiB, and Lumivane reads at most %2 MiB of it.</source>
        <translation>die Datei umfasst %1 MiB, und Lumivane liest höchstens %2 MiB davon.</translation>
    </message>
</context>
<context>
    <name>CloseGuard</name>
    <message>
        <source>Task Running</source>
        <translation>Aufgabe läuft</translation>
    </message>
    <message>
        <source>A task is still running. Cancel it and close the window?

An installation that has already started is finished first.</source>
        <translation>Eine Aufgabe läuft noch. Soll sie abgebrochen und das Fenster geschlossen werden?

Eine bereits begonnene Installation wird vorher zu Ende geführt.</translation>
    </message>
    <message>
        <source>Cancel Task and &amp;Close</source>
        <translation>Aufgabe abbrechen und &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Keep Running</source>
        <translation>&amp;Weiterlaufen lassen</translation>
    </message>
    <message>
        <source>A task is still running and must not be stopped halfway. Close the window once it has finished?</source>
        <translation>Eine Aufgabe läuft noch und darf nicht mittendrin angehalten werden. Soll das Fenster geschlossen werden, sobald sie beendet ist?</translation>
    </message>
    <message>
        <source>&amp;Close When Finished</source>
        <translation>Nach dem Ende &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Keep Window Open</source>
        <translation>Fenster &amp;offen lassen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>&lt;command&gt; [options]</source>
        <translation>&lt;Befehl&gt; [Optionen]</translation>
    </message>
    <message>
        <source>%1 [options]</source>
        <translation>%1 [Optionen]</translation>
    </message>
    <message>
        <source>Usage: %1 %2</source>
        <translation>Aufruf: %1 %2</translation>
    </message>
    <message>
        <source>Missing THEME_DIR.</source>
        <translation>THEME_DIR fehlt.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>Theme name (required).</source>
        <translation>Name des Themas (erforderlich).</translation>
    </message>
    <message>
        <source>Folder in which the theme folder is made (required).</source>
        <translation>Ordner, in dem der Themenordner angelegt wird (erforderlich).</translation>
    </message>
    <message>
        <source>Background picture.</source>
        <translation>Hintergrundbild.</translation>
    </message>
    <message>
        <source>Animation (GIF, WebP or APNG) or a still picture.</source>
        <translation>Animation (GIF, WebP oder APNG) oder ein Standbild.</translation>
    </message>
    <message>
        <source>Animation width, 0 to 16384 (0 = auto, the default).</source>
        <translation>Breite der Animation, 0 bis 16384 (0 = automatisch, die Vorgabe).</translation>
    </message>
    <message>
        <source>Animation height, 0 to 16384 (0 = auto, the default).</source>
        <translation>Höhe der Animation, 0 bis 16384 (0 = automatisch, die Vorgabe).</translation>
    </message>
    <message>
        <source>Resize to exactly width x height.</source>
        <translation>Genau auf Breite × Höhe skalieren.</translation>
    </message>
    <message>
        <source>Anchor of the animation: %1 (default center).</source>
        <translation>Ankerpunkt der Animation: %1 (Vorgabe center).</translation>
    </message>
    <message>
        <source>Place the animation at X,Y percent of the free space, each 0 to 100.</source>
        <translation>Die Animation bei X,Y Prozent des freien Raums platzieren, jeweils 0 bis 100.</translation>
    </message>
    <message>
        <source>Play each frame for the animation&apos;s own delay (GIF, WebP, APNG) instead of --fps.</source>
        <translation>Jedes Einzelbild so lange zeigen, wie die Animation selbst es vorgibt (GIF, WebP, APNG), statt nach --fps.</translation>
    </message>
    <message>
        <source>Show the background at its own size instead of covering the screen.</source>
        <translation>Den Hintergrund in seiner eigenen Größe zeigen, statt den Bildschirm zu füllen.</translation>
    </message>
    <message>
        <source>Do not write preview.png.</source>
        <translation>preview.png nicht schreiben.</translation>
    </message>
    <message>
        <source>Draw the disk-unlock password prompt and boot messages (needed when the disk is encrypted).</source>
        <translation>Die Passwortabfrage zum Entsperren der Festplatte und die Startmeldungen zeichnen (nötig bei verschlüsselter Festplatte).</translation>
    </message>
    <message>
        <source>Show a boot progress bar.</source>
        <translation>Einen Fortschrittsbalken beim Start zeigen.</translation>
    </message>
    <message>
        <source>Then install the theme system-wide, as Install Theme does in the window (asks for the administrator password through pkexec).</source>
        <translation>Danach das Thema systemweit installieren, wie es „Thema installieren“ im Fenster tut (fragt über pkexec nach dem Administratorpasswort).</translation>
    </message>
    <message>
        <source>Missing --name.</source>
        <translation>--name fehlt.</translation>
    </message>
    <message>
        <source>Missing --output.</source>
        <translation>--output fehlt.</translation>
    </message>
    <message>
        <source>--name must not contain line breaks or other control characters.</source>
        <translation>--name darf keine Zeilenumbrüche oder andere Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>--no-preview cannot be used with --install.</source>
        <translation>--no-preview kann nicht zusammen mit --install verwendet werden.</translation>
    </message>
    <message>
        <source>--yes needs --install.</source>
        <translation>--yes setzt --install voraus.</translation>
    </message>
    <message>
        <source>--%1 must be a whole number from 0 to 16384.</source>
        <translation>--%1 muss eine ganze Zahl von 0 bis 16384 sein.</translation>
    </message>
    <message>
        <source>--placement and --percent cannot be used together.</source>
        <translation>--placement und --percent können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>Unknown placement: %1</source>
        <translation>Unbekannte Platzierung: %1</translation>
    </message>
    <message>
        <source>--percent takes X,Y with two whole numbers from 0 to 100.</source>
        <translation>--percent erwartet X,Y mit zwei ganzen Zahlen von 0 bis 100.</translation>
    </message>
    <message>
        <source>--fps and --own-timing cannot be used together.</source>
        <translation>--fps und --own-timing können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>Writes a Plymouth theme folder from a background picture and an animation, and prints its path.</source>
        <translation>Schreibt einen Plymouth-Themenordner aus einem Hintergrundbild und einer Animation und gibt seinen Pfad aus.</translation>
    </message>
    <message>
        <source>Installs a theme folder system-wide, asking for the administrator password through pkexec: copies it to %1, makes it the default theme, rebuilds the initramfs and makes sure the kernel command line carries &quot;splash&quot;. Prints the installed folder.</source>
        <translation>Installiert einen Themenordner systemweit und fragt dazu über pkexec nach dem Administratorpasswort: kopiert ihn nach %1, macht ihn zum Standardthema, erstellt die initramfs neu und sorgt dafür, dass die Kernel-Befehlszeile „splash“ enthält. Gibt den installierten Ordner aus.</translation>
    </message>
    <message>
        <source>Theme name (required); it names the installed folder.</source>
        <translation>Name des Themas (erforderlich); nach ihm wird der installierte Ordner benannt.</translation>
    </message>
    <message>
        <source>The theme folder to install.</source>
        <translation>Der zu installierende Themenordner.</translation>
    </message>
    <message>
        <source>Install even when the checks before installing warn, without asking.</source>
        <translation>Auch dann ohne Nachfrage installieren, wenn die Prüfungen vor der Installation warnen.</translation>
    </message>
    <message>
        <source>The checks before installing found this:</source>
        <translation>Die Prüfungen vor der Installation haben Folgendes gefunden:</translation>
    </message>
    <message>
        <source>There is no terminal to ask whether to install anyway; give --yes to install without asking.</source>
        <translation>Es gibt kein Terminal, um nachzufragen, ob trotzdem installiert werden soll; mit --yes wird ohne Nachfrage installiert.</translation>
    </message>
    <message>
        <source>Install the theme anyway? It asks for the administrator password next. [y/N] </source>
        <translation>Das Thema trotzdem installieren? Als Nächstes wird nach dem Administratorpasswort gefragt. [j/N] </translation>
    </message>
    <message>
        <source>y</source>
        <comment>the short yes answer to [y/N]</comment>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>the long yes answer to [y/N]</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>Nothing was installed.</source>
        <translation>Es wurde nichts installiert.</translation>
    </message>
    <message>
        <source>Interrupted by signal %1.</source>
        <translation>Durch Signal %1 unterbrochen.</translation>
    </message>
    <message>
        <source>Write a theme folder from a background and an animation.</source>
        <translation>Einen Themenordner aus einem Hintergrund und einer Animation schreiben.</translation>
    </message>
    <message>
        <source>Install a theme folder system-wide (asks for the administrator password).</source>
        <translation>Einen Themenordner systemweit installieren (fragt nach dem Administratorpasswort).</translation>
    </message>
    <message>
        <source>Make the boot splash in use before the last installation the default again.</source>
        <translation>Den vor der letzten Installation verwendeten Startbildschirm wieder zum Standard machen.</translation>
    </message>
    <message>
        <source>Boot this machine&apos;s kernel in a window with a theme folder as its splash, installing nothing.</source>
        <translation>Den Kernel dieses Rechners in einem Fenster mit einem Themenordner als Startbildschirm starten, ohne etwas zu installieren.</translation>
    </message>
    <message>
        <source>Write a Debian package of a theme folder, for a package manager to install on many machines.</source>
        <translation>Ein Debian-Paket aus einem Themenordner schreiben, das eine Paketverwaltung auf vielen Rechnern installieren kann.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Run &apos;%1 &lt;command&gt; --help&apos; for the options of a command.</source>
        <translation>„%1 &lt;Befehl&gt; --help“ zeigt die Optionen eines Befehls.</translation>
    </message>
    <message>
        <source>Lumivane - Boot Splash Creator, on the command line.</source>
        <translation>Lumivane – Startbildschirm-Ersteller, auf der Befehlszeile.</translation>
    </message>
    <message>
        <source>The command to run.</source>
        <translation>Der auszuführende Befehl.</translation>
    </message>
    <message>
        <source>Missing command.</source>
        <translation>Befehl fehlt.</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>Writes a Debian package of a theme folder, lumivane-theme-&lt;slug&gt;, for a package manager to install on many machines: installing it makes the theme the default boot splash and rebuilds the initramfs, removing it brings back the boot splash that was the default before. Prints the package file. Nothing of this machine changes.</source>
        <translation>Schreibt ein Debian-Paket aus einem Themenordner, lumivane-theme-&lt;slug&gt;, das eine Paketverwaltung auf vielen Rechnern installieren kann: Seine Installation macht das Thema zum Standard-Startbildschirm und erstellt die initramfs neu, seine Entfernung stellt den vorher als Standard verwendeten Startbildschirm wieder her. Gibt die Paketdatei aus. An diesem Rechner ändert sich nichts.</translation>
    </message>
    <message>
        <source>Folder in which the package file is written (default: the current one).</source>
        <translation>Ordner, in den die Paketdatei geschrieben wird (Vorgabe: der aktuelle).</translation>
    </message>
    <message>
        <source>The package&apos;s maintainer, as &quot;Name &lt;address&gt;&quot; (default: DEBFULLNAME and DEBEMAIL).</source>
        <translation>Der Betreuer des Pakets, als „Name &lt;Adresse&gt;“ (Vorgabe: DEBFULLNAME und DEBEMAIL).</translation>
    </message>
    <message>
        <source>Write an RPM package instead, for Fedora and its kin (needs rpmbuild).</source>
        <translation>Stattdessen ein RPM-Paket für Fedora und verwandte Systeme schreiben (benötigt rpmbuild).</translation>
    </message>
    <message>
        <source>The theme folder to package.</source>
        <translation>Der zu verpackende Themenordner.</translation>
    </message>
    <message>
        <source>--maintainer takes &quot;Name &lt;address&gt;&quot;.</source>
        <translation>--maintainer erwartet „Name &lt;Adresse&gt;“.</translation>
    </message>
    <message>
        <source>Makes the boot splash that was the default before Lumivane last installed one the default again and rebuilds the initramfs, with one pkexec password prompt.</source>
        <translation>Macht den Startbildschirm, der vor der letzten Installation durch Lumivane der Standard war, wieder zum Standard und erstellt die initramfs neu, mit einer einzigen Passwortabfrage von pkexec.</translation>
    </message>
    <message>
        <source>Boots this machine&apos;s newest kernel in a QEMU window with an initramfs in which the theme folder is the boot splash, as the next boot would show it once the theme is installed. A small encrypted test disk makes the boot ask for a passphrase (&quot;%1&quot;). Nothing is installed; building the initramfs asks for the administrator password through pkexec. Close the window to end the test.</source>
        <translation>Startet den neuesten Kernel dieses Rechners in einem QEMU-Fenster mit einer initramfs, in der der Themenordner der Startbildschirm ist, so wie ihn der nächste Start nach der Installation des Themas zeigen würde. Eine kleine verschlüsselte Testfestplatte lässt den Start nach einer Passphrase fragen („%1“). Es wird nichts installiert; für das Erstellen der initramfs wird über pkexec nach dem Administratorpasswort gefragt. Das Schließen des Fensters beendet den Test.</translation>
    </message>
    <message>
        <source>Boot without the encrypted test disk.</source>
        <translation>Ohne die verschlüsselte Testfestplatte starten.</translation>
    </message>
    <message>
        <source>The theme folder to boot with.</source>
        <translation>Der Themenordner, mit dem gestartet wird.</translation>
    </message>
    <message>
        <source>Frame rate, 1 to 50 (default 16). Without it, an animation whose frames carry delays of their own plays by them, as in the window.</source>
        <translation>Bildrate, 1 bis 50 (Vorgabe 16). Ohne sie spielt eine Animation, deren Einzelbilder eigene Verzögerungen tragen, nach diesen ab, wie im Fenster.</translation>
    </message>
    <message>
        <source>--fps must be a whole number from 1 to %1.</source>
        <translation>--fps muss eine ganze Zahl von 1 bis %1 sein.</translation>
    </message>
    <message>
        <source>--fps %1 is more than a boot splash can show: Plymouth redraws the screen %2 times a second, so at most %2 fps plays every frame.</source>
        <translation>--fps %1 ist mehr, als ein Startbildschirm zeigen kann: Plymouth zeichnet den Bildschirm %2-mal in der Sekunde neu, daher spielen höchstens %2 fps jedes Einzelbild.</translation>
    </message>
</context>
<context>
    <name>DecodedFrameCheck</name>
    <message numerus="yes">
        <source>The animation is damaged: it holds %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>Die Animation ist beschädigt: Sie enthält %n Einzelbild, aber der Dekoder lieferte mehr.</numerusform>
            <numerusform>Die Animation ist beschädigt: Sie enthält %n Einzelbilder, aber der Dekoder lieferte mehr.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds at least %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>Die Animation ist beschädigt: Sie enthält mindestens %n Einzelbild, aber der Dekoder lieferte mehr.</numerusform>
            <numerusform>Die Animation ist beschädigt: Sie enthält mindestens %n Einzelbilder, aber der Dekoder lieferte mehr.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds %n frames, but the decoder gave %1.</source>
        <translation>
            <numerusform>Die Animation ist beschädigt: Sie enthält %n Einzelbild, aber der Dekoder lieferte %1.</numerusform>
            <numerusform>Die Animation ist beschädigt: Sie enthält %n Einzelbilder, aber der Dekoder lieferte %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds at least %n frames, but the decoder gave %1.</source>
        <translation>
            <numerusform>Die Animation ist beschädigt: Sie enthält mindestens %n Einzelbild, aber der Dekoder lieferte %1.</numerusform>
            <numerusform>Die Animation ist beschädigt: Sie enthält mindestens %n Einzelbilder, aber der Dekoder lieferte %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it declares %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>Die Animation ist beschädigt: Sie gibt %n Einzelbild an, aber der Dekoder lieferte mehr.</numerusform>
            <numerusform>Die Animation ist beschädigt: Sie gibt %n Einzelbilder an, aber der Dekoder lieferte mehr.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DiskSpace</name>
    <message>
        <source>The folder %1 was removed while Lumivane was writing into it: nothing was saved there. Make sure it stays, then try again.</source>
        <translation>Der Ordner %1 wurde entfernt, während Lumivane hineinschrieb: Dort wurde nichts gespeichert. Sorgen Sie dafür, dass er bestehen bleibt, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The folder %1 is on a read-only disk: choose a folder on a disk that can be written to, then try again.</source>
        <translation>Der Ordner %1 liegt auf einem schreibgeschützten Datenträger: Wählen Sie einen Ordner auf einem beschreibbaren Datenträger und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The disk of %1 has no free inodes left, so it takes no new file however much space it has: remove some files from it, then try again.</source>
        <translation>Der Datenträger von %1 hat keine freien Inodes mehr und nimmt daher keine neue Datei auf, wie viel Platz er auch hat: Entfernen Sie einige Dateien davon und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>There is no space left on the disk of %1: free some space, then try again.</source>
        <translation>Auf dem Datenträger von %1 ist kein Platz mehr frei: Schaffen Sie etwas Platz und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>You may not write into the folder %1: choose another folder, then try again.</source>
        <translation>Sie dürfen nicht in den Ordner %1 schreiben: Wählen Sie einen anderen Ordner und versuchen Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>DiskSync</name>
    <message>
        <source>Cannot save %1 to the disk: %2</source>
        <translation>%1 kann nicht auf dem Datenträger gesichert werden: %2</translation>
    </message>
</context>
<context>
    <name>FrameExtractor</name>
    <message>
        <source>ImageMagick ran out of temporary space in %1 while it decoded the animation: free some space, then try again.
%2</source>
        <translation>ImageMagick ging beim Dekodieren der Animation der temporäre Platz in %1 aus: Schaffen Sie etwas Platz und versuchen Sie es dann erneut.
%2</translation>
    </message>
    <message>
        <source>Frames prepared in %1: 1 frame.</source>
        <translation>Einzelbilder in %1 vorbereitet: 1 Einzelbild.</translation>
    </message>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames.</source>
        <translation>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbild.</numerusform>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbilder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames, held in 1 file (repeated frames share one).</source>
        <translation>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbild, gespeichert in 1 Datei (wiederholte Einzelbilder teilen sich eine).</numerusform>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbilder, gespeichert in 1 Datei (wiederholte Einzelbilder teilen sich eine).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames, held in %2 files (repeated frames share one).</source>
        <translation>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbild, gespeichert in %2 Dateien (wiederholte Einzelbilder teilen sich eine).</numerusform>
            <numerusform>Einzelbilder in %1 vorbereitet: %n Einzelbilder, gespeichert in %2 Dateien (wiederholte Einzelbilder teilen sich eine).</numerusform>
        </translation>
    </message>
    <message>
        <source>The animation %1 cannot be read: %2</source>
        <translation>Die Animation %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>APNG animations need ffmpeg in PATH.</source>
        <translation>APNG-Animationen benötigen ffmpeg im PATH.</translation>
    </message>
    <message>
        <source>Could not create the frames folder: %1</source>
        <translation>Der Ordner für die Einzelbilder konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Extracting the animation&apos;s frames…</source>
        <translation>Die Einzelbilder der Animation werden entpackt …</translation>
    </message>
    <message>
        <source>ImageMagick GIF extract failed.</source>
        <translation>Das Entpacken des GIF mit ImageMagick ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The animation is too large for ImageMagick&apos;s memory limits: %1</source>
        <translation>Die Animation ist zu groß für die Speichergrenzen von ImageMagick: %1</translation>
    </message>
    <message>
        <source>The animation is damaged: ffmpeg cannot decode it.
%1</source>
        <translation>Die Animation ist beschädigt: ffmpeg kann sie nicht dekodieren.
%1</translation>
    </message>
    <message>
        <source>No frames produced from GIF.</source>
        <translation>Aus dem GIF wurden keine Einzelbilder gewonnen.</translation>
    </message>
</context>
<context>
    <name>FrameWriter</name>
    <message>
        <source>Failed to write frame: %1 - the decoder gave a %2x%3 frame on a %4x%5 canvas</source>
        <translation>Einzelbild konnte nicht geschrieben werden: %1 – der Dekoder lieferte ein Einzelbild von %2x%3 auf einer Leinwand von %4x%5</translation>
    </message>
    <message>
        <source>Frame extraction was cancelled.</source>
        <translation>Das Entpacken der Einzelbilder wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Failed to resize frame: %1 - a %2x%3 frame is larger than the %4 pixels a side that a frame may have</source>
        <translation>Einzelbild konnte nicht skaliert werden: %1 – ein Einzelbild von %2x%3 ist größer als die %4 Pixel je Seite, die ein Einzelbild haben darf</translation>
    </message>
    <message>
        <source>Failed to resize frame: %1 - not enough memory for a %2x%3 frame</source>
        <translation>Einzelbild konnte nicht skaliert werden: %1 – nicht genug Speicher für ein Einzelbild von %2x%3</translation>
    </message>
    <message>
        <source>Failed to write frame: %1 - not enough memory to encode it</source>
        <translation>Einzelbild konnte nicht geschrieben werden: %1 – nicht genug Speicher, um es zu kodieren</translation>
    </message>
    <message>
        <source>Failed to write frame: %1 - %2</source>
        <translation>Einzelbild konnte nicht geschrieben werden: %1 – %2</translation>
    </message>
    <message>
        <source>Extracting frames</source>
        <translation>Einzelbilder werden entpackt</translation>
    </message>
</context>
<context>
    <name>GifComposer</name>
    <message>
        <source>the file cannot be read.</source>
        <translation>die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>not a GIF.</source>
        <translation>kein GIF.</translation>
    </message>
    <message>
        <source>its header is damaged.</source>
        <translation>ihr Kopf ist beschädigt.</translation>
    </message>
    <message>
        <source>not enough memory for its canvas.</source>
        <translation>nicht genug Speicher für ihre Leinwand.</translation>
    </message>
    <message>
        <source>an extension is cut short.</source>
        <translation>eine Erweiterung ist abgeschnitten.</translation>
    </message>
    <message>
        <source>a block is damaged.</source>
        <translation>ein Block ist beschädigt.</translation>
    </message>
    <message>
        <source>a frame lies beyond the screen or has an undefined disposal.</source>
        <translation>ein Einzelbild liegt außerhalb des Bildschirms oder hat eine undefinierte Entsorgungsmethode.</translation>
    </message>
    <message>
        <source>a colour table is cut short.</source>
        <translation>eine Farbtabelle ist abgeschnitten.</translation>
    </message>
    <message>
        <source>a frame has no colour table.</source>
        <translation>ein Einzelbild hat keine Farbtabelle.</translation>
    </message>
    <message>
        <source>a frame&apos;s image data is cut short.</source>
        <translation>die Bilddaten eines Einzelbilds sind abgeschnitten.</translation>
    </message>
    <message>
        <source>a frame&apos;s image data is damaged.</source>
        <translation>die Bilddaten eines Einzelbilds sind beschädigt.</translation>
    </message>
    <message>
        <source>a frame names a colour its table lacks.</source>
        <translation>ein Einzelbild nennt eine Farbe, die in seiner Tabelle fehlt.</translation>
    </message>
    <message>
        <source>it holds no frame.</source>
        <translation>sie enthält kein Einzelbild.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>How it works</source>
        <translation>So funktioniert es</translation>
    </message>
    <message>
        <source>Give the theme a name, and pick a background picture and an animation (GIF, WebP or APNG). Both are optional: without a background the screen is black, without an animation the picture stands still.</source>
        <translation>Geben Sie dem Thema einen Namen und wählen Sie ein Hintergrundbild und eine Animation (GIF, WebP oder APNG). Beides ist optional: Ohne Hintergrund ist der Bildschirm schwarz, ohne Animation steht das Bild still.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Generate Theme&lt;/b&gt; makes a Plymouth theme folder in the output folder and shows how it will look. There, &lt;b&gt;Play&lt;/b&gt; shows the animation, &lt;b&gt;Test in Plymouth&lt;/b&gt; shows the theme in Plymouth itself, in a window, and &lt;b&gt;Test Boot&lt;/b&gt; boots this computer&apos;s kernel in a window with the theme as its splash. None of them changes the computer.</source>
        <translation>&lt;b&gt;Thema generieren&lt;/b&gt; legt im Ausgabeordner einen Plymouth-Themenordner an und zeigt, wie er aussehen wird. Dort zeigt &lt;b&gt;Abspielen&lt;/b&gt; die Animation, &lt;b&gt;In Plymouth testen&lt;/b&gt; zeigt das Thema in Plymouth selbst, in einem Fenster, und &lt;b&gt;Probestart&lt;/b&gt; startet den Kernel dieses Computers in einem Fenster mit dem Thema als Startbildschirm. Keines davon verändert den Computer.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Install Theme&lt;/b&gt; makes the theme this computer&apos;s boot splash: it asks for the administrator password, copies the theme to /usr/share/plymouth/themes, selects it and rebuilds the initial RAM disk the computer starts from. The new splash shows from the next start. &lt;b&gt;Theme → Restore Previous Boot Splash&lt;/b&gt; goes back to the one before; &lt;b&gt;Theme → Installed Themes&lt;/b&gt; selects or removes another.</source>
        <translation>&lt;b&gt;Thema installieren&lt;/b&gt; macht das Thema zum Startbildschirm dieses Computers: Es fragt nach dem Administratorpasswort, kopiert das Thema nach /usr/share/plymouth/themes, wählt es aus und erstellt die initiale RAM-Disk neu, von der der Computer startet. Der neue Startbildschirm erscheint ab dem nächsten Start. &lt;b&gt;Thema → Vorherigen Startbildschirm wiederherstellen&lt;/b&gt; kehrt zum vorherigen zurück; &lt;b&gt;Thema → Installierte Themen&lt;/b&gt; wählt einen anderen aus oder entfernt ihn.</translation>
    </message>
    <message>
        <source>When the splash does not show</source>
        <translation>Wenn der Startbildschirm nicht erscheint</translation>
    </message>
    <message>
        <source>&lt;b&gt;The kernel is not asked for a splash.&lt;/b&gt; The kernel command line needs the word &lt;i&gt;splash&lt;/i&gt;. With GRUB, Install adds it to GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub and updates GRUB; with another boot loader the log&apos;s &quot;Still to do&quot; lines say what to add where.</source>
        <translation>&lt;b&gt;Der Kernel wird nicht um einen Startbildschirm gebeten.&lt;/b&gt; Die Kernel-Befehlszeile braucht das Wort &lt;i&gt;splash&lt;/i&gt;. Mit GRUB fügt die Installation es zu GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub hinzu und aktualisiert GRUB; bei einem anderen Bootloader sagen die Zeilen „Noch zu tun“ im Protokoll, was wo hinzuzufügen ist.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Another kernel was started.&lt;/b&gt; Install rebuilds the initial RAM disk of the newest installed kernel. A computer started with an older one from the boot menu shows that kernel&apos;s splash.</source>
        <translation>&lt;b&gt;Ein anderer Kernel wurde gestartet.&lt;/b&gt; Die Installation erstellt die initiale RAM-Disk des neuesten installierten Kernels neu. Ein Computer, der über das Bootmenü mit einem älteren gestartet wird, zeigt dessen Startbildschirm.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The disk is encrypted and the screen stays dark.&lt;/b&gt; Tick &lt;i&gt;Show password prompts and messages&lt;/i&gt; and install again: a theme without the prompt leaves the passphrase to be typed blind.</source>
        <translation>&lt;b&gt;Die Festplatte ist verschlüsselt und der Bildschirm bleibt dunkel.&lt;/b&gt; Kreuzen Sie &lt;i&gt;Passwortabfragen und Meldungen anzeigen&lt;/i&gt; an und installieren Sie erneut: Bei einem Thema ohne Abfrage muss die Passphrase blind eingegeben werden.</translation>
    </message>
    <message>
        <source>&lt;b&gt;A serial console is set.&lt;/b&gt; With &lt;i&gt;console=ttyS0&lt;/i&gt; on the kernel command line the keys and the messages go to the serial line, not to the splash.</source>
        <translation>&lt;b&gt;Eine serielle Konsole ist eingestellt.&lt;/b&gt; Mit &lt;i&gt;console=ttyS0&lt;/i&gt; auf der Kernel-Befehlszeile gehen Tasten und Meldungen an die serielle Leitung, nicht an den Startbildschirm.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The splash flashes by.&lt;/b&gt; A fast computer reaches the desktop before the animation moves. Test Boot shows the splash for as long as you like.</source>
        <translation>&lt;b&gt;Der Startbildschirm huscht nur vorbei.&lt;/b&gt; Ein schneller Computer erreicht die Arbeitsfläche, bevor sich die Animation bewegt. Der Probestart zeigt den Startbildschirm so lange, wie Sie möchten.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The theme draws only text.&lt;/b&gt; Plymouth&apos;s text, details and tribar themes draw on the text console; Test in Plymouth cannot show them in a window, and they show at boot as text.</source>
        <translation>&lt;b&gt;Das Thema zeichnet nur Text.&lt;/b&gt; Die Plymouth-Themen text, details und tribar zeichnen auf der Textkonsole; „In Plymouth testen“ kann sie nicht in einem Fenster zeigen, und beim Start erscheinen sie als Text.</translation>
    </message>
    <message>
        <source>How Lumivane Works</source>
        <translation>So funktioniert Lumivane</translation>
    </message>
</context>
<context>
    <name>ImageMagick</name>
    <message>
        <source>ImageMagick not found (need &apos;magick&apos; or &apos;convert&apos; in PATH).</source>
        <translation>ImageMagick nicht gefunden (&apos;magick&apos; oder &apos;convert&apos; im PATH erforderlich).</translation>
    </message>
    <message>
        <source>Not a picture, or a damaged one: %1</source>
        <translation>Kein Bild oder ein beschädigtes: %1</translation>
    </message>
    <message>
        <source>There is no space left on the disk to convert %1: free some space (ImageMagick writes to the temporary folder %2 and to the output folder), then try again.</source>
        <translation>Auf dem Datenträger ist kein Platz mehr, um %1 umzuwandeln: Schaffen Sie etwas Platz (ImageMagick schreibt in den temporären Ordner %2 und in den Ausgabeordner) und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The picture is too large for ImageMagick&apos;s memory limits: %1</source>
        <translation>Das Bild ist zu groß für die Speichergrenzen von ImageMagick: %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The picture&apos;s format is not supported: %1</source>
        <translation>Das Format des Bildes wird nicht unterstützt: %1</translation>
    </message>
</context>
<context>
    <name>ImagePreviewPane</name>
    <message>
        <source>%1
%2 × %3  •  %4 KB</source>
        <translation>%1
%2 × %3  •  %4 KB</translation>
    </message>
    <message numerus="yes">
        <source>%1
%2 × %3  •  %4 KB
%n frames</source>
        <translation>
            <numerusform>%1
%2 × %3  •  %4 KB
%n Einzelbild</numerusform>
            <numerusform>%1
%2 × %3  •  %4 KB
%n Einzelbilder</numerusform>
        </translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
</context>
<context>
    <name>InstalledThemes</name>
    <message>
        <source>%1 was not installed by Lumivane; remove it with the tools that installed it.</source>
        <translation>%1 wurde nicht von Lumivane installiert; entfernen Sie es mit den Werkzeugen, die es installiert haben.</translation>
    </message>
    <message>
        <source>%1 is the default boot splash; make another theme the default first.</source>
        <translation>%1 ist der Standard-Startbildschirm; machen Sie zuerst ein anderes Thema zum Standard.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Not a theme name that can be passed on: &quot;%1&quot;</source>
        <translation>Kein Themenname, der weitergegeben werden kann: „%1“</translation>
    </message>
    <message>
        <source>Making %1 the default boot splash…</source>
        <translation>%1 wird zum Standard-Startbildschirm gemacht …</translation>
    </message>
    <message>
        <source>Removing the boot splash %1…</source>
        <translation>Der Startbildschirm %1 wird entfernt …</translation>
    </message>
</context>
<context>
    <name>InstalledThemesDialog</name>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Installed Boot Splashes</source>
        <translation>Installierte Startbildschirme</translation>
    </message>
    <message>
        <source>The boot splashes in %1. The default one shows at every start of the computer.</source>
        <translation>Die Startbildschirme in %1. Der Standard-Startbildschirm erscheint bei jedem Start des Computers.</translation>
    </message>
    <message>
        <source>Make &amp;Default</source>
        <translation>Als &amp;Standard festlegen</translation>
    </message>
    <message>
        <source>Makes the selected theme the boot splash and rebuilds the initramfs. Asks for the administrator password; it shows from the next start of the computer.</source>
        <translation>Macht das ausgewählte Thema zum Startbildschirm und erstellt die initramfs neu. Fragt nach dem Administratorpasswort; das Thema erscheint ab dem nächsten Start des Computers.</translation>
    </message>
    <message>
        <source>&amp;Remove…</source>
        <translation>&amp;Entfernen …</translation>
    </message>
    <message>
        <source>Default boot splash</source>
        <translation>Standard-Startbildschirm</translation>
    </message>
    <message>
        <source>Installed by Lumivane</source>
        <translation>Von Lumivane installiert</translation>
    </message>
    <message>
        <source>Deletes the selected theme&apos;s folder from %1.</source>
        <translation>Löscht den Ordner des ausgewählten Themas aus %1.</translation>
    </message>
    <message>
        <source>Remove Boot Splash</source>
        <translation>Startbildschirm entfernen</translation>
    </message>
    <message>
        <source>Remove the boot splash %1? Its folder %2 is deleted; this cannot be undone.</source>
        <translation>Den Startbildschirm %1 entfernen? Sein Ordner %2 wird gelöscht; das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>Installer</name>
    <message>
        <source>Theme Name required.</source>
        <translation>Themenname erforderlich.</translation>
    </message>
    <message>
        <source>Theme dir does not exist: %1</source>
        <translation>Themenordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>Checking this machine before installing…</source>
        <translation>Dieser Computer wird vor dem Installieren geprüft …</translation>
    </message>
    <message>
        <source>Installation cancelled.</source>
        <translation>Installation abgebrochen.</translation>
    </message>
</context>
<context>
    <name>LibavAnimation</name>
    <message>
        <source>This ffmpeg has no demuxer for the animation.</source>
        <translation>Dieses ffmpeg hat keinen Demuxer für die Animation.</translation>
    </message>
    <message>
        <source>Not enough memory to decode %1.</source>
        <translation>Nicht genug Speicher, um %1 zu dekodieren.</translation>
    </message>
    <message>
        <source>This build of Lumivane decodes no GIF or APNG itself.</source>
        <translation>Diese Ausgabe von Lumivane dekodiert selbst weder GIF noch APNG.</translation>
    </message>
</context>
<context>
    <name>LiveTestWording</name>
    <message>
        <source>Wrong number of arguments.</source>
        <translation>Falsche Anzahl von Argumenten.</translation>
    </message>
    <message>
        <source>Unknown privilege: %1</source>
        <translation>Unbekannte Berechtigungsart: %1</translation>
    </message>
    <message>
        <source>Not a theme slug: %1</source>
        <translation>Kein Themen-Slug: %1</translation>
    </message>
    <message>
        <source>The scratch folder must be an absolute path to a folder: %1</source>
        <translation>Der Arbeitsordner muss ein absoluter Pfad zu einem Ordner sein: %1</translation>
    </message>
    <message>
        <source>The theme folder must be an absolute path to a folder, not a symbolic link: %1</source>
        <translation>Der Themenordner muss ein absoluter Pfad zu einem Ordner sein, kein symbolischer Link: %1</translation>
    </message>
    <message>
        <source>No %1 in %2</source>
        <translation>Keine %1 in %2</translation>
    </message>
    <message>
        <source>The theme folder is not one Lumivane made: %1</source>
        <translation>Der Themenordner wurde nicht von Lumivane erstellt: %1</translation>
    </message>
    <message>
        <source>Not an X display: %1</source>
        <translation>Keine X-Anzeige: %1</translation>
    </message>
    <message>
        <source>Not an X authority file: %1</source>
        <translation>Keine X-Berechtigungsdatei: %1</translation>
    </message>
    <message>
        <source>Not a duration in seconds: %1</source>
        <translation>Keine Dauer in Sekunden: %1</translation>
    </message>
    <message>
        <source>Not a prompt delay in seconds: %1</source>
        <translation>Keine Verzögerung der Passwortabfrage in Sekunden: %1</translation>
    </message>
    <message>
        <source>No such user: %1</source>
        <translation>Kein solcher Benutzer: %1</translation>
    </message>
    <message>
        <source>Cannot copy the theme folder %1</source>
        <translation>Der Themenordner %1 kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>The theme folder must be an absolute path to a folder: %1</source>
        <translation>Der Themenordner muss ein absoluter Pfad zu einem Ordner sein: %1</translation>
    </message>
    <message>
        <source>The theme folder does not belong to the user who asked: %1</source>
        <translation>Der Themenordner gehört nicht dem Benutzer, der gefragt hat: %1</translation>
    </message>
    <message>
        <source>The theme folder cannot be read: %1</source>
        <translation>Der Themenordner kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The theme folder holds %1, which is neither a regular file nor a folder.</source>
        <translation>Der Themenordner enthält %1, was weder eine gewöhnliche Datei noch ein Ordner ist.</translation>
    </message>
    <message>
        <source>The theme folder holds more than %1 entries.</source>
        <translation>Der Themenordner enthält mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>The theme folder holds more than %1 MiB.</source>
        <translation>Der Themenordner enthält mehr als %1 MiB.</translation>
    </message>
    <message>
        <source>The scratch folder is not empty: %1</source>
        <translation>Der Arbeitsordner ist nicht leer: %1</translation>
    </message>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>This kernel refuses user namespaces; the test needs administrator rights (pkexec).</source>
        <translation>Dieser Kernel verweigert Benutzer-Namensräume; der Test braucht Administratorrechte (pkexec).</translation>
    </message>
    <message>
        <source>Running plymouthd in namespaces of its own.</source>
        <translation>plymouthd läuft in eigenen Namensräumen.</translation>
    </message>
    <message>
        <source>Running plymouthd in a user namespace of its own.</source>
        <translation>plymouthd läuft in einem eigenen Benutzer-Namensraum.</translation>
    </message>
    <message>
        <source>Lumivane runs the privileged test through pkexec itself.</source>
        <translation>Lumivane führt den privilegierten Test selbst über pkexec aus.</translation>
    </message>
    <message>
        <source>pkexec did not make this root.</source>
        <translation>pkexec hat dies nicht zu root gemacht.</translation>
    </message>
    <message>
        <source>The scratch folder does not belong to the user who asked: %1</source>
        <translation>Der Arbeitsordner gehört nicht dem Benutzer, der gefragt hat: %1</translation>
    </message>
    <message>
        <source>Note: %1 could not be made read-only inside the test&apos;s namespace.</source>
        <translation>Hinweis: %1 konnte im Namensraum des Tests nicht schreibgeschützt werden.</translation>
    </message>
    <message>
        <source>Cannot mount a private folder on %1</source>
        <translation>Auf %1 kann kein eigener Ordner eingehängt werden</translation>
    </message>
    <message>
        <source>%1 does not exist; is Plymouth installed?</source>
        <translation>%1 gibt es nicht; ist Plymouth installiert?</translation>
    </message>
    <message>
        <source>Cannot prepare the private themes folder.</source>
        <translation>Der eigene Themenordner kann nicht vorbereitet werden.</translation>
    </message>
    <message>
        <source>No %1 in the copy of the theme folder</source>
        <translation>Keine %1 in der Kopie des Themenordners</translation>
    </message>
    <message>
        <source>Cannot make the copy of the theme read-only.</source>
        <translation>Die Kopie des Themas kann nicht schreibgeschützt werden.</translation>
    </message>
    <message>
        <source>Cannot write plymouthd.conf</source>
        <translation>plymouthd.conf kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot cover the Plymouth folders with private ones.</source>
        <translation>Die Ordner von Plymouth können nicht mit eigenen überdeckt werden.</translation>
    </message>
    <message>
        <source>Cannot hide /dev/dri from plymouthd.</source>
        <translation>/dev/dri kann nicht vor plymouthd verborgen werden.</translation>
    </message>
    <message>
        <source>Cannot hide %1 from plymouthd.</source>
        <translation>%1 kann nicht vor plymouthd verborgen werden.</translation>
    </message>
    <message>
        <source>plymouthd did not start.</source>
        <translation>plymouthd ist nicht gestartet.</translation>
    </message>
    <message>
        <source>plymouthd did not show the splash.</source>
        <translation>plymouthd hat den Startbildschirm nicht gezeigt.</translation>
    </message>
    <message>
        <source>plymouthd could not open its window on the X display %1.</source>
        <translation>plymouthd konnte sein Fenster auf der X-Anzeige %1 nicht öffnen.</translation>
    </message>
    <message>
        <source>plymouthd shows the theme &quot;%1&quot;.</source>
        <translation>plymouthd zeigt das Thema „%1“.</translation>
    </message>
    <message>
        <source>Showing the splash for %1 s; press Escape in its window to end sooner.</source>
        <translation>Der Startbildschirm wird %1 s lang gezeigt; drücken Sie Esc in seinem Fenster, um früher zu enden.</translation>
    </message>
    <message>
        <source>Showing the password prompt once; nothing typed is kept.</source>
        <translation>Die Passwortabfrage wird einmal gezeigt; nichts Eingetipptes wird behalten.</translation>
    </message>
    <message>
        <source>The password prompt was answered.</source>
        <translation>Die Passwortabfrage wurde beantwortet.</translation>
    </message>
    <message>
        <source>plymouthd ended while it showed the splash.</source>
        <translation>plymouthd hat sich beendet, während es den Startbildschirm zeigte.</translation>
    </message>
    <message>
        <source>Escape pressed.</source>
        <translation>Esc gedrückt.</translation>
    </message>
    <message>
        <source>%1 s are over.</source>
        <translation>%1 s sind um.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>plymouthd has quit.</source>
        <translation>plymouthd hat sich beendet.</translation>
    </message>
    <message>
        <source>not a report token: %1</source>
        <translation>kein Berichts-Token: %1</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>Log output will appear here</source>
        <translation>Hier erscheinen die Protokollausgaben</translation>
    </message>
</context>
<context>
    <name>MagickPolicy</name>
    <message>
        <source>Cannot make a temporary folder for ImageMagick in %1: %2</source>
        <translation>In %1 kann kein temporärer Ordner für ImageMagick angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Lumivane - Boot Splash Creator</source>
        <translation>Lumivane – Startbildschirm-Ersteller</translation>
    </message>
    <message>
        <source>Theme &amp;Name:</source>
        <translation>&amp;Name des Themas:</translation>
    </message>
    <message>
        <source>Theme name</source>
        <translation>Name des Themas</translation>
    </message>
    <message>
        <source>Enter your theme name...</source>
        <translation>Geben Sie den Namen Ihres Themas ein …</translation>
    </message>
    <message>
        <source>Theme folder name</source>
        <translation>Name des Themenordners</translation>
    </message>
    <message>
        <source>Background I&amp;mage:</source>
        <translation>Hintergr&amp;undbild:</translation>
    </message>
    <message>
        <source>Background image file</source>
        <translation>Datei des Hintergrundbilds</translation>
    </message>
    <message>
        <source>Select a background image...</source>
        <translation>Wählen Sie ein Hintergrundbild …</translation>
    </message>
    <message>
        <source>Browse for the background image</source>
        <translation>Nach dem Hintergrundbild suchen</translation>
    </message>
    <message>
        <source>Choose background image (Alt+Down or F4 in its field)</source>
        <translation>Hintergrundbild wählen (Alt+Pfeil runter oder F4 im Feld)</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>&amp;Animation:</source>
        <translation>&amp;Animation:</translation>
    </message>
    <message>
        <source>Animation file</source>
        <translation>Animationsdatei</translation>
    </message>
    <message>
        <source>Select an animation (GIF, WebP or APNG)...</source>
        <translation>Wählen Sie eine Animation (GIF, WebP oder APNG) …</translation>
    </message>
    <message>
        <source>Browse for the animation</source>
        <translation>Nach der Animation suchen</translation>
    </message>
    <message>
        <source>Choose an animation: GIF, WebP or APNG (Alt+Down or F4 in its field)</source>
        <translation>Animation wählen: GIF, WebP oder APNG (Alt+Pfeil runter oder F4 im Feld)</translation>
    </message>
    <message>
        <source>Output &amp;Directory:</source>
        <translation>Ausgabe&amp;ordner:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Select an output directory...</source>
        <translation>Wählen Sie einen Ausgabeordner …</translation>
    </message>
    <message>
        <source>Browse for the output folder</source>
        <translation>Nach dem Ausgabeordner suchen</translation>
    </message>
    <message>
        <source>Choose output folder (Alt+Down or F4 in its field)</source>
        <translation>Ausgabeordner wählen (Alt+Pfeil runter oder F4 im Feld)</translation>
    </message>
    <message>
        <source>Resize Animation</source>
        <translation>Animation skalieren</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>Animation width</source>
        <translation>Breite der Animation</translation>
    </message>
    <message>
        <source>Target width (0 = auto)</source>
        <translation>Zielbreite (0 = automatisch)</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>H&amp;eight:</source>
        <translation>Höh&amp;e:</translation>
    </message>
    <message>
        <source>Animation height</source>
        <translation>Höhe der Animation</translation>
    </message>
    <message>
        <source>Target height (0 = auto)</source>
        <translation>Zielhöhe (0 = automatisch)</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>&amp;Keep aspect ratio</source>
        <translation>&amp;Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Boot Screen</source>
        <translation>Startbildschirm</translation>
    </message>
    <message>
        <source>Scale background to screen</source>
        <translation>Hintergrund an den Bildschirm anpassen</translation>
    </message>
    <message>
        <source>When enabled, background is scaled to fit screen</source>
        <translation>Wenn aktiviert, wird der Hintergrund an den Bildschirm angepasst</translation>
    </message>
    <message>
        <source>&amp;Scale background to screen</source>
        <translation>Hintergrund an den Bildschir&amp;m anpassen</translation>
    </message>
    <message>
        <source>Show password prompts and messages</source>
        <translation>Passwortabfragen und Meldungen anzeigen</translation>
    </message>
    <message>
        <source>Draws the disk-unlock prompt and boot messages. Needed when the disk is encrypted.</source>
        <translation>Zeichnet die Abfrage zum Entsperren der Festplatte und die Startmeldungen. Nötig bei verschlüsselter Festplatte.</translation>
    </message>
    <message>
        <source>Show &amp;password prompts and messages</source>
        <translation>&amp;Passwortabfragen und Meldungen anzeigen</translation>
    </message>
    <message>
        <source>Show boot progress bar</source>
        <translation>Fortschrittsbalken beim Start anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;boot progress bar</source>
        <translation>&amp;Fortschrittsbalken beim Start anzeigen</translation>
    </message>
    <message>
        <source>Animation P&amp;lacement:</source>
        <translation>P&amp;latzierung der Animation:</translation>
    </message>
    <message>
        <source>Animation placement</source>
        <translation>Platzierung der Animation</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Unten mittig</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Oben mittig</translation>
    </message>
    <message>
        <source>Left centre</source>
        <translation>Links mittig</translation>
    </message>
    <message>
        <source>Right centre</source>
        <translation>Rechts mittig</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Use custom percentage placement</source>
        <translation>Eigene Platzierung in Prozent verwenden</translation>
    </message>
    <message>
        <source>&amp;Use custom percentage placement</source>
        <translation>Eigene Platzierung in Pro&amp;zent verwenden</translation>
    </message>
    <message>
        <source>&amp;X Position:</source>
        <translation>&amp;X-Position:</translation>
    </message>
    <message>
        <source>Horizontal position in percent</source>
        <translation>Waagerechte Position in Prozent</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>&amp;Y Position:</source>
        <translation>&amp;Y-Position:</translation>
    </message>
    <message>
        <source>Vertical position in percent</source>
        <translation>Senkrechte Position in Prozent</translation>
    </message>
    <message>
        <source>Frame &amp;Rate:</source>
        <translation>Bild&amp;rate:</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source> fps</source>
        <translation> fps</translation>
    </message>
    <message>
        <source>Use the animation&apos;s own timing</source>
        <translation>Tempo der Animation verwenden</translation>
    </message>
    <message>
        <source>Plays each frame for as long as the animation itself says, instead of at the frame rate.</source>
        <translation>Zeigt jedes Einzelbild so lange, wie die Animation selbst es vorgibt, statt nach der Bildrate.</translation>
    </message>
    <message>
        <source>Use the animation&apos;s &amp;own timing</source>
        <translation>Tempo der Animation &amp;verwenden</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Log output will appear here...</source>
        <translation>Hier erscheinen die Protokollausgaben …</translation>
    </message>
    <message>
        <source>Generate makes the theme and shows how it will look; Install makes it this computer&apos;s boot splash.</source>
        <translation>Generieren erstellt das Thema mit Vorschau; Installieren macht es zum Startbildschirm dieses Computers.</translation>
    </message>
    <message>
        <source>Generate Theme</source>
        <translation>Thema generieren</translation>
    </message>
    <message>
        <source>Generate theme files</source>
        <translation>Themendateien generieren</translation>
    </message>
    <message>
        <source>&amp;Generate Theme</source>
        <translation>Thema &amp;generieren</translation>
    </message>
    <message>
        <source>Install Theme</source>
        <translation>Thema installieren</translation>
    </message>
    <message>
        <source>Generates the theme, then installs it for the whole system and makes it the boot splash. Asks for the administrator password; the new splash shows at the next boot.</source>
        <translation>Generiert das Thema, installiert es dann für das ganze System und macht es zum Startbildschirm. Fragt nach dem Administratorpasswort; der neue Startbildschirm erscheint beim nächsten Start.</translation>
    </message>
    <message>
        <source>&amp;Install Theme</source>
        <translation>Thema &amp;installieren</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;help:&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#8ab4f8;&quot;&gt;How it works, and what to do when the splash does not show&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;help:&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#8ab4f8;&quot;&gt;So funktioniert es, und was zu tun ist, wenn der Startbildschirm nicht erscheint&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Thema</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Open Theme…</source>
        <translation>Thema ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Installed Themes…</source>
        <translation>&amp;Installierte Themen …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;How It Works</source>
        <translation>&amp;So funktioniert es</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;About Lumivane</source>
        <translation>&amp;Über Lumivane</translation>
    </message>
    <message>
        <source>&amp;Restore Previous Boot Splash…</source>
        <translation>Vorherigen Startbildschirm &amp;wiederherstellen …</translation>
    </message>
    <message>
        <source>&amp;Test in Plymouth</source>
        <translation>In Plymouth &amp;testen</translation>
    </message>
    <message>
        <source>Shows the theme in Plymouth itself, in a window, for ten seconds; Escape ends it sooner.</source>
        <translation>Zeigt das Thema zehn Sekunden lang in Plymouth selbst, in einem Fenster; Esc beendet es früher.</translation>
    </message>
    <message>
        <source>Missing Information</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <source>Please fill in: %1.</source>
        <translation>Bitte ausfüllen: %1.</translation>
    </message>
    <message>
        <source>Select Animation</source>
        <translation>Animation wählen</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>Hintergrundbild wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Stop the running task; the programs it started are ended.</source>
        <translation>Die laufende Aufgabe anhalten; die von ihr gestarteten Programme werden beendet.</translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>An installation that has started is finished; it cannot be stopped halfway without risk to the next boot.</source>
        <translation>Eine begonnene Installation wird zu Ende geführt; sie kann nicht mittendrin angehalten werden, ohne den nächsten Start zu gefährden.</translation>
    </message>
    <message>
        <source>Not a Theme Folder</source>
        <translation>Kein Themenordner</translation>
    </message>
    <message>
        <source>%1 is not a Plymouth theme folder: it holds no .plymouth descriptor.</source>
        <translation>%1 ist kein Plymouth-Themenordner: Er enthält keine .plymouth-Beschreibungsdatei.</translation>
    </message>
    <message>
        <source>Task Running</source>
        <translation>Aufgabe läuft</translation>
    </message>
    <message>
        <source>A task is still running. Install the theme once it has finished.</source>
        <translation>Eine Aufgabe läuft noch. Installieren Sie das Thema, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>A task is still running. Start Test Boot once it has finished.</source>
        <translation>Eine Aufgabe läuft noch. Starten Sie den Probestart, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>Boot Splashes</source>
        <translation>Startbildschirme</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder: themes cannot be made in %2.</source>
        <translation>%1 ist eine Datei, kein Ordner: In %2 können keine Themen angelegt werden.</translation>
    </message>
    <message>
        <source>You may not write to %1: pick a folder of your own for the themes.</source>
        <translation>Sie dürfen nicht in %1 schreiben: Wählen Sie einen eigenen Ordner für die Themen.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Save as default location</source>
        <translation>Als Standardort speichern</translation>
    </message>
    <message>
        <source>Open Theme Folder</source>
        <translation>Themenordner öffnen</translation>
    </message>
    <message>
        <source>The background&apos;s own size</source>
        <translation>Eigene Größe des Hintergrunds</translation>
    </message>
    <message>
        <source>1920 × 1080</source>
        <translation>1920 × 1080</translation>
    </message>
    <message>
        <source>1366 × 768</source>
        <translation>1366 × 768</translation>
    </message>
    <message>
        <source>2560 × 1440</source>
        <translation>2560 × 1440</translation>
    </message>
    <message>
        <source>1280 × 1024</source>
        <translation>1280 × 1024</translation>
    </message>
    <message>
        <source>3840 × 2160</source>
        <translation>3840 × 2160</translation>
    </message>
    <message>
        <source>Two screens: 1920 × 1080 and 1280 × 1024</source>
        <translation>Zwei Bildschirme: 1920 × 1080 und 1280 × 1024</translation>
    </message>
    <message>
        <source>Two screens: 1920 × 1080 and 1080 × 1920 upright</source>
        <translation>Zwei Bildschirme: 1920 × 1080 und 1080 × 1920 hochkant</translation>
    </message>
    <message>
        <source>Installing updates: 1920 × 1080</source>
        <translation>Aktualisierungen werden installiert: 1920 × 1080</translation>
    </message>
    <message>
        <source>This theme has no preview picture.</source>
        <translation>Dieses Thema hat kein Vorschaubild.</translation>
    </message>
    <message>
        <source>&amp;Install…</source>
        <translation>&amp;Installieren …</translation>
    </message>
    <message>
        <source>Installs this theme as it is, for the whole system, and makes it the boot splash. Asks for the administrator password; the new splash shows at the next boot.</source>
        <translation>Installiert dieses Thema so, wie es ist, für das ganze System und macht es zum Startbildschirm. Fragt nach dem Administratorpasswort; der neue Startbildschirm erscheint beim nächsten Start.</translation>
    </message>
    <message>
        <source>This folder cannot be installed as it is: it needs a script theme whose descriptor is named in lower-case letters, digits and dashes. Generate it again to install it.</source>
        <translation>Dieser Ordner kann nicht so installiert werden, wie er ist: Er braucht ein Skript-Thema, dessen Beschreibungsdatei aus Kleinbuchstaben, Ziffern und Bindestrichen benannt ist. Generieren Sie es erneut, um es zu installieren.</translation>
    </message>
    <message>
        <source>Size on disk: about %1 MB.</source>
        <translation>Größe auf der Festplatte: etwa %1 MB.</translation>
    </message>
    <message>
        <source>Memory at boot: about %1 MiB for %2 of its %3 frame pictures at a time.</source>
        <translation>Speicher beim Start: etwa %1 MiB für jeweils %2 seiner %3 Einzelbilder.</translation>
    </message>
    <message>
        <source>Memory at boot: about %1 MiB for 1 frame picture.</source>
        <translation>Speicher beim Start: etwa %1 MiB für 1 Einzelbild.</translation>
    </message>
    <message>
        <source>More than %1 MiB: at most %2 pixels wide, the animation would fit.</source>
        <translation>Mehr als %1 MiB: Mit höchstens %2 Pixeln Breite würde die Animation passen.</translation>
    </message>
    <message>
        <source>More than %1 MiB: consider fewer frames.</source>
        <translation>Mehr als %1 MiB: Erwägen Sie weniger Einzelbilder.</translation>
    </message>
    <message>
        <source>Theme Preview — %1</source>
        <translation>Themenvorschau – %1</translation>
    </message>
    <message>
        <source>Sc&amp;reen:</source>
        <translation>&amp;Bildschirm:</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No file manager could be opened. The theme is in:
%1</source>
        <translation>Es konnte keine Dateiverwaltung geöffnet werden. Das Thema liegt in:
%1</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>This theme has no animation to play.</source>
        <translation>Dieses Thema hat keine Animation zum Abspielen.</translation>
    </message>
    <message>
        <source>Pau&amp;se</source>
        <translation>Pau&amp;se</translation>
    </message>
    <message>
        <source>Files generated successfully!</source>
        <translation>Dateien erfolgreich generiert!</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Generated with Warnings</source>
        <translation>Mit Warnungen generiert</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The task failed.</source>
        <translation>Die Aufgabe ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Installation Cancelled</source>
        <translation>Installation abgebrochen</translation>
    </message>
    <message>
        <source>The installation was cancelled; the boot splash was not changed.</source>
        <translation>Die Installation wurde abgebrochen; der Startbildschirm wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The theme could not be installed; the log says why.</source>
        <translation>Das Thema konnte nicht installiert werden; das Protokoll nennt den Grund.</translation>
    </message>
    <message>
        <source>Installation complete! The new boot splash shows from the next start of the computer.</source>
        <translation>Installation abgeschlossen! Der neue Startbildschirm erscheint ab dem nächsten Start des Computers.</translation>
    </message>
    <message>
        <source>Installation Not Finished</source>
        <translation>Installation nicht abgeschlossen</translation>
    </message>
    <message>
        <source>The theme is installed, but the splash may not show at the next boot until this is done:</source>
        <translation>Das Thema ist installiert, doch der Startbildschirm erscheint beim nächsten Start womöglich erst, wenn dies erledigt ist:</translation>
    </message>
    <message>
        <source>The previous boot splash could not be restored; the log says why.</source>
        <translation>Der vorherige Startbildschirm konnte nicht wiederhergestellt werden; das Protokoll nennt den Grund.</translation>
    </message>
    <message>
        <source>Restore Not Finished</source>
        <translation>Wiederherstellung nicht abgeschlossen</translation>
    </message>
    <message>
        <source>The previous boot splash is selected again, but it may not show at the next boot until this is done:</source>
        <translation>Der vorherige Startbildschirm ist wieder ausgewählt, doch er erscheint beim nächsten Start womöglich erst, wenn dies erledigt ist:</translation>
    </message>
    <message>
        <source>The previous boot splash is the boot splash again. It shows from the next start of the computer.</source>
        <translation>Der vorherige Startbildschirm ist wieder der Startbildschirm. Er erscheint ab dem nächsten Start des Computers.</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>The boot splashes were not changed.</source>
        <translation>Die Startbildschirme wurden nicht geändert.</translation>
    </message>
    <message>
        <source>The boot splashes were not changed as asked; the log says why.</source>
        <translation>Die Startbildschirme wurden nicht wie gewünscht geändert; das Protokoll nennt den Grund.</translation>
    </message>
    <message>
        <source>Not Finished</source>
        <translation>Nicht abgeschlossen</translation>
    </message>
    <message>
        <source>The change is made, but it may not show at the next boot until this is done:</source>
        <translation>Die Änderung ist vorgenommen, doch sie zeigt sich beim nächsten Start womöglich erst, wenn dies erledigt ist:</translation>
    </message>
    <message>
        <source>%1 is now the boot splash. It shows from the next start of the computer.</source>
        <translation>%1 ist jetzt der Startbildschirm. Er erscheint ab dem nächsten Start des Computers.</translation>
    </message>
    <message>
        <source>The boot splash %1 was removed.</source>
        <translation>Der Startbildschirm %1 wurde entfernt.</translation>
    </message>
    <message>
        <source>Test &amp;Boot</source>
        <translation>&amp;Probestart</translation>
    </message>
    <message>
        <source>Boots this computer&apos;s kernel in a window with the theme as its splash, as the next boot will show it, without installing anything. Asks for the administrator password once.</source>
        <translation>Startet den Kernel dieses Computers in einem Fenster mit dem Thema als Startbildschirm, so wie ihn der nächste Start zeigen wird, ohne etwas zu installieren. Fragt einmal nach dem Administratorpasswort.</translation>
    </message>
    <message>
        <source>Folder: %1 (the name has no a–z or 0–9)</source>
        <translation>Ordner: %1 (der Name enthält kein a–z oder 0–9)</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source>Looking for them…</source>
        <translation>Sie werden gesucht …</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>Boot splash creator for Plymouth.</source>
        <translation>Startbildschirm-Ersteller für Plymouth.</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <translation>Lizenz: GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Programs found on this machine:</source>
        <translation>Auf diesem Rechner gefundene Programme:</translation>
    </message>
    <message>
        <source>About Lumivane</source>
        <translation>Über Lumivane</translation>
    </message>
    <message>
        <source>Animated (%1)</source>
        <translation>Animiert (%1)</translation>
    </message>
    <message>
        <source>All files (%1)</source>
        <translation>Alle Dateien (%1)</translation>
    </message>
    <message>
        <source>Animation selected: %1</source>
        <translation>Animation gewählt: %1</translation>
    </message>
    <message>
        <source>Background image selected: %1</source>
        <translation>Hintergrundbild gewählt: %1</translation>
    </message>
    <message>
        <source>Dropped file is not a picture or an animation: %1</source>
        <translation>Abgelegte Datei ist weder Bild noch Animation: %1</translation>
    </message>
    <message>
        <source>File given to open is not a picture or an animation: %1</source>
        <translation>Zum Öffnen übergebene Datei ist weder Bild noch Animation: %1</translation>
    </message>
    <message>
        <source>Queued: generate + install…</source>
        <translation>Eingereiht: generieren + installieren …</translation>
    </message>
    <message>
        <source>Queued: generate…</source>
        <translation>Eingereiht: generieren …</translation>
    </message>
    <message>
        <source>Cancelling the task…</source>
        <translation>Die Aufgabe wird abgebrochen …</translation>
    </message>
    <message>
        <source>%1 already is the boot splash; nothing to restore.</source>
        <translation>%1 ist bereits der Startbildschirm; nichts wiederherzustellen.</translation>
    </message>
    <message>
        <source>Queued: restore previous boot splash…</source>
        <translation>Eingereiht: vorherigen Startbildschirm wiederherstellen …</translation>
    </message>
    <message>
        <source>Opened theme: %1</source>
        <translation>Thema geöffnet: %1</translation>
    </message>
    <message>
        <source>Queued: Test Boot…</source>
        <translation>Eingereiht: Probestart …</translation>
    </message>
    <message>
        <source>Queued: install %1…</source>
        <translation>Eingereiht: %1 installieren …</translation>
    </message>
    <message>
        <source>Queued: make %1 the default boot splash…</source>
        <translation>Eingereiht: %1 zum Standard-Startbildschirm machen …</translation>
    </message>
    <message>
        <source>Queued: remove the boot splash %1…</source>
        <translation>Eingereiht: Startbildschirm %1 entfernen …</translation>
    </message>
    <message numerus="yes">
        <source>Memory at boot: about %1 MiB for %n frame pictures.</source>
        <translation>
            <numerusform>Speicher beim Start: etwa %1 MiB für %n Einzelbild.</numerusform>
            <numerusform>Speicher beim Start: etwa %1 MiB für %n Einzelbilder.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preview popup aborted: file missing: %1</source>
        <translation>Vorschaufenster abgebrochen: Datei fehlt: %1</translation>
    </message>
    <message>
        <source>Cannot Install</source>
        <translation>Installation nicht möglich</translation>
    </message>
    <message>
        <source>The theme cannot be installed:

%1</source>
        <translation>Das Thema kann nicht installiert werden:

%1</translation>
    </message>
    <message>
        <source>Install Anyway?</source>
        <translation>Trotzdem installieren?</translation>
    </message>
    <message>
        <source>The checks before installing found this:%1

Install the theme anyway? It asks for the administrator password next.</source>
        <translation>Die Prüfungen vor der Installation haben Folgendes gefunden:%1

Das Thema trotzdem installieren? Als Nächstes wird nach dem Administratorpasswort gefragt.</translation>
    </message>
    <message>
        <source>&amp;Install anyway</source>
        <translation>&amp;Trotzdem installieren</translation>
    </message>
    <message>
        <source>A theme folder of this name is already there:
%1

Replace it with the new theme? The theme&apos;s files in it are replaced.</source>
        <translation>Ein Themenordner dieses Namens ist bereits vorhanden:
%1

Durch das neue Thema ersetzen? Die Dateien des Themas darin werden ersetzt.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>A theme folder of this name is already there:
%1

Replace it with the new theme? The theme&apos;s files in it are replaced; your own files in it are kept:%2</source>
        <translation>Ein Themenordner dieses Namens ist bereits vorhanden:
%1

Durch das neue Thema ersetzen? Die Dateien des Themas darin werden ersetzt; Ihre eigenen Dateien darin bleiben erhalten:%2</translation>
    </message>
    <message>
        <source>Replace Theme?</source>
        <translation>Thema ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Restore Previous Boot Splash</source>
        <translation>Vorherigen Startbildschirm wiederherstellen</translation>
    </message>
    <message>
        <source>%1 already is the boot splash; there is nothing to restore, and nothing was changed.</source>
        <translation>%1 ist bereits der Startbildschirm; es gibt nichts wiederherzustellen, und nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Make %1 the boot splash again?

This asks for the administrator password and rebuilds the initramfs, which takes a while.</source>
        <translation>%1 wieder zum Startbildschirm machen?

Dafür wird nach dem Administratorpasswort gefragt und die initramfs neu erstellt, was eine Weile dauert.</translation>
    </message>
    <message>
        <source>Make %1 the boot splash again? It replaces %2, the boot splash now.

This asks for the administrator password and rebuilds the initramfs, which takes a while.</source>
        <translation>%1 wieder zum Startbildschirm machen? Er ersetzt %2, den jetzigen Startbildschirm.

Dafür wird nach dem Administratorpasswort gefragt und die initramfs neu erstellt, was eine Weile dauert.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Previous boot splash restored.</source>
        <translation>Vorheriger Startbildschirm wiederhergestellt.</translation>
    </message>
    <message>
        <source>Previous boot splash selected again; see &quot;Still to do&quot; above.</source>
        <translation>Vorheriger Startbildschirm wieder ausgewählt; siehe „Noch zu tun“ oben.</translation>
    </message>
    <message>
        <source>Restore failed.</source>
        <translation>Wiederherstellung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Task cancelled.</source>
        <translation>Aufgabe abgebrochen.</translation>
    </message>
    <message>
        <source>Task finished.</source>
        <translation>Aufgabe beendet.</translation>
    </message>
    <message>
        <source>Task failed.</source>
        <translation>Aufgabe fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation>Ergebnis: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Preview of the boot screen</source>
        <translation>Vorschau des Startbildschirms</translation>
    </message>
    <message>
        <source>Frames per second, at most 50: Plymouth redraws the screen 50 times a second.</source>
        <translation>Einzelbilder pro Sekunde, höchstens 50: Plymouth zeichnet den Bildschirm 50-mal in der Sekunde neu.</translation>
    </message>
</context>
<context>
    <name>PackageTask</name>
    <message>
        <source>Packaging</source>
        <translation>Paket wird erstellt</translation>
    </message>
</context>
<context>
    <name>PamStream</name>
    <message>
        <source>The decoder wrote no picture header the program understands.</source>
        <translation>Der Dekoder schrieb keinen Bildkopf, den das Programm versteht.</translation>
    </message>
    <message>
        <source>The decoder wrote a malformed picture header.</source>
        <translation>Der Dekoder schrieb einen fehlerhaften Bildkopf.</translation>
    </message>
    <message>
        <source>The decoder wrote a picture of a kind the program cannot read (%1, depth %2).</source>
        <translation>Der Dekoder schrieb ein Bild einer Art, die das Programm nicht lesen kann (%1, Tiefe %2).</translation>
    </message>
    <message>
        <source>The animation&apos;s pictures are too large to hold (%1x%2).</source>
        <translation>Die Bilder der Animation sind zu groß, um sie zu halten (%1x%2).</translation>
    </message>
    <message>
        <source>Not enough memory for a %1x%2 picture.</source>
        <translation>Nicht genug Speicher für ein Bild von %1x%2.</translation>
    </message>
</context>
<context>
    <name>PickPreview</name>
    <message>
        <source>Preview of the boot screen</source>
        <translation>Vorschau des Startbildschirms</translation>
    </message>
    <message>
        <source>Pick a background and an animation to see here how the boot screen will look.</source>
        <translation>Wählen Sie einen Hintergrund und eine Animation, um hier zu sehen, wie der Startbildschirm aussehen wird.</translation>
    </message>
    <message>
        <source>Cannot show the background: %1</source>
        <translation>Der Hintergrund kann nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <source>Cannot show the animation: %1</source>
        <translation>Die Animation kann nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <source>A still picture: the theme shows it without animation.</source>
        <translation>Ein Standbild: Das Thema zeigt es ohne Animation.</translation>
    </message>
    <message numerus="yes">
        <source>%n frames · own timing, %1 fps on average · %2 s loop</source>
        <translation>
            <numerusform>%n Einzelbild · eigenes Tempo, im Mittel %1 fps · %2 s je Durchlauf</numerusform>
            <numerusform>%n Einzelbilder · eigenes Tempo, im Mittel %1 fps · %2 s je Durchlauf</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frames · %1 fps · %2 s loop</source>
        <translation>
            <numerusform>%n Einzelbild · %1 fps · %2 s je Durchlauf</numerusform>
            <numerusform>%n Einzelbilder · %1 fps · %2 s je Durchlauf</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>First %n frames shown.</source>
        <translation>
            <numerusform>Das erste Einzelbild wird gezeigt.</numerusform>
            <numerusform>Die ersten %n Einzelbilder werden gezeigt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PictureFormats</name>
    <message>
        <source>%1: install %2 to read it</source>
        <translation>%1: Installieren Sie %2, um es zu lesen</translation>
    </message>
</context>
<context>
    <name>PlymouthLiveTest</name>
    <message>
        <source>Install the plymouth-x11 package to test the theme in Plymouth.</source>
        <translation>Installieren Sie das Paket plymouth-x11, um das Thema in Plymouth zu testen.</translation>
    </message>
    <message>
        <source>%1 draws only on a text console (Plymouth&apos;s %2 plugin), so Plymouth&apos;s window cannot show it; it shows at boot on the console.</source>
        <translation>%1 zeichnet nur auf einer Textkonsole (Plymouths Plugin %2), daher kann Plymouths Fenster es nicht zeigen; beim Systemstart erscheint es auf der Konsole.</translation>
    </message>
    <message>
        <source>A live test is already running.</source>
        <translation>Ein Live-Test läuft bereits.</translation>
    </message>
    <message>
        <source>Not a generated theme folder: %1</source>
        <translation>Kein erzeugter Themenordner: %1</translation>
    </message>
    <message>
        <source>Plymouth&apos;s window needs an X display, and DISPLAY is not set.</source>
        <translation>Plymouths Fenster braucht eine X-Anzeige, und DISPLAY ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>Cannot prepare the live test in %1</source>
        <translation>Der Live-Test kann in %1 nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>Failed to start %1.</source>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Testing the theme in Plymouth: %1</source>
        <translation>Das Thema wird in Plymouth getestet: %1</translation>
    </message>
    <message>
        <source>Asking for administrator rights to run plymouthd (pkexec).</source>
        <translation>Administratorrechte werden angefordert, um plymouthd auszuführen (pkexec).</translation>
    </message>
    <message>
        <source>%1 The animation in Plymouth&apos;s window moves on only while the pointer moves over it.</source>
        <translation>%1 Die Animation in Plymouths Fenster läuft nur weiter, während sich der Mauszeiger darüber bewegt.</translation>
    </message>
    <message>
        <source>The request for administrator rights was dismissed.</source>
        <translation>Die Anfrage nach Administratorrechten wurde abgelehnt.</translation>
    </message>
    <message>
        <source>Not authorized: pkexec did not run the live test (this account may not do that, or no authentication agent is running to ask for the password).</source>
        <translation>Nicht berechtigt: pkexec hat den Live-Test nicht ausgeführt (dieses Konto darf das nicht, oder es läuft kein Legitimierungsagent, der nach dem Passwort fragt).</translation>
    </message>
    <message>
        <source>Live test finished.</source>
        <translation>Live-Test beendet.</translation>
    </message>
    <message>
        <source>The live test was cut off.</source>
        <translation>Der Live-Test wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The live test ended with code %1.</source>
        <translation>Der Live-Test endete mit Code %1.</translation>
    </message>
    <message>
        <source>Live test failed: %1</source>
        <translation>Live-Test fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>PlymouthWindowRepainter</name>
    <message>
        <source>Cannot reach the X display %1.</source>
        <translation>Die X-Anzeige %1 ist nicht erreichbar.</translation>
    </message>
</context>
<context>
    <name>PreInstallChecks</name>
    <message>
        <source>Cannot tell how much space is free in %1.</source>
        <translation>Es lässt sich nicht feststellen, wie viel Platz in %1 frei ist.</translation>
    </message>
    <message>
        <source>Check: the theme takes about %1 MB; %2 has %3 MB free.</source>
        <translation>Prüfung: Das Thema belegt etwa %1 MB; %2 hat %3 MB frei.</translation>
    </message>
    <message>
        <source>Not enough free space in /boot: the theme needs about %1 MB and %2 MB are free.</source>
        <translation>Nicht genug freier Platz in /boot: Das Thema braucht etwa %1 MB, und frei sind %2 MB.</translation>
    </message>
    <message>
        <source>/boot is nearly full: the theme adds about %1 MB to the initramfs and %2 MB are free.</source>
        <translation>/boot ist fast voll: Das Thema fügt dem initramfs etwa %1 MB hinzu, und frei sind %2 MB.</translation>
    </message>
    <message>
        <source>Check: the animation needs about %1 MiB of memory at boot.</source>
        <translation>Prüfung: Die Animation braucht beim Systemstart etwa %1 MiB Speicher.</translation>
    </message>
    <message>
        <source>The animation needs about %1 MiB of memory at boot; consider fewer or smaller frames.</source>
        <translation>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; erwägen Sie weniger oder kleinere Einzelbilder.</translation>
    </message>
    <message>
        <source>Plymouth&apos;s script plugin (script.so) is not installed, so the theme cannot show at boot; install the package &quot;plymouth&quot; (and &quot;plymouth-label&quot; for the text of prompts and messages).</source>
        <translation>Plymouths Skript-Plugin (script.so) ist nicht installiert, daher kann das Thema beim Systemstart nicht erscheinen; installieren Sie das Paket „plymouth“ (und „plymouth-label“ für den Text von Eingabeaufforderungen und Meldungen).</translation>
    </message>
    <message>
        <source>Check: Plymouth&apos;s script plugin is installed in %1.</source>
        <translation>Prüfung: Plymouths Skript-Plugin ist in %1 installiert.</translation>
    </message>
    <message>
        <source>Check: no encrypted disks to unlock at boot.</source>
        <translation>Prüfung: Beim Systemstart sind keine verschlüsselten Datenträger zu entsperren.</translation>
    </message>
    <message>
        <source>Check: encrypted disks are unlocked at boot; the theme shows the password prompt.</source>
        <translation>Prüfung: Beim Systemstart werden verschlüsselte Datenträger entsperrt; das Thema zeigt die Passwortabfrage.</translation>
    </message>
    <message>
        <source>This machine unlocks encrypted disks at boot, but the theme shows no password prompt: the passphrase would have to be typed blind. Generate it with &quot;Show password prompts and messages&quot; on.</source>
        <translation>Dieser Computer entsperrt beim Systemstart verschlüsselte Datenträger, aber das Thema zeigt keine Passwortabfrage: Die Passphrase müsste blind eingegeben werden. Erzeugen Sie es mit eingeschaltetem „Passwortabfragen und Meldungen anzeigen“.</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a device node</source>
        <translation>eine Gerätedatei</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>einen Socket</translation>
    </message>
    <message>
        <source>an entry that is neither a regular file nor a folder</source>
        <translation>einen Eintrag, der weder eine reguläre Datei noch ein Ordner ist</translation>
    </message>
    <message>
        <source>The theme folder cannot be read: %1</source>
        <translation>Der Themenordner kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The theme folder holds %1, %2; only regular files and folders can be installed.</source>
        <translation>Der Themenordner enthält %1, %2; nur reguläre Dateien und Ordner können installiert werden.</translation>
    </message>
    <message numerus="yes">
        <source>The theme holds %n files and folders, and an initramfs should carry at most %1.</source>
        <translation>
            <numerusform>Das Thema enthält %n Datei oder Ordner, und ein initramfs sollte höchstens %1 mitführen.</numerusform>
            <numerusform>Das Thema enthält %n Dateien und Ordner, und ein initramfs sollte höchstens %1 mitführen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The theme takes %1 MiB, and an initramfs should carry at most %2 MiB.</source>
        <translation>Das Thema belegt %1 MiB, und ein initramfs sollte höchstens %2 MiB mitführen.</translation>
    </message>
    <message>
        <source>A boot splash named &apos;%1&apos; is already installed and was not made by Lumivane; choose another theme name.</source>
        <translation>Ein Startbildschirm namens &apos;%1&apos; ist bereits installiert und wurde nicht von Lumivane erstellt; wählen Sie einen anderen Themennamen.</translation>
    </message>
    <message>
        <source>The theme folder&apos;s path holds a line break or another control character; rename the folder, then install it.</source>
        <translation>Der Pfad des Themenordners enthält einen Zeilenumbruch oder ein anderes Steuerzeichen; benennen Sie den Ordner um und installieren Sie ihn dann.</translation>
    </message>
    <message>
        <source>The theme folder %1 is not a folder of its own (a symbolic link, or nothing); install the folder itself.</source>
        <translation>Der Themenordner %1 ist kein eigenständiger Ordner (eine symbolische Verknüpfung oder nichts); installieren Sie den Ordner selbst.</translation>
    </message>
    <message>
        <source>The theme folder %1 belongs to another user; copy it into a folder of yours, then install the copy.</source>
        <translation>Der Themenordner %1 gehört einem anderen Benutzer; kopieren Sie ihn in einen eigenen Ordner und installieren Sie dann die Kopie.</translation>
    </message>
    <message>
        <source>The theme cannot be installed: %1. Generate it again with Lumivane.</source>
        <translation>Das Thema kann nicht installiert werden: %1. Erzeugen Sie es mit Lumivane neu.</translation>
    </message>
</context>
<context>
    <name>PreviewRenderer</name>
    <message>
        <source>Failed to load background: %1</source>
        <translation>Hintergrundbild konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Frames folder not found: %1</source>
        <translation>Ordner der Einzelbilder nicht gefunden: %1</translation>
    </message>
    <message>
        <source>No frames found in: %1</source>
        <translation>Keine Einzelbilder gefunden in: %1</translation>
    </message>
    <message>
        <source>Failed to load animation frame: %1</source>
        <translation>Einzelbild der Animation konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Failed to save preview: %1</source>
        <translation>Vorschau konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Nothing to preview in: %1</source>
        <translation>Nichts für die Vorschau in: %1</translation>
    </message>
</context>
<context>
    <name>PreviousTheme</name>
    <message>
        <source>Cannot tell which boot splash is in use now; nothing recorded to restore.</source>
        <translation>Es lässt sich nicht feststellen, welcher Startbildschirm gerade verwendet wird; zum Wiederherstellen wurde nichts vermerkt.</translation>
    </message>
    <message>
        <source>The boot splash in use now has a name that is not safe to pass on, so it is not recorded to restore: &quot;%1&quot;</source>
        <translation>Der gerade verwendete Startbildschirm hat einen Namen, der sich nicht sicher weitergeben lässt, daher wird er nicht zum Wiederherstellen vermerkt: „%1“</translation>
    </message>
    <message>
        <source>The boot splash in use now is %1 itself; the recorded previous one stays.</source>
        <translation>Der gerade verwendete Startbildschirm ist %1 selbst; der vermerkte vorherige bleibt erhalten.</translation>
    </message>
    <message>
        <source>Cannot record the boot splash that was in use (%1): the settings cannot be written.</source>
        <translation>Der bisher verwendete Startbildschirm (%1) kann nicht vermerkt werden: Die Einstellungen lassen sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Recorded the boot splash that was in use, to restore it later: %1</source>
        <translation>Der bisher verwendete Startbildschirm wurde vermerkt, um ihn später wiederherzustellen: %1</translation>
    </message>
</context>
<context>
    <name>PrivilegedRunner</name>
    <message>
        <source>The root script is missing from the program.</source>
        <translation>Dem Programm fehlt das Root-Skript.</translation>
    </message>
    <message>
        <source>Failed to start pkexec.</source>
        <translation>pkexec konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Not authorized: pkexec did not run the root script (this account may not do that, or no authentication agent is running to ask for the password). Nothing was changed.</source>
        <translation>Nicht berechtigt: pkexec hat das Root-Skript nicht ausgeführt (dieses Konto darf das nicht, oder es läuft kein Authentifizierungsagent, der nach dem Passwort fragt). Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Installer script was killed by signal %1.</source>
        <translation>Das Installationsskript wurde durch Signal %1 beendet.</translation>
    </message>
    <message>
        <source>Installer script exited with code %1.</source>
        <translation>Das Installationsskript endete mit Code %1.</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Cancelled: %1</source>
        <translation>Abgebrochen: %1</translation>
    </message>
    <message>
        <source>Failed to start: %1</source>
        <translation>Start fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Process timeout: %1</source>
        <translation>Zeitüberschreitung des Prozesses: %1</translation>
    </message>
    <message>
        <source>Output refused: %1</source>
        <translation>Ausgabe abgelehnt: %1</translation>
    </message>
    <message>
        <source>%1 exited with code %2</source>
        <translation>%1 endete mit Code %2</translation>
    </message>
    <message>
        <source>%1 crashed</source>
        <translation>%1 ist abgestürzt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to load preview image.</source>
        <translation>Das Vorschaubild konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>Restorer</name>
    <message>
        <source>No previous boot splash is recorded.</source>
        <translation>Es ist kein vorheriger Startbildschirm vermerkt.</translation>
    </message>
    <message>
        <source>Restoring the previous boot splash: %1</source>
        <translation>Der vorherige Startbildschirm wird wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Restore cancelled.</source>
        <translation>Wiederherstellen abgebrochen.</translation>
    </message>
</context>
<context>
    <name>ScaledPictures</name>
    <message>
        <source>The picture does not say its size.</source>
        <translation>Das Bild gibt seine Größe nicht an.</translation>
    </message>
</context>
<context>
    <name>ScriptWording</name>
    <message>
        <source>Still to do: %1</source>
        <translation>Noch zu tun: %1</translation>
    </message>
</context>
<context>
    <name>SelectionProbe</name>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <source>no file named</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>not a picture this computer can read</source>
        <translation>kein Bild, das dieser Computer lesen kann</translation>
    </message>
    <message>
        <source>its size cannot be read (%1)</source>
        <translation>seine Größe kann nicht gelesen werden (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2, %n frames</source>
        <translation>
            <numerusform>%1 × %2, %n Einzelbild</numerusform>
            <numerusform>%1 × %2, %n Einzelbilder</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1: %2, %3.</source>
        <translation>%1: %2, %3.</translation>
    </message>
    <message>
        <source>%1: %2, %3 (%4).</source>
        <translation>%1: %2, %3 (%4).</translation>
    </message>
    <message>
        <source>Background picture</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
</context>
<context>
    <name>Slug</name>
    <message>
        <source>Theme name is too long (%1 characters, folder name %2): a name may have at most %3 characters and its folder name at most %4.</source>
        <translation>Der Themenname ist zu lang (%1 Zeichen, Ordnername %2): Ein Name darf höchstens %3 Zeichen haben und sein Ordnername höchstens %4.</translation>
    </message>
</context>
<context>
    <name>TestBootImage</name>
    <message>
        <source>Not a generated theme folder: %1</source>
        <translation>Kein erzeugter Themenordner: %1</translation>
    </message>
    <message>
        <source>The initramfs for Test Boot was not written.</source>
        <translation>Das initramfs-Abbild für den Probestart wurde nicht geschrieben.</translation>
    </message>
</context>
<context>
    <name>TestBootTask</name>
    <message>
        <source>Test Boot stopped.</source>
        <translation>Probestart beendet.</translation>
    </message>
    <message>
        <source>QEMU did not start: %1</source>
        <translation>QEMU ist nicht gestartet: %1</translation>
    </message>
    <message>
        <source>QEMU ended with code %1: %2</source>
        <translation>QEMU endete mit Code %1: %2</translation>
    </message>
    <message>
        <source>Cannot make a private folder in %1</source>
        <translation>In %1 kann kein privater Ordner angelegt werden</translation>
    </message>
    <message>
        <source>Test Boot: %1 with kernel %2</source>
        <translation>Probestart: %1 mit Kernel %2</translation>
    </message>
    <message>
        <source>%1 Test Boot goes on without the disk.</source>
        <translation>%1 Der Probestart wird ohne den Datenträger fortgesetzt.</translation>
    </message>
    <message>
        <source>No encrypted test disk: that needs cryptsetup (packages cryptsetup-bin, cryptsetup-initramfs) and /etc/crypttab.</source>
        <translation>Kein verschlüsselter Testdatenträger: Dafür sind cryptsetup (Pakete cryptsetup-bin, cryptsetup-initramfs) und /etc/crypttab nötig.</translation>
    </message>
    <message>
        <source>Test Boot cancelled</source>
        <translation>Probestart abgebrochen</translation>
    </message>
    <message>
        <source>Booting in a QEMU window. Close the window to end the test.</source>
        <translation>Systemstart in einem QEMU-Fenster. Schließen Sie das Fenster, um den Test zu beenden.</translation>
    </message>
    <message>
        <source>Booting in a QEMU window; the test disk&apos;s passphrase is &quot;%1&quot;. Close the window to end the test.</source>
        <translation>Systemstart in einem QEMU-Fenster; die Passphrase des Testdatenträgers lautet „%1“. Schließen Sie das Fenster, um den Test zu beenden.</translation>
    </message>
    <message>
        <source>Test Boot finished; its files are removed.</source>
        <translation>Probestart beendet; seine Dateien wurden entfernt.</translation>
    </message>
    <message>
        <source>Test Boot finished, but its files in %1 could not be removed: delete that folder.</source>
        <translation>Probestart beendet, aber seine Dateien in %1 konnten nicht entfernt werden: Löschen Sie diesen Ordner.</translation>
    </message>
</context>
<context>
    <name>TestBootTools</name>
    <message>
        <source>QEMU (package qemu-system-x86)</source>
        <translation>QEMU (Paket qemu-system-x86)</translation>
    </message>
    <message>
        <source>QEMU&apos;s window (package qemu-system-gui)</source>
        <translation>das Fenster von QEMU (Paket qemu-system-gui)</translation>
    </message>
    <message>
        <source>a kernel in /boot with its modules (package linux-image-amd64)</source>
        <translation>einen Kernel in /boot mit seinen Modulen (Paket linux-image-amd64)</translation>
    </message>
    <message>
        <source>read access to %1, which only root may read here</source>
        <translation>Lesezugriff auf %1, das hier nur root lesen darf</translation>
    </message>
    <message>
        <source>mkinitramfs (package initramfs-tools)</source>
        <translation>mkinitramfs (Paket initramfs-tools)</translation>
    </message>
    <message>
        <source>Plymouth (package plymouth)</source>
        <translation>Plymouth (Paket plymouth)</translation>
    </message>
    <message>
        <source>Test Boot needs %1.</source>
        <translation>Der Probestart braucht %1.</translation>
    </message>
</context>
<context>
    <name>TestBootWording</name>
    <message>
        <source>build takes THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID</source>
        <translation>build erwartet THEMENORDNER SLUG KERNEL AUSGABEORDNER DATENTRÄGER_UUID</translation>
    </message>
    <message>
        <source>Not a theme slug: %1</source>
        <translation>Kein Themen-Slug: %1</translation>
    </message>
    <message>
        <source>Not a theme folder: %1</source>
        <translation>Kein Themenordner: %1</translation>
    </message>
    <message>
        <source>No %1 in %2</source>
        <translation>Keine %1 in %2</translation>
    </message>
    <message>
        <source>Not an installed kernel: %1</source>
        <translation>Kein installierter Kernel: %1</translation>
    </message>
    <message>
        <source>Not an output folder (an absolute path outside /run): %1</source>
        <translation>Kein Ausgabeordner (ein absoluter Pfad außerhalb von /run): %1</translation>
    </message>
    <message>
        <source>Not a disk UUID: %1</source>
        <translation>Keine Datenträger-UUID: %1</translation>
    </message>
    <message>
        <source>Not a user id: %1</source>
        <translation>Keine Benutzerkennung: %1</translation>
    </message>
    <message>
        <source>The output folder does not belong to the user who asked: %1</source>
        <translation>Der Ausgabeordner gehört nicht dem Benutzer, der gefragt hat: %1</translation>
    </message>
    <message>
        <source>Cannot copy the theme folder %1</source>
        <translation>Der Themenordner %1 kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>The theme folder does not belong to the user who asked: %1</source>
        <translation>Der Themenordner gehört nicht dem Benutzer, der gefragt hat: %1</translation>
    </message>
    <message>
        <source>The theme folder holds something that is not a plain file of its user: %1</source>
        <translation>Der Themenordner enthält etwas, das keine einfache Datei seines Benutzers ist: %1</translation>
    </message>
    <message>
        <source>The theme folder holds more than %1 entries.</source>
        <translation>Der Themenordner enthält mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>The theme folder holds more than %1 MiB.</source>
        <translation>Der Themenordner enthält mehr als %1 MiB.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; Test Boot writes nothing through it.</source>
        <translation>%1 ist ein symbolischer Link; der Probestart schreibt nichts durch ihn.</translation>
    </message>
    <message>
        <source>Cannot make %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Building an initramfs needs root.</source>
        <translation>Zum Erstellen eines initramfs sind Root-Rechte nötig.</translation>
    </message>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Cannot mount a private folder on /run</source>
        <translation>Auf /run kann kein eigener Ordner eingehängt werden</translation>
    </message>
    <message>
        <source>Cannot cover /etc and the themes folder with private layers.</source>
        <translation>/etc und der Themenordner können nicht mit eigenen Schichten überdeckt werden.</translation>
    </message>
    <message>
        <source>The theme folder is not one Lumivane made: %1</source>
        <translation>Der Themenordner wurde nicht von Lumivane erstellt: %1</translation>
    </message>
    <message>
        <source>Cannot put the theme in place inside the namespace.</source>
        <translation>Das Thema kann im Namensraum nicht an seinen Platz gelegt werden.</translation>
    </message>
    <message>
        <source>Building an initramfs of kernel %1 with the theme &quot;%2&quot; as its boot splash…</source>
        <translation>Ein initramfs des Kernels %1 mit dem Thema „%2“ als Startbildschirm wird erstellt …</translation>
    </message>
    <message>
        <source>mkinitramfs failed.</source>
        <translation>mkinitramfs ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>mkinitramfs wrote no image.</source>
        <translation>mkinitramfs hat kein Abbild geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write the image into %1</source>
        <translation>Das Abbild kann nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>The initramfs is ready: %1</source>
        <translation>Das initramfs ist fertig: %1</translation>
    </message>
    <message>
        <source>not a report token: %1</source>
        <translation>kein Berichts-Token: %1</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
</context>
<context>
    <name>TestDisk</name>
    <message>
        <source>cryptsetup is not installed (package cryptsetup-bin).</source>
        <translation>cryptsetup ist nicht installiert (Paket cryptsetup-bin).</translation>
    </message>
    <message>
        <source>Cannot write the test disk %1</source>
        <translation>Der Testdatenträger %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write the test disk&apos;s key file.</source>
        <translation>Die Schlüsseldatei des Testdatenträgers kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>cryptsetup could not format the test disk: %1</source>
        <translation>cryptsetup konnte den Testdatenträger nicht formatieren: %1</translation>
    </message>
    <message>
        <source>cryptsetup could not read the test disk: %1</source>
        <translation>cryptsetup konnte den Testdatenträger nicht lesen: %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file reads back different from what was written</source>
        <translation>die Datei liest sich anders zurück, als sie geschrieben wurde</translation>
    </message>
    <message>
        <source>Cannot write: %1</source>
        <translation>Schreiben nicht möglich: %1</translation>
    </message>
    <message>
        <source>Write failed: %1: %2</source>
        <translation>Schreiben fehlgeschlagen: %1: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>ThemeCost</name>
    <message>
        <source>1 frame picture</source>
        <translation>1 Einzelbild</translation>
    </message>
    <message numerus="yes">
        <source>%n frame pictures</source>
        <translation>
            <numerusform>%n Einzelbild</numerusform>
            <numerusform>%n Einzelbilder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of its %n frame pictures decoded at a time</source>
        <translation>
            <numerusform>%1 von %n Einzelbild gleichzeitig dekodiert</numerusform>
            <numerusform>%1 von %n Einzelbildern gleichzeitig dekodiert</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1 s of decoding on one core as it plays</source>
        <translation>etwa %1 s Dekodierung auf einem Kern während der Wiedergabe</translation>
    </message>
    <message>
        <source>about %1 s of decoding on one core for each second it plays</source>
        <translation>etwa %1 s Dekodierung auf einem Kern für jede Sekunde Wiedergabe</translation>
    </message>
    <message>
        <source>about %1 s of decoding on one core for each second of its first loop, none after</source>
        <translation>etwa %1 s Dekodierung auf einem Kern für jede Sekunde des ersten Durchlaufs, danach keine</translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; the animation needs about %2 MiB of memory at boot (%3) and %4; the background another %5 MiB and %6 s before the splash shows.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; die Animation braucht beim Systemstart etwa %2 MiB Speicher (%3) und %4; das Hintergrundbild weitere %5 MiB und %6 s, bevor der Startbildschirm erscheint.</translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; the animation needs about %2 MiB of memory at boot (%3) and %4.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; die Animation braucht beim Systemstart etwa %2 MiB Speicher (%3) und %4.</translation>
    </message>
    <message>
        <source>The animation needs about %1 MiB of memory at boot; an animation width of at most %2 pixels would keep it under %3 MiB.</source>
        <translation>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; eine Animationsbreite von höchstens %2 Pixeln hielte sie unter %3 MiB.</translation>
    </message>
    <message>
        <source>The animation needs about %1 MiB of memory at boot; consider smaller frames.</source>
        <translation>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; erwägen Sie kleinere Einzelbilder.</translation>
    </message>
    <message>
        <source>The animation needs more decoding than one core does while it plays (about %1 s for each second): at boot it plays slower than it should in its first loop; an animation width of at most %2 pixels, or a lower frame rate, would keep up.</source>
        <translation>Die Animation braucht mehr Dekodierung, als ein Kern während der Wiedergabe schafft (etwa %1 s für jede Sekunde): Beim Systemstart läuft sie im ersten Durchlauf langsamer, als sie sollte; eine Animationsbreite von höchstens %2 Pixeln oder eine niedrigere Bildrate hielte Schritt.</translation>
    </message>
    <message>
        <source>The animation needs more decoding than one core does while it plays (about %1 s for each second): at boot it plays slower than it should; an animation width of at most %2 pixels, or a lower frame rate, would keep up.</source>
        <translation>Die Animation braucht mehr Dekodierung, als ein Kern während der Wiedergabe schafft (etwa %1 s für jede Sekunde): Beim Systemstart läuft sie langsamer, als sie sollte; eine Animationsbreite von höchstens %2 Pixeln oder eine niedrigere Bildrate hielte Schritt.</translation>
    </message>
    <message>
        <source>The animation needs more decoding than one core does while it plays (about %1 s for each second): at boot it plays slower than it should in its first loop; consider a lower frame rate.</source>
        <translation>Die Animation braucht mehr Dekodierung, als ein Kern während der Wiedergabe schafft (etwa %1 s für jede Sekunde): Beim Systemstart läuft sie im ersten Durchlauf langsamer, als sie sollte; erwägen Sie eine niedrigere Bildrate.</translation>
    </message>
    <message>
        <source>The animation needs more decoding than one core does while it plays (about %1 s for each second): at boot it plays slower than it should; consider a lower frame rate.</source>
        <translation>Die Animation braucht mehr Dekodierung, als ein Kern während der Wiedergabe schafft (etwa %1 s für jede Sekunde): Beim Systemstart läuft sie langsamer, als sie sollte; erwägen Sie eine niedrigere Bildrate.</translation>
    </message>
    <message>
        <source>an animation width of at most %1 pixels would keep it under %2 MiB</source>
        <translation>eine Animationsbreite von höchstens %1 Pixeln hielte sie unter %2 MiB</translation>
    </message>
    <message>
        <source>consider fewer frames</source>
        <translation>erwägen Sie weniger Einzelbilder</translation>
    </message>
    <message>
        <source>The animation needs about %1 MiB of memory at boot; %2.</source>
        <translation>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2.</translation>
    </message>
    <message numerus="yes">
        <source>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: %n frames at this width.</source>
        <translation>
            <numerusform>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2; innerhalb einer Sekunde Dekodierung: %n Einzelbild bei dieser Breite.</numerusform>
            <numerusform>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2; innerhalb einer Sekunde Dekodierung: %n Einzelbilder bei dieser Breite.</numerusform>
        </translation>
    </message>
    <message>
        <source>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: a width of at most %3 pixels.</source>
        <translation>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2; innerhalb einer Sekunde Dekodierung: eine Breite von höchstens %3 Pixeln.</translation>
    </message>
    <message numerus="yes">
        <source>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: a width of at most %3 pixels, or %n frames at this width.</source>
        <translation>
            <numerusform>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2; innerhalb einer Sekunde Dekodierung: eine Breite von höchstens %3 Pixeln oder %n Einzelbild bei dieser Breite.</numerusform>
            <numerusform>Die Animation braucht beim Systemstart etwa %1 MiB Speicher; %2; innerhalb einer Sekunde Dekodierung: eine Breite von höchstens %3 Pixeln oder %n Einzelbilder bei dieser Breite.</numerusform>
        </translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; no animation.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; keine Animation.</translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; no animation; the background needs about %2 MiB of memory at boot and about %3 s of decoding on one core before the splash shows.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; keine Animation; das Hintergrundbild braucht beim Systemstart etwa %2 MiB Speicher und etwa %3 s Dekodierung auf einem Kern, bevor der Startbildschirm erscheint.</translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; the animation needs about %2 MiB of memory at boot (%3) and about %4 s of decoding on one core before the splash moves; the background another %5 MiB and %6 s.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; die Animation braucht beim Systemstart etwa %2 MiB Speicher (%3) und etwa %4 s Dekodierung auf einem Kern, bevor sich der Startbildschirm bewegt; das Hintergrundbild weitere %5 MiB und %6 s.</translation>
    </message>
    <message>
        <source>Theme size: about %1 MB on disk; the animation needs about %2 MiB of memory at boot (%3) and about %4 s of decoding on one core before the splash moves.</source>
        <translation>Themengröße: etwa %1 MB auf dem Datenträger; die Animation braucht beim Systemstart etwa %2 MiB Speicher (%3) und etwa %4 s Dekodierung auf einem Kern, bevor sich der Startbildschirm bewegt.</translation>
    </message>
</context>
<context>
    <name>ThemeDescriptor</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is larger than any theme descriptor</source>
        <translation>%1 ist größer als jede Themenbeschreibung</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 holds control characters</source>
        <translation>%1 enthält Steuerzeichen</translation>
    </message>
    <message>
        <source>its descriptor has a section [%1] of no theme</source>
        <translation>seine Beschreibungsdatei hat einen Abschnitt [%1], den kein Thema hat</translation>
    </message>
    <message>
        <source>its descriptor has the section [%1] twice</source>
        <translation>seine Beschreibungsdatei hat den Abschnitt [%1] zweimal</translation>
    </message>
    <message>
        <source>its descriptor has a line that is not KEY=VALUE: %1</source>
        <translation>seine Beschreibungsdatei hat eine Zeile, die nicht SCHLÜSSEL=WERT ist: %1</translation>
    </message>
    <message>
        <source>its descriptor has a value that other readers would take differently: %1</source>
        <translation>seine Beschreibungsdatei hat einen Wert, den andere Leser anders verstehen würden: %1</translation>
    </message>
    <message>
        <source>its descriptor has the key %1 where no theme has it</source>
        <translation>seine Beschreibungsdatei hat den Schlüssel %1 an einer Stelle, an der kein Thema ihn hat</translation>
    </message>
    <message>
        <source>its descriptor has %1 twice</source>
        <translation>seine Beschreibungsdatei hat %1 zweimal</translation>
    </message>
    <message>
        <source>its descriptor has no Name</source>
        <translation>seine Beschreibungsdatei hat keinen Name</translation>
    </message>
    <message>
        <source>its descriptor does not name the script plugin as ModuleName</source>
        <translation>seine Beschreibungsdatei nennt nicht das Skript-Plugin als ModuleName</translation>
    </message>
    <message>
        <source>its descriptor has an ImageDir other than %1</source>
        <translation>seine Beschreibungsdatei hat ein anderes ImageDir als %1</translation>
    </message>
    <message>
        <source>its descriptor has a ScriptFile other than %1</source>
        <translation>seine Beschreibungsdatei hat eine andere ScriptFile als %1</translation>
    </message>
</context>
<context>
    <name>ThemeFolder</name>
    <message>
        <source>Could not keep your file %1 in the new theme: %2</source>
        <translation>Ihre Datei %1 konnte nicht in das neue Thema übernommen werden: %2</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, not a theme folder; it is left as it is. Choose another theme name or output folder.</source>
        <translation>%1 ist eine symbolische Verknüpfung, kein Themenordner; sie bleibt, wie sie ist. Wählen Sie einen anderen Themennamen oder Ausgabeordner.</translation>
    </message>
    <message>
        <source>Could not create theme directory: %1</source>
        <translation>Themenordner konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so Lumivane cannot tell whether it holds a theme of its own; it is left as it is.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden, daher kann Lumivane nicht feststellen, ob er ein eigenes Thema enthält; er bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>The folder %1 is not a theme written by Lumivane (it has no descriptor %2.plymouth of ours); it is left as it is. Choose another theme name or output folder.</source>
        <translation>Der Ordner %1 ist kein von Lumivane geschriebenes Thema (er hat keine Beschreibungsdatei %2.plymouth von uns); er bleibt, wie er ist. Wählen Sie einen anderen Themennamen oder Ausgabeordner.</translation>
    </message>
    <message>
        <source>The folder %1 holds %2, which Lumivane did not write, under a name the theme needs; the folder is left as it is. Move that away, or choose another theme name or output folder.</source>
        <translation>Der Ordner %1 enthält %2, das Lumivane nicht geschrieben hat, unter einem Namen, den das Thema braucht; der Ordner bleibt, wie er ist. Verschieben Sie das an einen anderen Ort oder wählen Sie einen anderen Themennamen oder Ausgabeordner.</translation>
    </message>
    <message>
        <source>Another run is writing the theme folder %1; wait until it has finished, then try again.</source>
        <translation>Ein anderer Lauf schreibt gerade den Themenordner %1; warten Sie, bis er fertig ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Could not create theme directory: %1 (cannot create the lock file %2)</source>
        <translation>Themenordner konnte nicht angelegt werden: %1 (die Sperrdatei %2 kann nicht angelegt werden)</translation>
    </message>
    <message>
        <source>The earlier theme %1 was set aside as %2 by a run that did not finish, and cannot be put back: %3</source>
        <translation>Das frühere Thema %1 wurde von einem nicht beendeten Lauf als %2 beiseitegelegt und kann nicht zurückgestellt werden: %3</translation>
    </message>
    <message>
        <source>every name tried is taken</source>
        <translation>jeder versuchte Name ist vergeben</translation>
    </message>
    <message>
        <source>Could not create theme directory: %1 (cannot make a staging folder in %2: %3)</source>
        <translation>Themenordner konnte nicht angelegt werden: %1 (in %2 kann kein Zwischenordner angelegt werden: %3)</translation>
    </message>
    <message>
        <source>Could not put the new theme in place of %1: %2</source>
        <translation>Das neue Thema konnte nicht an die Stelle von %1 gesetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>ThemePackage</name>
    <message>
        <source>Cannot make %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot copy %1 into the package</source>
        <translation>%1 kann nicht in das Paket kopiert werden</translation>
    </message>
    <message>
        <source>Cannot make a private folder in %1</source>
        <translation>In %1 kann kein privater Ordner angelegt werden</translation>
    </message>
    <message>
        <source>Not a generated theme folder: %1</source>
        <translation>Kein erzeugter Themenordner: %1</translation>
    </message>
    <message>
        <source>%1 is not a descriptor that Lumivane writes for %2; generate the theme again.</source>
        <translation>%1 ist keine Beschreibungsdatei, wie Lumivane sie für %2 schreibt; erzeugen Sie das Thema neu.</translation>
    </message>
    <message>
        <source>%1 is not installed (package %2).</source>
        <translation>%1 ist nicht installiert (Paket %2).</translation>
    </message>
    <message>
        <source>%1 could not build the package: %2</source>
        <translation>%1 konnte das Paket nicht bauen: %2</translation>
    </message>
    <message>
        <source>Package written: %1 (%2)</source>
        <translation>Paket geschrieben: %1 (%2)</translation>
    </message>
    <message>
        <source>gzip could not compress the changelog: %1</source>
        <translation>gzip konnte das Änderungsprotokoll nicht komprimieren: %1</translation>
    </message>
</context>
<context>
    <name>ThemeScriptReader</name>
    <message>
        <source>No theme script in: %1</source>
        <translation>Kein Themenskript in: %1</translation>
    </message>
    <message>
        <source>Cannot read: %1</source>
        <translation>Lesen nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>ThemeTask</name>
    <message>
        <source>Found another preview.png at %1</source>
        <translation>Eine weitere preview.png gefunden in %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet …</translation>
    </message>
    <message>
        <source>Generating theme files…</source>
        <translation>Themendateien werden erzeugt …</translation>
    </message>
    <message>
        <source>Drawing the preview</source>
        <translation>Die Vorschau wird gezeichnet</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Generating theme files</source>
        <translation>Themendateien werden erzeugt</translation>
    </message>
    <message>
        <source>Generation failed.</source>
        <translation>Erzeugen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Preview image created.</source>
        <translation>Vorschaubild erstellt.</translation>
    </message>
    <message>
        <source>Preview generation failed: %1</source>
        <translation>Erzeugen der Vorschau fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Installing theme with elevated privileges…</source>
        <translation>Thema wird mit erhöhten Rechten installiert …</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Install failed.</source>
        <translation>Installation fehlgeschlagen.</translation>
    </message>
    <message>
        <source>All done.</source>
        <translation>Alles erledigt.</translation>
    </message>
</context>
<context>
    <name>ThemeWriter</name>
    <message>
        <source>Animation not found: %1</source>
        <translation>Animation nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Animation is not a file: %1</source>
        <translation>Animation ist keine Datei: %1</translation>
    </message>
    <message>
        <source>Animation file is empty: %1</source>
        <translation>Animationsdatei ist leer: %1</translation>
    </message>
    <message>
        <source>Theme Name is required.</source>
        <translation>Themenname ist erforderlich.</translation>
    </message>
    <message>
        <source>Output folder is required.</source>
        <translation>Ausgabeordner ist erforderlich.</translation>
    </message>
    <message>
        <source>The theme name cannot hold &quot;=&quot;: the boot tools would misread the theme&apos;s descriptor. Choose another name.</source>
        <translation>Der Themenname darf kein „=“ enthalten: Die Startwerkzeuge würden die Beschreibungsdatei des Themas falsch lesen. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Background conversion failed: %1</source>
        <translation>Umwandlung des Hintergrundbilds fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Resized frames to %1x%2 (keep aspect)</source>
        <translation>Einzelbilder auf %1x%2 skaliert (Seitenverhältnis beibehalten)</translation>
    </message>
    <message>
        <source>Resized frames to %1x%2 (no aspect)</source>
        <translation>Einzelbilder auf %1x%2 skaliert (Seitenverhältnis nicht beibehalten)</translation>
    </message>
    <message>
        <source>The animation&apos;s own frame delays could not be read; it plays at %1 fps instead.</source>
        <translation>Die eigenen Bildverzögerungen der Animation konnten nicht gelesen werden; sie läuft stattdessen mit %1 fps.</translation>
    </message>
    <message>
        <source>Write boot pictures failed: %1</source>
        <translation>Schreiben der Startbilder fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Write .plymouth failed: %1</source>
        <translation>Schreiben der .plymouth-Datei fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Write .script failed: %1</source>
        <translation>Schreiben der .script-Datei fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Write files.txt failed: %1</source>
        <translation>Schreiben von files.txt fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Write failed: %1 is empty or damaged (is the disk full?)</source>
        <translation>Schreiben fehlgeschlagen: %1 ist leer oder beschädigt (ist der Datenträger voll?)</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Theme files generated at: %1</source>
        <translation>Themendateien erzeugt in: %1</translation>
    </message>
    <message>
        <source>The animation plays slower than its file: frames of %1 ms are shorter than Plymouth&apos;s %2 ms refresh, so each shows for %2 ms and a loop takes %3 s instead of %4 s.</source>
        <translation>Die Animation läuft langsamer als ihre Datei: Einzelbilder von %1 ms sind kürzer als Plymouths Auffrischung von %2 ms, daher steht jedes %2 ms lang und ein Durchlauf dauert %3 s statt %4 s.</translation>
    </message>
</context>
<context>
    <name>WebpAnimation</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>This libwebp cannot decode animations.</source>
        <translation>Dieses libwebp kann keine Animationen dekodieren.</translation>
    </message>
    <message>
        <source>libwebp cannot read %1 as a WebP picture.</source>
        <translation>libwebp kann %1 nicht als WebP-Bild lesen.</translation>
    </message>
    <message>
        <source>libwebp cannot read the animation of %1.</source>
        <translation>libwebp kann die Animation von %1 nicht lesen.</translation>
    </message>
    <message>
        <source>libwebp cannot decode frame %1 of %2.</source>
        <translation>libwebp kann Einzelbild %1 von %2 nicht dekodieren.</translation>
    </message>
    <message>
        <source>Not enough memory for a %1x%2 frame.</source>
        <translation>Nicht genug Speicher für ein Einzelbild von %1x%2.</translation>
    </message>
    <message>
        <source>libwebp gave %1 of the %2 frames of %3.</source>
        <translation>libwebp lieferte %1 der %2 Einzelbilder von %3.</translation>
    </message>
    <message>
        <source>This build of Lumivane decodes no WebP itself: %1</source>
        <translation>Diese Ausgabe von Lumivane dekodiert selbst kein WebP: %1</translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Show this summary and exit.</source>
        <translation>Diese Übersicht zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Lumivane - Boot Splash Creator: opens the window. Each FILE goes into the field its content belongs in: a still picture is the background, an animation the animation.</source>
        <translation>Lumivane – Startbildschirm-Ersteller: öffnet das Fenster. Jede Datei FILE kommt in das Feld, zu dem ihr Inhalt gehört: ein Standbild in den Hintergrund, eine Animation in die Animation.</translation>
    </message>
    <message>
        <source>A picture or an animation to open.</source>
        <translation>Ein zu öffnendes Bild oder eine zu öffnende Animation.</translation>
    </message>
</context>
</TS>
