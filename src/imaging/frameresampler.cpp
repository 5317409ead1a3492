// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresampler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

// ImageMagick's MagickEpsilon, which it adds to the sampling centre and uses to guard its reciprocals.
constexpr double epsilon = 1.0e-12;
constexpr double mitchellSupport = 2.0;

double mitchell(double x)
{
    constexpr double b = 1.0 / 3.0;
    constexpr double c = 1.0 / 3.0;
    x = std::fabs(x);
    if (x < 1.0)
        return (1.0 - b / 3.0) + x * x * ((-3.0 + 2.0 * b + c) + x * (2.0 - 1.5 * b - c));
    if (x < 2.0)
        return (4.0 / 3.0 * b + 4.0 * c) + x * ((-2.0 * b - 8.0 * c) + x * ((b + 5.0 * c) + x * (-b / 6.0 - c)));
    return 0.0;
}

double perceptibleReciprocal(double x)
{
    const double sign = x < 0.0 ? -1.0 : 1.0;
    return sign * x >= epsilon ? 1.0 / x : sign / epsilon;
}

// One output position: the first input index and the weights of the inputs from there on.
struct Contribution
{
    int first = 0;
    std::vector<double> weights;
};

std::vector<Contribution> contributions(int inputLength, int outputLength)
{
    const double factor = double(outputLength) / inputLength;
    double scale = std::max(1.0 / factor + epsilon, 1.0);
    double support = scale * mitchellSupport;
    if (support < 0.5) {
        support = 0.5;
        scale = 1.0;
    }
    scale = perceptibleReciprocal(scale);

    std::vector<Contribution> result(static_cast<size_t>(outputLength));
    for (int position = 0; position < outputLength; ++position) {
        const double centre = (position + 0.5) / factor + epsilon;
        const int start = int(std::max(centre - support + 0.5, 0.0));
        const int stop = int(std::min(centre + support + 0.5, double(inputLength)));
        Contribution &contribution = result[size_t(position)];
        contribution.first = start;
        double density = 0.0;
        for (int input = start; input < stop; ++input) {
            const double weight = mitchell(scale * (input - centre + 0.5));
            contribution.weights.push_back(weight);
            density += weight;
        }
        if (density != 0.0 && density != 1.0) {
            density = perceptibleReciprocal(density);
            for (double &weight : contribution.weights)
                weight *= density;
        }
    }
    return result;
}

// Straight colour in 0..255 and alpha in 0..1, four values a pixel, so that the second pass reads what the first
// wrote without rounding in between.
struct Plane
{
    int width = 0;
    int height = 0;
    std::vector<float> values;
};

// Colours are weighted by alpha and divided by the summed weight of alpha; alpha itself by the plain weights.
// `read(x, y, rgba)` gives a pixel of the input, `write(x, y, rgba)` takes one of the output.
template <typename Read, typename Write>
void filter(int inputLength, int outputLength, int across, bool horizontal, Read read, Write write)
{
    const std::vector<Contribution> taps = contributions(inputLength, outputLength);
    for (int line = 0; line < across; ++line) {
        for (int position = 0; position < outputLength; ++position) {
            const Contribution &contribution = taps[size_t(position)];
            double red = 0, green = 0, blue = 0, alpha = 0, gamma = 0;
            for (size_t i = 0; i < contribution.weights.size(); ++i) {
                const int source = contribution.first + int(i);
                float p[4];
                if (horizontal)
                    read(source, line, p);
                else
                    read(line, source, p);
                const double weight = contribution.weights[i];
                const double weightedAlpha = weight * p[3];
                red += weightedAlpha * p[0];
                green += weightedAlpha * p[1];
                blue += weightedAlpha * p[2];
                alpha += weight * p[3];
                gamma += weightedAlpha;
            }
            gamma = perceptibleReciprocal(gamma);
            const float q[4] = {float(std::clamp(gamma * red, 0.0, 255.0)),
                                float(std::clamp(gamma * green, 0.0, 255.0)),
                                float(std::clamp(gamma * blue, 0.0, 255.0)), float(std::clamp(alpha, 0.0, 1.0))};
            if (horizontal)
                write(position, line, q);
            else
                write(line, position, q);
        }
    }
}

uchar toByte(double value)
{
    return uchar(std::clamp(std::lround(value), 0L, 255L));
}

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
    Plane between;
    between.width = horizontalFirst ? size.width() : source.width();
    between.height = horizontalFirst ? source.height() : size.height();
    try {
        between.values.resize(size_t(between.width) * size_t(between.height) * 4);
    } catch (const std::bad_alloc &) {
        return QImage();
    }

    const auto readSource = [&source](int x, int y, float *p) {
        const uchar *pixel = source.constScanLine(y) + 4 * x;
        p[0] = pixel[0];
        p[1] = pixel[1];
        p[2] = pixel[2];
        p[3] = pixel[3] / 255.0f;
    };
    const auto writeBetween = [&between](int x, int y, const float *q) {
        std::copy(q, q + 4, between.values.begin() + (ptrdiff_t(y) * between.width + x) * 4);
    };
    const auto readBetween = [&between](int x, int y, float *p) {
        const auto from = between.values.begin() + (ptrdiff_t(y) * between.width + x) * 4;
        std::copy(from, from + 4, p);
    };
    const auto writeResult = [&result](int x, int y, const float *q) {
        uchar *pixel = result.scanLine(y) + 4 * x;
        pixel[0] = toByte(q[0]);
        pixel[1] = toByte(q[1]);
        pixel[2] = toByte(q[2]);
        pixel[3] = toByte(double(q[3]) * 255.0);
    };
    if (horizontalFirst) {
        filter(source.width(), size.width(), source.height(), true, readSource, writeBetween);
        filter(source.height(), size.height(), size.width(), false, readBetween, writeResult);
    } else {
        filter(source.height(), size.height(), source.width(), false, readSource, writeBetween);
        filter(source.width(), size.width(), size.height(), true, readBetween, writeResult);
    }
    return result;
}
