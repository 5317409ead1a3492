// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresampler.h"

#include "imaging/resizetaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr double epsilon = magickEpsilon;

// Pixels are four floats: colour premultiplied by alpha (0..255 times 0..1) and alpha (0..1). Filtering
// premultiplied values is ImageMagick's weighting of colours by alpha: the colour sum divided by the alpha sum is the
// alpha-weighted mean, so transparent pixels lend no colour. The loops below run over contiguous floats with no call
// or branch inside, which the compiler turns into vector instructions.
constexpr int channels = 4;

LUMIVANE_WIDE_FLOATS void premultiplyRow(const uchar *__restrict pixels, int width, float *__restrict row)
{
    for (int i = 0; i < width; ++i) {
        const uchar *pixel = pixels + channels * i;
        const float alpha = pixel[3] * (1.0f / 255.0f);
        const float values[channels] = {float(pixel[0]), float(pixel[1]), float(pixel[2]), 1.0f};
        for (int c = 0; c < channels; ++c)
            row[channels * i + c] = values[c] * alpha;
    }
}

void filterRow(const float *__restrict input, const ResizeTaps &taps, int outputLength, float *__restrict output)
{
    for (int position = 0; position < outputLength; ++position) {
        const float *weights = taps.weights.data() + ptrdiff_t(position) * taps.stride;
        const float *pixel = input + ptrdiff_t(taps.first[size_t(position)]) * channels;
        const int count = taps.count[size_t(position)];
        float sum[channels] = {};
        for (int k = 0; k < count; ++k) {
            for (int c = 0; c < channels; ++c)
                sum[c] += weights[k] * pixel[channels * k + c];
        }
        for (int c = 0; c < channels; ++c)
            output[channels * position + c] = sum[c];
    }
}

// ImageMagick ends each pass in straight colour clamped to 0..255 and alpha clamped to 0..1: the premultiplied
// colour sum divided by the alpha sum (guarded as ImageMagick guards it), and the alpha sum itself.
inline void straighten(const float *sum, float *pixel)
{
    const float gamma = sum[3];
    const float guarded = std::fabs(gamma) >= float(epsilon) ? gamma : std::copysign(float(epsilon), gamma);
    const float reciprocal = 1.0f / guarded;
    const float scale[channels] = {reciprocal, reciprocal, reciprocal, 1.0f};
    const float highest[channels] = {255.0f, 255.0f, 255.0f, 1.0f};
    for (int c = 0; c < channels; ++c)
        pixel[c] = std::clamp(sum[c] * scale[c], 0.0f, highest[c]);
}

// The clamped pixels, premultiplied again for the next pass.
LUMIVANE_WIDE_FLOATS void clampRow(float *row, int width)
{
    for (int i = 0; i < width; ++i) {
        float pixel[channels];
        straighten(row + channels * i, pixel);
        const float factor[channels] = {pixel[3], pixel[3], pixel[3], 1.0f};
        for (int c = 0; c < channels; ++c)
            row[channels * i + c] = pixel[c] * factor[c];
    }
}

LUMIVANE_WIDE_FLOATS void storeRow(const float *__restrict row, int width, uchar *__restrict pixels)
{
    for (int i = 0; i < width; ++i) {
        float pixel[channels];
        straighten(row + channels * i, pixel);
        const float scale[channels] = {1.0f, 1.0f, 1.0f, 255.0f};
        for (int c = 0; c < channels; ++c)
            pixels[channels * i + c] = uchar(pixel[c] * scale[c] + 0.5f);
    }
}

// Source rows premultiplied on first use and kept while the vertical window still covers them: the windows of
// successive output rows only move forwards, so every row is converted once, and only a window's worth is held.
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
            premultiplyRow(m_source.constScanLine(y), m_source.width(), values);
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

// The picture between the two passes, premultiplied.
struct Plane
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float *row(int y) { return values.data() + ptrdiff_t(y) * width * channels; }
};

qint64 proportional(int given, int otherSide, int sameSide)
{
    return qMax<qint64>(1, qint64(std::trunc(double(otherSide) * given / sameSide)));
}

int toSide(qint64 value)
{
    return int(qMin<qint64>(value, std::numeric_limits<int>::max()));
}

} // namespace

QSize resizedFrameSize(int targetWidth, int targetHeight, bool keepAspect, QSize canvas)
{
    const int w = qMax(1, canvas.width());
    const int h = qMax(1, canvas.height());
    const bool hasWidth = targetWidth > 0;
    const bool hasHeight = targetHeight > 0;
    if (!hasWidth && !hasHeight)
        return QSize();
    if (!keepAspect) {
        if (hasWidth && hasHeight)
            return QSize(targetWidth, targetHeight);
        if (hasHeight)
            return QSize(toSide(proportional(targetHeight, w, h)), targetHeight);
        return QSize(targetWidth, toSide(proportional(targetWidth, h, w)));
    }
    double scale = hasWidth ? double(targetWidth) / w : double(targetHeight) / h;
    if (hasWidth && hasHeight)
        scale = std::min(scale, double(targetHeight) / h);
    const auto side = [scale](int length) { return toSide(qMax<qint64>(1, qint64(std::floor(scale * length + 0.5)))); };
    return QSize(side(w), side(h));
}

QImage resampleFrame(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty() || size.width() > largestFrameSide || size.height() > largestFrameSide)
        return QImage();
    const QImage source =
        picture.format() == QImage::Format_RGBA8888 ? picture : picture.convertToFormat(QImage::Format_RGBA8888);
    if (source.size() == size)
        return source;
    QImage result(size, QImage::Format_RGBA8888);
    if (result.isNull())
        return QImage();

    // ImageMagick filters first along the axis that leaves the smaller picture in between; the order changes the
    // clamping between the passes, so it is kept.
    const qint64 columns = size.width();
    const qint64 rows = size.height();
    const bool horizontalFirst = columns * (source.height() + rows) > rows * (source.width() + columns);
    const ResizeTaps across = resizeTaps(source.width(), size.width(), ResizeFilter::Mitchell);
    const ResizeTaps down = resizeTaps(source.height(), size.height(), ResizeFilter::Mitchell);
    Plane between;
    between.width = horizontalFirst ? size.width() : source.width();
    between.height = horizontalFirst ? source.height() : size.height();
    try {
        between.values.resize(size_t(between.width) * size_t(between.height) * channels);
        std::vector<const float *> window(size_t(down.stride));
        if (horizontalFirst) {
            std::vector<float> sourceRow(size_t(source.width()) * channels);
            for (int y = 0; y < source.height(); ++y) {
                premultiplyRow(source.constScanLine(y), source.width(), sourceRow.data());
                filterRow(sourceRow.data(), across, size.width(), between.row(y));
                clampRow(between.row(y), between.width);
            }
            std::vector<float> sum(size_t(size.width()) * channels);
            for (int y = 0; y < size.height(); ++y) {
                const int count = down.count[size_t(y)];
                for (int k = 0; k < count; ++k)
                    window[size_t(k)] = between.row(down.first[size_t(y)] + k);
                weighRows(window.data(), down.weights.data() + ptrdiff_t(y) * down.stride, count,
                          size.width() * channels, sum.data());
                storeRow(sum.data(), size.width(), result.scanLine(y));
            }
        } else {
            RowCache cache(source, down.stride);
            for (int y = 0; y < size.height(); ++y) {
                const int count = down.count[size_t(y)];
                for (int k = 0; k < count; ++k)
                    window[size_t(k)] = cache.row(down.first[size_t(y)] + k);
                weighRows(window.data(), down.weights.data() + ptrdiff_t(y) * down.stride, count,
                          source.width() * channels, between.row(y));
                clampRow(between.row(y), between.width);
            }
            std::vector<float> sum(size_t(size.width()) * channels);
            for (int y = 0; y < size.height(); ++y) {
                filterRow(between.row(y), across, size.width(), sum.data());
                storeRow(sum.data(), size.width(), result.scanLine(y));
            }
        }
    } catch (const std::bad_alloc &) {
        return QImage();
    }
    return result;
}
