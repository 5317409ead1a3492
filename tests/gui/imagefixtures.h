// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures for the picker tests, made at run time: by Qt where it can write the format, else by ImageMagick or
// ffmpeg. Each returns false and explains why in `error` when the file could not be made.
namespace ImageFixtures {

// Deterministic per-pixel noise, so that any loss of detail in scaling shows.
QImage noiseImage(QSize size, quint32 seed = 1);

bool writeImage(const QString &path, const QImage &image, const char *format, QString *error);
// A small PNG padded with trailing bytes (which decoders ignore) to exactly `bytes` bytes.
bool writePaddedPng(const QString &path, qint64 bytes, QSize size, QString *error);
// A PNG whose signature and header are intact but whose image data is cut off.
bool writeTruncatedPng(const QString &path, QString *error);
// delay: in hundredths of a second; 0 writes the 0 that ImageMagick writes where none is asked for.
bool writeAnimatedGif(const QString &path, int frames, QSize size, QString *error, int delay = 0);
bool writeAnimatedWebp(const QString &path, int frames, QSize size, QString *error);
bool writeApng(const QString &path, QSize size, QString *error);
// A JPEG stored `stored` in size, left half red and right half blue, whose EXIF orientation (set by ImageMagick's
// -orient RightTop) turns it a quarter clockwise: shown upright it is transposed, red on top.
bool writeRotatedJpeg(const QString &path, QSize stored, QString *error);
// The picture as a JPEG whose EXIF orientation 6 (RightTop) turns it a quarter clockwise.
bool writeRightTopJpeg(const QString &path, const QImage &image, QString *error);

// A JPEG of one grey (#808080), made by ImageMagick so that the test process never holds it decoded: a large one
// shows whether a reader decodes it at its own size.
bool writeLargeJpeg(const QString &path, QSize size, QString *error);

} // namespace ImageFixtures
