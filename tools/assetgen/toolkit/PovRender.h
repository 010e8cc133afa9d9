// Pictures of lit forms rendered by POV-Ray: a scene's text goes in, a picture comes out. Each
// render runs its own povray process (one thread, no jitter, so a scene text always gives the
// same pixels) in a temporary directory that is removed afterwards; many renders run at once,
// one per core.
#pragma once

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace assetgen {

struct PovJob {
    std::string scene;  // the whole scene description
    int width = 0, height = 0;
    // Only these pixels are traced (the rest of the picture is left transparent); empty traces
    // all. The camera is the whole picture's either way, so a window's pixels equal the same
    // pixels of a full render.
    QRect window;
    // Keeps an alpha channel: rays that hit nothing are transparent, for figures laid over a
    // background rendered apart.
    bool alpha = false;
    // Adaptive anti-aliasing; a picture rendered larger than it is shown and averaged down is
    // smooth without it.
    bool antialias = true;
    // How far a pixel may differ from its neighbours before it is traced again, and how deep
    // those traces go. A soft picture (glowing gas) takes a coarse threshold and one level, so
    // that only its hard edges are refined.
    double antialiasThreshold = 0.08;
    int antialiasDepth = 2;
};

// The povray program: $VORKA_POVRAY when set, otherwise "povray" found on PATH; empty when there
// is none.
std::string povrayProgram();

// The command-line arguments of one render (without the program), reading `input` and writing
// `output`, both relative to the render's directory.
std::vector<std::string> povrayArguments(const PovJob& job, const std::string& input, const std::string& output);

// Renders every job, up to `parallel` at a time (0: one per core). Each picture is ARGB32 at the
// job's size. On failure returns false and says which job failed and what povray said.
bool renderPov(const std::vector<PovJob>& jobs, std::vector<QImage>* pictures, std::string* error,
               int parallel = 0);

// A large picture as horizontal strips, one job each, so that it renders on every core; a strip's
// pixels equal a whole render's, since the camera is the whole picture's. Appends `strips` jobs.
void addStripJobs(std::vector<PovJob>* jobs, const std::string& scene, int width, int height, int strips,
                  bool antialias);
// The picture put together from the `strips` rendered strips that start at jobs[first].
QImage joinStrips(const std::vector<PovJob>& jobs, const std::vector<QImage>& pictures, size_t first, int strips);

// Numbers written into scene text: fixed, locale-free, short.
std::string povNumber(double v);
std::string povVector(double x, double y, double z);

}  // namespace assetgen
