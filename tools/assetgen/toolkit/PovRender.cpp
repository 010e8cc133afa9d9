/*
 * Renders POV-Ray scene text into pictures by starting one povray process per job and reading back
 * the file it writes. renderPov finds the program once, then lets a pool of threads claim jobs.
 * renderOne gives a claimed job its own temporary directory, and run forks the process there and
 * collects its exit status. Threads share only two atomics and write to separate slots, so no lock
 * is needed. addStripJobs and joinStrips stand at either end of this: the first cuts a large
 * picture into jobs, the second pastes the finished strips together, so renderPov must have
 * succeeded in between.
 */
#include "toolkit/PovRender.h"

#include <QPainter>
#include <QTemporaryDir>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace assetgen {

namespace {

// The regular-file test matters because access with X_OK also succeeds on a directory that may be
// entered.
bool isExecutable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Gathers the non-empty lines and joins the last count of them; a file that cannot be opened gives
// an empty string.
std::string lastLines(const std::string& path, int count) {
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out;
    // The size is compared first because the subtraction is unsigned and would wrap for a short
    // log. With 10 lines and a count of 6 it starts at index 4; with 3 lines it starts at 0.
    for (size_t i = lines.size() > size_t(count) ? lines.size() - count : 0; i < lines.size(); ++i)
        out += (out.empty() ? "" : "\n") + lines[i];
    return out;
}

// Runs program with args in dir, its output going to dir/log; returns the exit status or -1 with
// errno's message when it could not be started. No shell is involved.
int run(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
        std::string* whyNot) {
    // argv points into the strings of all, so all must not change once the pointers are taken.
    // Both are built before fork because the child must not allocate.
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = dir + "/log";
    int report[2];
    // This pipe tells a failed start from a program that ran. A successful exec closes the child's
    // write end through O_CLOEXEC and the parent reads end of file; a failed one sends errno
    // through it.
    if (::pipe2(report, O_CLOEXEC) != 0) return *whyNot = std::strerror(errno), -1;
    const pid_t pid = ::fork();
    if (pid < 0) {
        *whyNot = std::strerror(errno);
        ::close(report[0]), ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) ::dup2(out, 1), ::dup2(out, 2);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        if (::chdir(dir.c_str()) == 0) ::execv(program.c_str(), argv.data());
        // Reached only when chdir or execv failed. errno is saved before write can change it.
        const int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    // The parent had to close its own write end first, or this read would never see end of file.
    // It blocks only until the child has started the program or given up.
    int childErrno = 0;
    const bool execFailed = ::read(report[0], &childErrno, sizeof childErrno) == sizeof childErrno;
    ::close(report[0]);
    // The child is reaped even when exec failed, so no zombie stays behind. A wait interrupted by
    // a signal is taken up again.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the status, since a child that could not exec leaves with 127, which would
    // otherwise pass for the program's own exit code.
    if (execFailed) return *whyNot = std::strerror(childErrno), -1;
    if (WIFSIGNALED(status)) return *whyNot = "killed by signal " + std::to_string(WTERMSIG(status)), -1;
    return WEXITSTATUS(status);
}

// Runs one job from scene text to checked picture. *picture is assigned only after the file has
// loaded at the right size, and each failure puts a non-empty text in *error, which renderPov
// relies on to notice it. The directory goes when dir leaves scope, so the log must be read before
// returning.
bool renderOne(const std::string& program, const PovJob& job, QImage* picture, std::string* error) {
    QTemporaryDir dir;
    if (!dir.isValid()) return *error = "cannot make a temporary directory", false;
    const std::string d = dir.path().toStdString();
    {
        // The stream lives in its own block so that it is flushed and closed before povray opens
        // the file.
        std::ofstream f(d + "/scene.pov", std::ios::binary);
        f << job.scene;
        if (!f) return *error = "cannot write the scene text", false;
    }
    std::string whyNot;
    // Plain file names are enough, because run changes into d before starting the program.
    const int status = run(program, povrayArguments(job, "scene.pov", "out.png"), d, &whyNot);
    if (status < 0) return *error = "cannot run " + program + ": " + whyNot, false;
    if (status != 0)
        return *error = program + " failed (status " + std::to_string(status) + "): " + lastLines(d + "/log", 6), false;
    QImage img(QString::fromStdString(d + "/out.png"));
    if (img.isNull()) return *error = program + " wrote no picture: " + lastLines(d + "/log", 6), false;
    if (img.width() != job.width || img.height() != job.height)
        return *error = program + " wrote a " + std::to_string(img.width()) + "x" + std::to_string(img.height()) +
                        " picture, not " + std::to_string(job.width) + "x" + std::to_string(job.height),
               false;
    *picture = img.convertToFormat(QImage::Format_ARGB32);
    if (job.alpha && !job.window.isEmpty()) {
        // What lies outside the window was never traced: transparent, whatever povray left there.
        for (int y = 0; y < picture->height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
            for (int x = 0; x < picture->width(); ++x)
                if (!job.window.contains(x, y)) row[x] = 0;
        }
    } else if (!job.alpha) {
        // Without an alpha channel nothing is transparent but what lies outside the window.
        for (int y = 0; y < picture->height(); ++y) {
            // Rows can be read as QRgb because the picture was just converted to 32 bits a pixel.
            // Setting the top byte turns 0x00102030 into 0xff102030, which is fully opaque.
            auto* row = reinterpret_cast<QRgb*>(picture->scanLine(y));
            for (int x = 0; x < picture->width(); ++x)
                if (!job.window.isEmpty() && !job.window.contains(x, y)) row[x] = 0;
                else row[x] |= 0xff000000u;
        }
    }
    return true;
}

}  // namespace

// A VORKA_POVRAY that is set but not executable gives an empty result and does not fall back to
// PATH, so a wrong setting shows up instead of quietly picking another program.
std::string povrayProgram() {
    if (const char* env = std::getenv("VORKA_POVRAY"); env && *env) return isExecutable(env) ? env : std::string();
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && isExecutable(dir + "/povray")) return dir + "/povray";
    return {};
}

std::vector<std::string> povrayArguments(const PovJob& job, const std::string& input, const std::string& output) {
    std::vector<std::string> a{"+I" + input, "+O" + output, "+W" + std::to_string(job.width),
                               "+H" + std::to_string(job.height),
                               // PNG, no display, no pause, quiet.
                               "+FN", "-D", "-P", "-V", "-GD", "-GR", "-GS",
                               // Adaptive anti-aliasing without jitter, on one thread: the same
                               // text gives the same pixels every time.
                               "-J", "+WT1"};
    // The defaults give +A0.08 +AM2 +R2. Without anti-aliasing the threshold and depth are
    // ignored.
    if (job.antialias)
        a.insert(a.end(), {"+A" + povNumber(job.antialiasThreshold), "+AM2", "+R" + std::to_string(job.antialiasDepth)});
    else a.push_back("-A");
    if (job.alpha) a.push_back("+UA");
    if (!job.window.isEmpty()) {
        // Columns and rows are counted from 1 and the ends are included; 0 is the first edge.
        auto edge = [](int first) { return first == 0 ? std::string("0.0") : std::to_string(first + 1); };
        a.push_back("+SC" + edge(job.window.left()));
        // QRect::right() is the last column inside, so a window with left 10 and width 5 has right
        // 14 and gives +SC11 +EC15, five columns.
        a.push_back("+EC" + std::to_string(job.window.right() + 1));
        a.push_back("+SR" + edge(job.window.top()));
        a.push_back("+ER" + std::to_string(job.window.bottom() + 1));
    }
    return a;
}

bool renderPov(const std::vector<PovJob>& jobs, std::vector<QImage>* pictures, std::string* error, int parallel) {
    const std::string program = povrayProgram();
    if (program.empty()) {
        if (error)
            *error = "POV-Ray is not installed (no povray on PATH or at $VORKA_POVRAY): install the Debian package "
                     "povray";
        return false;
    }
    // Sized before the threads start, so that the slots never move while workers write to them.
    pictures->assign(jobs.size(), QImage());
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // next++ hands each index to one thread only. After a failure no new job is claimed, but
        // those already running finish, so some pictures may stay null.
        for (size_t i; !failed && (i = next++) < jobs.size();)
            if (!renderOne(program, jobs[i], &(*pictures)[i], &errors[i])) failed = true;
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The next
    // line keeps 8 cores from starting 8 threads for 3 jobs.
    unsigned n = parallel > 0 ? unsigned(parallel) : std::max(1u, std::thread::hardware_concurrency());
    n = std::min<unsigned>(n, static_cast<unsigned>(std::max<size_t>(1, jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    // Safe to read without locks once the threads are joined. When several jobs failed, the one
    // with the lowest index is reported.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!errors[i].empty()) {
            if (error) *error = "render " + std::to_string(i) + " of " + std::to_string(jobs.size()) + ": " + errors[i];
            return false;
        }
    return true;
}

std::string povNumber(double v) {
    // Anything that would round to zero becomes plain 0, so that a tiny negative does not print as
    // -0.
    if (std::fabs(v) < 5e-5) v = 0;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;  // no locale
    std::string s(buf, end);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // Together with the loop above this turns 2.5000 into 2.5 and 3.0000 into 3.
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string povVector(double x, double y, double z) {
    return "<" + povNumber(x) + ", " + povNumber(y) + ", " + povNumber(z) + ">";
}

void addStripJobs(std::vector<PovJob>* jobs, const std::string& scene, int width, int height, int strips,
                  bool antialias) {
    for (int k = 0; k < strips; ++k) {
        // Each strip's bottom is the next one's top by the same division, so there are no gaps or
        // overlaps: height 100 in 3 strips gives rows 0-33, 33-66 and 66-100, ends excluded. Keep
        // strips no greater than height, since a strip without rows would be an empty window,
        // which means the whole picture.
        const int top = height * k / strips, bottom = height * (k + 1) / strips;
        jobs->push_back({scene, width, height, QRect(0, top, width, bottom - top), false, antialias});
    }
}

// jobs and pictures must run in parallel, and the strips must share the size and alpha of
// jobs[first].
QImage joinStrips(const std::vector<PovJob>& jobs, const std::vector<QImage>& pictures, size_t first, int strips) {
    // A render over a transparent ground keeps its transparency.
    QImage whole(jobs[first].width, jobs[first].height, jobs[first].alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    whole.fill(Qt::transparent);
    QPainter p(&whole);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Each rendered strip is a full-size picture, so its window is both the part to copy and the
    // place to put it. Source mode copies the pixels, alpha included, instead of blending them.
    for (size_t k = first; k < first + size_t(strips); ++k) p.drawImage(jobs[k].window.topLeft(), pictures[k], jobs[k].window);
    return whole;
}

}  // namespace assetgen
