// The present path on a real X server: changed rectangles of the back buffer (memory shared with
// the server) put on a window and waited for, as a tick's present does. The time per pixel is the
// server's copy plus our requests. Needs a display; without one every case is skipped:
//   XVFB_SCREEN=1920x1080x24 scripts/with-xvfb build/bench/vorka_present_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/X11Support.h"

namespace {

using namespace vorka;
namespace x11 = qtplatform::x11;

constexpr int Width = 1920, Height = 1080;

struct Screen {
    std::unique_ptr<QWidget> window;
    std::shared_ptr<uint32_t> pixels;  // the back buffer, shared with the server
};

Screen& TheScreen() {
    static Screen screen = [] {
        Screen s;
        if (!std::getenv("DISPLAY")) return s;
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "vorka_present_bench";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        s.window = std::make_unique<QWidget>();
        s.window->setAttribute(Qt::WA_NativeWindow);
        s.window->resize(Width, Height);
        s.window->show();
        // Until the server shows it: a window that is not viewable clips every put to nothing.
        for (int i = 0; i < 1000 && !(s.window->windowHandle() && s.window->windowHandle()->isExposed()); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!x11::available() || !s.window->windowHandle()->isExposed()) return s;
        s.pixels = x11::sharedPixels(Width, Height);
        return s;
    }();
    return screen;
}

// range(0) pixels in range(1) rectangles of equal size, side by side along a diagonal.
void PresentChangedPixels(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.pixels) {
        state.SkipWithError("needs an X display with shared memory (run it under scripts/with-xvfb)");
        return;
    }
    const long long pixels = state.range(0);
    const int count = static_cast<int>(state.range(1));
    const long long each = pixels / count;
    // Rectangles of 4:3 shape, as the scenes' figures are.
    int w = 1;
    while (static_cast<long long>(w + 1) * (w + 1) * 3 / 4 <= each) ++w;
    const int h = static_cast<int>(each / w);
    std::vector<platform::Rect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({(Width - w) * i / std::max(1, count - 1), (Height - h) * i / std::max(1, count - 1), w, h});
    const platform::PixelView view{s.pixels.get(), Width, Height, Width};
    uint32_t colour = 0x101010;
    for (auto _ : state) {
        // Something to draw each round, as a tick has.
        state.PauseTiming();
        for (const platform::Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; y += 7) s.pixels.get()[static_cast<size_t>(y) * Width + r.x] = colour;
        colour ^= 0x00FF00;
        state.ResumeTiming();
        for (const platform::Rect& r : rects) x11::putPixels(s.window->winId(), view, r, r.x, r.y);
        x11::flush();
    }
    // Pixels per second; a present's fixed cost shows as the time of the smallest case.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(w) * h * count);
}
BENCHMARK(PresentChangedPixels)
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Args({500'000, 1})
    ->Args({500'000, 4})
    ->Args({500'000, 16})
    ->Args({100'000, 16})
    ->Args({100'000, 64})
    ->Args({Width * Height, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
