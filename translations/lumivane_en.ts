<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DecodedFrameCheck</name>
    <message numerus="yes">
        <source>The animation is damaged: it holds %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>The animation is damaged: it holds %n frame, but the decoder gave more.</numerusform>
            <numerusform>The animation is damaged: it holds %n frames, but the decoder gave more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds at least %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>The animation is damaged: it holds at least %n frame, but the decoder gave more.</numerusform>
            <numerusform>The animation is damaged: it holds at least %n frames, but the decoder gave more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds %n frames, but the decoder gave %1.</source>
        <translation>
            <numerusform>The animation is damaged: it holds %n frame, but the decoder gave %1.</numerusform>
            <numerusform>The animation is damaged: it holds %n frames, but the decoder gave %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it holds at least %n frames, but the decoder gave %1.</source>
        <translation>
            <numerusform>The animation is damaged: it holds at least %n frame, but the decoder gave %1.</numerusform>
            <numerusform>The animation is damaged: it holds at least %n frames, but the decoder gave %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation is damaged: it declares %n frames, but the decoder gave more.</source>
        <translation>
            <numerusform>The animation is damaged: it declares %n frame, but the decoder gave more.</numerusform>
            <numerusform>The animation is damaged: it declares %n frames, but the decoder gave more.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FrameExtractor</name>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames.</source>
        <translation>
            <numerusform>Frames prepared in %1: %n frame.</numerusform>
            <numerusform>Frames prepared in %1: %n frames.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames, held in 1 file (repeated frames share one).</source>
        <translation>
            <numerusform>Frames prepared in %1: %n frame, held in 1 file (repeated frames share one).</numerusform>
            <numerusform>Frames prepared in %1: %n frames, held in 1 file (repeated frames share one).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Frames prepared in %1: %n frames, held in %2 files (repeated frames share one).</source>
        <translation>
            <numerusform>Frames prepared in %1: %n frame, held in %2 files (repeated frames share one).</numerusform>
            <numerusform>Frames prepared in %1: %n frames, held in %2 files (repeated frames share one).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImagePreviewPane</name>
    <message numerus="yes">
        <source>%1
%2 × %3  •  %4 KB
%n frames</source>
        <translation>
            <numerusform>%1
%2 × %3  •  %4 KB
%n frame</numerusform>
            <numerusform>%1
%2 × %3  •  %4 KB
%n frames</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>Memory at boot: about %1 MiB for %n frame pictures.</source>
        <translation>
            <numerusform>Memory at boot: about %1 MiB for %n frame picture.</numerusform>
            <numerusform>Memory at boot: about %1 MiB for %n frame pictures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PickPreview</name>
    <message numerus="yes">
        <source>%n frames · own timing, %1 fps on average · %2 s loop</source>
        <translation>
            <numerusform>%n frame · own timing, %1 fps on average · %2 s loop</numerusform>
            <numerusform>%n frames · own timing, %1 fps on average · %2 s loop</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frames · %1 fps · %2 s loop</source>
        <translation>
            <numerusform>%n frame · %1 fps · %2 s loop</numerusform>
            <numerusform>%n frames · %1 fps · %2 s loop</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>First %n frames shown.</source>
        <translation>
            <numerusform>First %n frame shown.</numerusform>
            <numerusform>First %n frames shown.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreInstallChecks</name>
    <message numerus="yes">
        <source>The theme holds %n files and folders, and an initramfs should carry at most %1.</source>
        <translation>
            <numerusform>The theme holds %n file or folder, and an initramfs should carry at most %1.</numerusform>
            <numerusform>The theme holds %n files and folders, and an initramfs should carry at most %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectionProbe</name>
    <message numerus="yes">
        <source>%1 × %2, %n frames</source>
        <translation>
            <numerusform>%1 × %2, %n frame</numerusform>
            <numerusform>%1 × %2, %n frames</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ThemeCost</name>
    <message numerus="yes">
        <source>%n frame pictures</source>
        <translation>
            <numerusform>%n frame picture</numerusform>
            <numerusform>%n frame pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of its %n frame pictures decoded at a time</source>
        <translation>
            <numerusform>%1 of its %n frame picture decoded at a time</numerusform>
            <numerusform>%1 of its %n frame pictures decoded at a time</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: %n frames at this width.</source>
        <translation>
            <numerusform>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: %n frame at this width.</numerusform>
            <numerusform>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: %n frames at this width.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: a width of at most %3 pixels, or %n frames at this width.</source>
        <translation>
            <numerusform>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: a width of at most %3 pixels, or %n frame at this width.</numerusform>
            <numerusform>The animation needs about %1 MiB of memory at boot; %2; within a second of decoding: a width of at most %3 pixels, or %n frames at this width.</numerusform>
        </translation>
    </message>
</context>
</TS>
