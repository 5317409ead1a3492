// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/stillresampler.h"

#include "imaging/resizetaps.h"
#include "imaging/rowbands.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

namespace {

constexpr int channels = 3;
// Rows a band gets at least: fewer cost more in starting threads than they save.
constexpr int rowsPerBand = 32;

// A source row as three floats a pixel, shown over black: each channel times its alpha.
void flattenRow(const QImage &source, int y, float *__restrict row)
{
    const int width = source.width();
    if (source.format() == QImage::Format_RGBA8888) {
        const uchar *pixels = source.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const float alpha = pixels[4 * x + 3] * (1.0f / 255.0f);
            for (int c = 0; c < channels; ++c)
                row[channels * x + c] = pixels[4 * x + c] * alpha;
        }
        return;
    }
    const QRgb *pixels = reinterpret_cast<const QRgb *>(source.constScanLine(y));
    const bool opaque = source.format() == QImage::Format_RGB32;
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        const float alpha = opaque ? 1.0f : qAlpha(pixel) * (1.0f / 255.0f);
        row[channels * x] = qRed(pixel) * alpha;
        row[channels * x + 1] = qGreen(pixel) * alpha;
        row[channels * x + 2] = qBlue(pixel) * alpha;
    }
}

void filterRow(const float *__restrict input, const ResizeTaps &taps, int outputLength, float *__restrict output)
{
    for (int position = 0; position < outputLength; ++position) {
        const float *weights = taps.weights.data() + ptrdiff_t(position) * taps.stride;
        const float *pixel = input + ptrdiff_t(taps.first[size_t(position)]) * channels;
        const int count = taps.count[size_t(position)];
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        for (int k = 0; k < count; ++k) {
            red += weights[k] * pixel[channels * k];
            green += weights[k] * pixel[channels * k + 1];
            blue += weights[k] * pixel[channels * k + 2];
        }
        output[channels * position] = red;
        output[channels * position + 1] = green;
        output[channels * position + 2] = blue;
    }
}

// ImageMagick ends every pass clamped to the range of a channel; Lanczos's negative lobes overshoot at edges.
void clampRow(float *row, int floats)
{
    for (int i = 0; i < floats; ++i)
        row[i] = std::clamp(row[i], 0.0f, 255.0f);
}

void storeRow(const float *__restrict row, int width, uchar *__restrict pixels)
{
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c)
            pixels[4 * x + c] = uchar(std::clamp(row[channels * x + c], 0.0f, 255.0f) + 0.5f);
        pixels[4 * x + 3] = 255;
    }
}

// Rows made on first use and kept while the vertical window of a band still covers them: the windows of successive
// output rows only move forwards, so every row is made about once per band, and only a window's worth is held. The
// rows are the flattened source, or the source after the pass along its rows, whichever pass comes first.
class RowCache
{
public:
    RowCache(int floats, int rowCount, std::function<void(int y, float *row)> make)
        : m_floats(floats), m_make(std::move(make)), m_rows(size_t(rowCount), -1),
          m_values(size_t(rowCount) * size_t(floats))
    {
    }

    const float *row(int y)
    {
        const size_t slot = size_t(y) % m_rows.size();
        float *values = m_values.data() + slot * size_t(m_floats);
        if (m_rows[slot] != y) {
            m_make(y, values);
            m_rows[slot] = y;
        }
        return values;
    }

private:
    const int m_floats;
    const std::function<void(int y, float *row)> m_make;
    std::vector<int> m_rows;
    std::vector<float> m_values;
};

// The exact pixels of ImageMagick's flattening at 16 bits a channel, brought back to 8.
QImage flattenOnly(const QImage &source)
{
    QImage result = source.convertToFormat(QImage::Format_RGBA8888);
    // The values are what the file holds, as they are written; a colour space read from the file would tell a
    // painter to convert them.
    result.setColorSpace(QColorSpace());
    if (result.isNull() || source.format() == QImage::Format_RGB32)
        return result;
    for (int y = 0; y < result.height(); ++y) {
        uchar *pixels = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            const quint32 alpha = pixels[4 * x + 3];
            for (int c = 0; c < channels; ++c) {
                const quint32 wide = (quint32(pixels[4 * x + c]) * alpha * 257u + 127u) / 255u;
                pixels[4 * x + c] = uchar((wide + 128u) / 257u);
            }
            pixels[4 * x + 3] = 255;
        }
    }
    return result;
}

} // namespace

ResizeFilter stillFilterFor(QSize source, QSize target, bool heldAsPalette)
{
    const double enlargement = double(target.width()) / source.width() * target.height() / source.height();
    return heldAsPalette || enlargement > 1.0 ? ResizeFilter::Mitchell : ResizeFilter::Lanczos;
}

QImage flattenAndResizeStill(const QImage &picture, QSize size, ResizeFilter filter)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    const QImage::Format format = picture.format();
    const QImage source =
        format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_RGBA8888
            ? picture
            : picture.convertToFormat(QImage::Format_RGBA8888);
    try {
        if (source.size() == size)
            return flattenOnly(source);
        QImage result(size, QImage::Format_RGBA8888);
        if (result.isNull())
            return QImage();

        // ImageMagick filters first along the axis that leaves the smaller picture in between; the order changes
        // the clamping between the passes, so it is kept.
        const qint64 columns = size.width();
        const qint64 rows = size.height();
        const bool horizontalFirst = columns * (source.height() + rows) > rows * (source.width() + columns);
        const ResizeTaps across = resizeTaps(source.width(), size.width(), filter);
        const ResizeTaps down = resizeTaps(source.height(), size.height(), filter);
        const int sourceFloats = source.width() * channels;
        const int resultFloats = size.width() * channels;

        // Each band of output rows makes what its window needs on its own, both passes in one go, so that no
        // picture is held between them; the rows at a band's edge that two windows share are made twice.
        const int bands = bandsFor(size.height(), rowsPerBand);
        runInBands(bands, [&](int band) {
            const int first = bandStart(size.height(), bands, band);
            const int end = bandStart(size.height(), bands, band + 1);
            std::vector<float> sourceRow(size_t(horizontalFirst ? sourceFloats : 0));
            RowCache cache(horizontalFirst ? resultFloats : sourceFloats, down.stride, [&](int y, float *row) {
                if (!horizontalFirst) {
                    flattenRow(source, y, row);
                    return;
                }
                flattenRow(source, y, sourceRow.data());
                filterRow(sourceRow.data(), across, size.width(), row);
                clampRow(row, resultFloats);
            });
            std::vector<const float *> window(size_t(down.stride));
            std::vector<float> between(size_t(horizontalFirst ? resultFloats : sourceFloats));
            std::vector<float> sum(static_cast<size_t>(resultFloats));
            for (int y = first; y < end; ++y) {
                const int count = down.count[size_t(y)];
                for (int k = 0; k < count; ++k)
                    window[size_t(k)] = cache.row(down.first[size_t(y)] + k);
                weighRows(window.data(), down.weights.data() + ptrdiff_t(y) * down.stride, count, int(between.size()),
                          between.data());
                if (!horizontalFirst) {
                    clampRow(between.data(), sourceFloats);
                    filterRow(between.data(), across, size.width(), sum.data());
                }
                storeRow(horizontalFirst ? between.data() : sum.data(), size.width(), result.scanLine(y));
            }
        });
        return result;
    } catch (const std::bad_alloc &) {
        return QImage();
    }
}
