// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/stillresampler.h"

#include "imaging/resizetaps.h"
#include "imaging/rowbands.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>
#include <memory>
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

// The picture between the two passes.
struct Plane
{
    int width = 0;
    int height = 0;
    // Left unset: every value is written before it is read, and the threads that write them fault the pages in.
    std::unique_ptr<float[]> values;

    float *row(int y) { return values.get() + ptrdiff_t(y) * width * channels; }
};

// Source rows flattened on first use and kept while the vertical window of a band still covers them: the windows of
// successive output rows only move forwards, so every row is converted about once, and only a window's worth is
// held per band.
class RowCache
{
public:
    RowCache(const QImage &source, int rowCount)
        : m_source(source), m_floats(source.width() * channels), m_rows(size_t(rowCount), -1),
          m_values(size_t(rowCount) * size_t(m_floats))
    {
    }

    const float *row(int y)
    {
        const size_t slot = size_t(y) % m_rows.size();
        float *values = m_values.data() + slot * size_t(m_floats);
        if (m_rows[slot] != y) {
            flattenRow(m_source, y, values);
            m_rows[slot] = y;
        }
        return values;
    }

private:
    const QImage &m_source;
    const int m_floats;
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
        Plane between;
        between.width = horizontalFirst ? size.width() : source.width();
        between.height = horizontalFirst ? source.height() : size.height();
        between.values.reset(new float[size_t(between.width) * size_t(between.height) * channels]);
        const int betweenFloats = between.width * channels;

        const auto inBands = [](int length, const std::function<void(int first, int end)> &work) {
            const int bands = bandsFor(length, rowsPerBand);
            runInBands(bands,
                       [&](int band) { work(bandStart(length, bands, band), bandStart(length, bands, band + 1)); });
        };
        // The column pass over rows handed by `rowAt`, each output row into `output`.
        const auto columnPass = [&down](int first, int end, int floats, const std::function<const float *(int)> &rowAt,
                                        const std::function<void(int, const float *)> &output) {
            std::vector<const float *> window(size_t(down.stride));
            std::vector<float> sum(static_cast<size_t>(floats));
            for (int y = first; y < end; ++y) {
                const int count = down.count[size_t(y)];
                for (int k = 0; k < count; ++k)
                    window[size_t(k)] = rowAt(down.first[size_t(y)] + k);
                weighRows(window.data(), down.weights.data() + ptrdiff_t(y) * down.stride, count, floats, sum.data());
                output(y, sum.data());
            }
        };

        if (horizontalFirst) {
            inBands(source.height(), [&](int first, int end) {
                std::vector<float> sourceRow(size_t(source.width()) * channels);
                for (int y = first; y < end; ++y) {
                    flattenRow(source, y, sourceRow.data());
                    filterRow(sourceRow.data(), across, size.width(), between.row(y));
                    clampRow(between.row(y), betweenFloats);
                }
            });
            inBands(size.height(), [&](int first, int end) {
                columnPass(
                    first, end, betweenFloats, [&between](int y) { return between.row(y); },
                    [&](int y, const float *sum) { storeRow(sum, size.width(), result.scanLine(y)); });
            });
        } else {
            inBands(size.height(), [&](int first, int end) {
                RowCache cache(source, down.stride);
                columnPass(
                    first, end, betweenFloats, [&cache](int y) { return cache.row(y); },
                    [&](int y, const float *sum) {
                        std::copy(sum, sum + betweenFloats, between.row(y));
                        clampRow(between.row(y), betweenFloats);
                    });
            });
            inBands(size.height(), [&](int first, int end) {
                std::vector<float> sum(size_t(size.width()) * channels);
                for (int y = first; y < end; ++y) {
                    filterRow(between.row(y), across, size.width(), sum.data());
                    storeRow(sum.data(), size.width(), result.scanLine(y));
                }
            });
        }
        return result;
    } catch (const std::bad_alloc &) {
        return QImage();
    }
}
