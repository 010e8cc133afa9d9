// The nearest-neighbour mapping every stretched draw uses along one axis: index i of a
// destination span of dLen pixels shows source offset floor((2i + 1) sLen / (2 dLen)), the source
// pixel under the centre of the destination pixel. Spans are at most 2^31 - 1 long, so the
// products fit 64 bits; only offsets far outside a span need more.
#pragma once

namespace vorka::display {

// The source offset index i shows (0 <= i < dLen).
inline long long SourceOffset(long long i, long long sLen, long long dLen) { return (2 * i + 1) * sLen / (2 * dLen); }

// The first destination index that shows a source offset of at least s (0 for any s <= 0; dLen or
// more when no index of the span does).
inline long long FirstShowing(long long s, long long sLen, long long dLen) {
    const __int128 num = static_cast<__int128>(2 * dLen) * s - sLen, den = 2 * sLen;
    return num <= 0 ? 0 : static_cast<long long>((num + den - 1) / den);
}

}  // namespace vorka::display
