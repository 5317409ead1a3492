// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testtheme.h"

#include "theme/bootuiscript.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Builds a minimal Plymouth script theme on disk. writeTestTheme() creates the folders, composes
// the descriptor and script in memory, stores the text files through writeFile(), which counts a
// short write as failure, and saves one small picture under three names. The first failure ends it
// with false and leaves what was already written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

bool writeTestTheme(const QString &folder, const QString &slug, bool withPrompts)
{
    const QDir theme(folder);
    if (!QDir().mkpath(theme.filePath(QStringLiteral("frames"))))
        return false;
    // The descriptor names the place the theme is installed to, not the folder written here: slug
    // "demo" gives /usr/share/plymouth/themes/demo/demo.script.
    const QByteArray installed = "/usr/share/plymouth/themes/" + slug.toUtf8();
    const QByteArray descriptor = "[Plymouth Theme]\nName=" + slug.toUtf8() +
                                  "\nDescription=Test theme\nModuleName=script\n\n[script]\nImageDir=" + installed +
                                  "\nScriptFile=" + installed + "/" + slug.toUtf8() + ".script\n";
    QByteArray script = "bg = Sprite(Image(\"background.png\"));\n";
    // join() puts newlines only between lines, so the last one is added by hand.
    if (withPrompts)
        script += (headScriptLines() + promptScriptLines(false, false)).join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!writeFile(theme.filePath(slug + QStringLiteral(".plymouth")), descriptor) ||
        !writeFile(theme.filePath(slug + QStringLiteral(".script")), script) ||
        !writeFile(theme.filePath(QStringLiteral("files.txt")), "frames/frame_0000.png\nframes/frame_0001.png\n"))
        return false;

    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(theme.filePath(QStringLiteral("background.png"))) &&
           picture.save(theme.filePath(QStringLiteral("frames/frame_0000.png"))) &&
           picture.save(theme.filePath(QStringLiteral("frames/frame_0001.png")));
}
