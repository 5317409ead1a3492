// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// ImageMagick's MagickEpsilon, which it adds to the sampling centre and uses to guard its reciprocals.
constexpr double magickEpsilon = 1.0e-12;

// The filters ImageMagick 6's "-resize" picks by itself: Lanczos to reduce an opaque full-colour picture, Mitchell
// (B = C = 1/3) to enlarge one, or for a picture with alpha or one it holds as a palette.
enum class ResizeFilter { Lanczos, Mitchell };

// For every output position along one axis, the first input index and its normalised weights, padded to one count
// for all positions so that each position's weights lie at a fixed stride, as ImageMagick 6's HorizontalFilter and
// VerticalFilter compute them: the filter widened by the reduction factor, sampled at the pixel centres.
struct ResizeTaps
{
    int stride = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
};

ResizeTaps resizeTaps(int inputLength, int outputLength, ResizeFilter filter);

// The loops over contiguous floats of the resizing, each float computed on its own, also come in an AVX2 build,
// chosen when the program starts on a processor that has it: eight floats at a time where SSE2 takes four, and for
// weighRows sums held in registers. Each float is computed by the same operations in the same order either way (AVX2
// brings no fused multiply-add), so the pixels are the same on every processor.
#define LUMIVANE_WIDE_FLOATS __attribute__((target_clones("avx2", "default")))

// One output row of the pass down the columns: the sum of the window's rows, `floats` values each, by their
// weights. In blocks of a row at a time, so that the sums stay in registers while every row of the window adds to
// them.
void weighRows(const float *const *rows, const float *weights, int count, int floats, float *output);
