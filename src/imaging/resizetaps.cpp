// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/resizetaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The limit at 0 is 1, where the division would give 0 / 0.
double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double a = M_PI * x;
    return std::sin(a) / a;
}

// Three lobes of sinc under a sinc window three times as wide.
double lanczos(double x)
{
    x = std::fabs(x);
    return x < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// Two cubic pieces that meet at 1/18 for x = 1 and fall to 0 at x = 2, hence the support of 2 in
// resizeTaps().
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

// 1 / x, held to 1 / magickEpsilon in size with the sign kept, so a value near zero cannot yield
// infinity.
double perceptibleReciprocal(double x)
{
    const double sign = x < 0.0 ? -1.0 : 1.0;
    return sign * x >= magickEpsilon ? 1.0 / x : sign / magickEpsilon;
}

} // namespace

ResizeTaps resizeTaps(int inputLength, int outputLength, ResizeFilter filter)
{
    const double filterSupport = filter == ResizeFilter::Lanczos ? 3.0 : 2.0;
    const double factor = double(outputLength) / inputLength;
    // Shrinking widens the filter to cover every input pixel: 4000 to 1000 gives a scale of about
    // 4 and a Lanczos support of about 12. Enlarging keeps the scale at 1.
    double scale = std::max(1.0 / factor + magickEpsilon, 1.0);
    double support = scale * filterSupport;
    if (support < 0.5) {
        support = 0.5;
        scale = 1.0;
    }
    // From here on it turns a distance in input pixels into filter units, about 0.25 a pixel in
    // that example.
    scale = perceptibleReciprocal(scale);

    ResizeTaps taps;
    taps.stride = int(2.0 * support + 3.0);
    taps.first.resize(size_t(outputLength));
    taps.count.resize(size_t(outputLength));
    // Slots beyond a position's count stay zero.
    taps.weights.assign(size_t(outputLength) * size_t(taps.stride), 0.0f);
    std::vector<double> weights;
    for (int position = 0; position < outputLength; ++position) {
        // The output pixel's centre in input coordinates. For position 0 of that example it is
        // about 2, and the window is cut at the edge to inputs 0 to 13.
        const double centre = (position + 0.5) / factor + magickEpsilon;
        const int start = int(std::max(centre - support + 0.5, 0.0));
        const int stop = std::min(int(std::min(centre + support + 0.5, double(inputLength))), start + taps.stride);
        weights.clear();
        double density = 0.0;
        for (int input = start; input < stop; ++input) {
            const double at = scale * (input - centre + 0.5);
            const double weight = filter == ResizeFilter::Lanczos ? lanczos(at) : mitchell(at);
            weights.push_back(weight);
            density += weight;
        }
        // Makes the weights sum to 1, so flat areas keep their value even where the edge cuts the
        // window.
        if (density != 0.0 && density != 1.0) {
            density = perceptibleReciprocal(density);
            for (double &weight : weights)
                weight *= density;
        }
        taps.first[size_t(position)] = start;
        taps.count[size_t(position)] = int(weights.size());
        std::copy(weights.begin(), weights.end(), taps.weights.begin() + std::ptrdiff_t(position) * taps.stride);
    }
    return taps;
}

// Writes the weighted sum of the rows, `floats` values long. The output must not overlap any row,
// as __restrict promises the compiler.
LUMIVANE_WIDE_FLOATS void weighRows(const float *const *rows, const float *weights, int count, int floats,
                                    float *__restrict output)
{
    // Sums gather in a small local array and each output block is written once; 100 floats go as
    // 64 and then 36.
    constexpr int block = 64;
    for (int start = 0; start < floats; start += block) {
        const int length = std::min(block, floats - start);
        float sum[block] = {};
        for (int k = 0; k < count; ++k) {
            const float *__restrict row = rows[k] + start;
            const float weight = weights[k];
            for (int i = 0; i < length; ++i)
                sum[i] += weight * row[i];
        }
        std::copy(sum, sum + length, output + start);
    }
}
