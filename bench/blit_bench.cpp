// What a tick's drawing costs: stretched plain and keyed blits of a full 512 x 384 picture to a
// 1920 x 1080 back buffer, the full-area unstretched copy a present makes, and a plain memcpy of
// the same bytes for comparison. Items are destination pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/Blit.h"

namespace {

using namespace vorka;
using namespace vorka::display;

class NullProbe : public platform::DrawProbe {
public:
    void surfaceOperation(const platform::BlitRecord&) override {}
};

constexpr int BackW = 1920, BackH = 1080;

// A sheet with about a third of its pixels the key colour, in short irregular runs.
Surface Sheet() {
    Surface s("sheet", 512, 384);
    uint32_t state = 12345;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            s.setPixel(x, y, (state >> 24) % 3 == 0 ? 0u : (state >> 8) & 0xFFFFFF);
        }
    s.setColorKey();
    return s;
}

// A figure as the scenes' pages hold it: colour numbers, an opaque body (an ellipse with some
// holes) on the key colour around it.
Surface FigurePage() {
    Picture p;
    p.width = 314;
    p.height = 352;
    p.palette.assign(256, 0u);
    for (int i = 1; i < 256; ++i) p.palette[i] = 0x00010101u * static_cast<uint32_t>(i);
    uint32_t state = 777;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            state = state * 1664525u + 1013904223u;
            const double dx = (x - 157) / 120.0, dy = (y - 176) / 170.0;
            const bool body = dx * dx + dy * dy < 1.0 && (state >> 24) % 23 != 0;
            p.indices.push_back(body ? static_cast<uint8_t>(1 + (state >> 16) % 255) : 0);
        }
    Surface s = Surface::fromPicture("page", std::move(p));
    s.setColorKey();
    return s;
}

void Count(benchmark::State& state, long long pixels) {
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * static_cast<long long>(sizeof(uint32_t)));
}

void StretchBlit(benchmark::State& state, uint32_t flags) {
    NullProbe probe;
    Blitter blitter(probe);
    Surface sheet = Sheet();
    Surface back("back buffer", BackW, BackH);
    for (auto _ : state) {
        blitter.blt(back, Rect{0, 0, BackW, BackH}, sheet, sheet.bounds(), flags);
        benchmark::DoNotOptimize(back.row(0));
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<long long>(BackW) * BackH);
}

// One figure of a big scene at 1920 x 1080 (2.8125 x): its backdrop plain, then the figure keyed,
// both from indexed pages; items are the destination pixels of one of the two.
void FigureTick(benchmark::State& state, bool keyed) {
    NullProbe probe;
    Blitter blitter(probe);
    const Surface page = FigurePage();
    Surface back("back buffer", BackW, BackH);
    const Rect to{240, 90, 883, 990};
    for (auto _ : state) {
        blitter.blt(back, to, page, page.bounds(), keyed ? bltflags::Keyed : bltflags::Plain);
        benchmark::DoNotOptimize(back.row(0));
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<long long>(to.w) * to.h);
}
void BM_FigurePlainIndexed_314x352_to_883x990(benchmark::State& state) { FigureTick(state, false); }
void BM_FigureKeyedIndexed_314x352_to_883x990(benchmark::State& state) { FigureTick(state, true); }
BENCHMARK(BM_FigurePlainIndexed_314x352_to_883x990);
BENCHMARK(BM_FigureKeyedIndexed_314x352_to_883x990);

void BM_StretchPlain_512x384_to_1920x1080(benchmark::State& state) { StretchBlit(state, bltflags::Plain); }
void BM_StretchKeyed_512x384_to_1920x1080(benchmark::State& state) { StretchBlit(state, bltflags::Keyed); }

void BM_BltFastCopy_1920x1080(benchmark::State& state) {
    NullProbe probe;
    Blitter blitter(probe);
    Surface from = Sheet();
    Surface src("back buffer", BackW, BackH);
    blitter.blt(src, src.bounds(), from, from.bounds(), bltflags::Plain);
    Surface dst("screen", BackW, BackH);
    for (auto _ : state) {
        blitter.bltFast(dst, 0, 0, src, src.bounds(), bltflags::FastWait);
        benchmark::DoNotOptimize(dst.row(0));
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<long long>(BackW) * BackH);
}

void BM_Memcpy_1920x1080(benchmark::State& state) {
    std::vector<uint32_t> src(static_cast<size_t>(BackW) * BackH, 0x00204060);
    std::vector<uint32_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<long long>(BackW) * BackH);
}

// The rising transition's step: the back buffer moved up onto itself.
void BM_BltFastScrollUp_1920x1080(benchmark::State& state) {
    NullProbe probe;
    Blitter blitter(probe);
    Surface back("back buffer", BackW, BackH);
    const int shift = 34;  // 12 design rows at 1080 / 384
    for (auto _ : state) {
        blitter.bltFast(back, 0, 0, back, Rect{0, shift, BackW, BackH - shift}, bltflags::FastWait);
        benchmark::DoNotOptimize(back.row(0));
        benchmark::ClobberMemory();
    }
    Count(state, static_cast<long long>(BackW) * (BackH - shift));
}

BENCHMARK(BM_StretchPlain_512x384_to_1920x1080);
BENCHMARK(BM_StretchKeyed_512x384_to_1920x1080);
BENCHMARK(BM_BltFastCopy_1920x1080);
BENCHMARK(BM_BltFastScrollUp_1920x1080);
BENCHMARK(BM_Memcpy_1920x1080);

}  // namespace
