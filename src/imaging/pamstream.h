// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>

// Cuts a stream of PAM pictures, one after another as "ffmpeg -c:v pam" and ImageMagick's "PAM:-" write them, into
// RGBA pictures, taking the bytes in whatever pieces a pipe delivers them. Every tuple type the two write (RGB,
// grey and black-and-white, each with or without alpha) and any MAXVAL become Format_RGBA8888, straight alpha.
class PamStream
{
    Q_DECLARE_TR_FUNCTIONS(PamStream)

public:
    // Receives each complete picture in stream order; returning false stops the stream.
    using PictureHandler = std::function<bool(QImage picture)>;

    explicit PamStream(PictureHandler handler);

    // False once the stream is malformed or the handler stopped it; error() then says why.
    bool append(QByteArrayView bytes);
    // True when the stream ended where a picture ended: a stream cut inside a picture is not whole.
    bool isAtPictureBoundary() const;
    int pictureCount() const { return m_pictures; }
    bool hasFailed() const { return m_failed; }
    // Why the stream failed; empty when the handler stopped it.
    QString error() const { return m_error; }

private:
    bool parseHeader();
    bool startPicture();
    bool finishPicture();
    bool fail(const QString &message);

    PictureHandler m_handler;
    QByteArray m_header;
    QImage m_picture;
    // Samples of a picture that is not already RGBA at 8 bits; filled, then converted.
    QByteArray m_samples;
    qsizetype m_filled = 0;
    qsizetype m_needed = 0;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    int m_maxValue = 0;
    QByteArray m_tupleType;
    int m_pictures = 0;
    bool m_inPicture = false;
    bool m_failed = false;
    QString m_error;
};
