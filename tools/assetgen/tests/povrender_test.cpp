// The POV-Ray renderer: the arguments it passes, that a render has the size asked for and the
// same pixels every time, that a window equals the same pixels of a whole render, and that every
// way a render can fail says so instead of giving a blank picture. The hand-laid wall laid flat
// and trimmed to a shape. And the pit's and the forge's scene text.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/Scene17Pov.h"
#include "art/Scene18Pov.h"
#include "toolkit/PovRender.h"
#include "toolkit/PovWall.h"

namespace assetgen {
namespace {

const char* kSphere = R"(#version 3.7;
global_settings { assumed_gamma 1.0 }
camera { orthographic location <0, 0, -5> right x * 4 up y * 3 look_at 0 }
light_source { <3, 4, -5> rgb 1 }
sphere { 0, 1 pigment { granite color_map { [0 rgb <1, 0.5, 0.1>] [1 rgb <0.2, 0.1, 0.1>] } } }
)";

// Sets an environment variable for the life of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) had_ = true, old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() { had_ ? (void)::setenv(name_, old_.c_str(), 1) : (void)::unsetenv(name_); }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(PovRender, ArgumentsAskForAQuietDeterministicPngOfTheWindow) {
    PovJob job{kSphere, 96, 72, QRect(10, 0, 20, 8), true};
    const std::vector<std::string> a = povrayArguments(job, "in.pov", "out.png");
    for (const char* want : {"+Iin.pov", "+Oout.png", "+W96", "+H72", "+FN", "-D", "-J", "+WT1", "+UA", "+SC11",
                             "+EC30", "+SR0.0", "+ER8"})
        EXPECT_TRUE(has(a, want)) << want;
    job.window = QRect();
    job.alpha = false;
    const std::vector<std::string> whole = povrayArguments(job, "in.pov", "out.png");
    for (const char* absent : {"+UA", "+SC11", "+SR0.0"}) EXPECT_FALSE(has(whole, absent)) << absent;
}

TEST(PovRender, AntiAliasingArgumentsFollowTheJob) {
    struct Case {
        bool antialias;
        double threshold;
        int depth;
        std::vector<std::string> want, absent;
    };
    const Case cases[] = {
        {true, 0.08, 2, {"+A0.08", "+AM2", "+R2"}, {"-A"}},
        {true, 0.3, 1, {"+A0.3", "+AM2", "+R1"}, {"-A", "+A0.08", "+R2"}},
        {false, 0.3, 1, {"-A"}, {"+A0.3", "+AM2", "+R1"}},
    };
    for (const Case& c : cases) {
        PovJob job{kSphere, 96, 72, {}, false, c.antialias};
        job.antialiasThreshold = c.threshold;
        job.antialiasDepth = c.depth;
        const std::vector<std::string> a = povrayArguments(job, "in.pov", "out.png");
        for (const std::string& w : c.want) EXPECT_TRUE(has(a, w)) << w << " for threshold " << c.threshold;
        for (const std::string& w : c.absent) EXPECT_FALSE(has(a, w)) << w << " for threshold " << c.threshold;
    }
    // A job that says nothing keeps the fine default.
    EXPECT_TRUE(has(povrayArguments(PovJob{kSphere, 96, 72, {}}, "in.pov", "out.png"), "+A0.08"));
}

TEST(PovRender, ATinySceneHasItsSizeItsPictureAndTheSamePixelsEveryTime) {
    std::vector<QImage> first, second;
    std::string error;
    ASSERT_TRUE(renderPov({{kSphere, 64, 48, {}, false}, {kSphere, 64, 48, {}, false}}, &first, &error)) << error;
    ASSERT_TRUE(renderPov({{kSphere, 64, 48, {}, false}}, &second, &error)) << error;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].size(), QSize(64, 48));
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0], second[0]);
    // The sphere is there, lit, and the ground around it is black.
    EXPECT_GT(qRed(first[0].pixel(32, 24)), 20);
    EXPECT_EQ(first[0].pixel(1, 1) & 0xffffff, 0u);
}

TEST(PovRender, AWindowHoldsTheSamePixelsAsAWholeRenderAndNothingElse) {
    const QRect win(20, 10, 24, 20);
    std::vector<QImage> pics;
    std::string error;
    ASSERT_TRUE(renderPov({{kSphere, 64, 48, {}, false}, {kSphere, 64, 48, win, false}}, &pics, &error)) << error;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (win.contains(x, y))
                ASSERT_EQ(pics[1].pixel(x, y), pics[0].pixel(x, y)) << x << "," << y;
            else
                ASSERT_EQ(qAlpha(pics[1].pixel(x, y)), 0) << x << "," << y;
        }
}

// A picture rendered in strips over a transparent ground keeps its transparency where the rays
// found nothing, so a part seen through it (a sky behind a window) shows there.
TEST(PovRender, StripsOfATransparentRenderStayTransparentAroundTheForm) {
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, kSphere, 64, 48, 3, false);
    for (PovJob& j : jobs) j.alpha = true;
    std::vector<QImage> pics;
    std::string error;
    ASSERT_TRUE(renderPov(jobs, &pics, &error)) << error;
    const QImage whole = joinStrips(jobs, pics, 0, 3);
    EXPECT_EQ(qAlpha(whole.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(whole.pixel(32, 24)), 255);
    EXPECT_GT(qRed(whole.pixel(32, 24)), 20);
}

TEST(PovRender, FailuresSayWhatWentWrong) {
    struct Case {
        const char* what;
        const char* program;  // VORKA_POVRAY, or null to keep the real one
        std::string scene;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a scene povray cannot parse", nullptr, "#version 3.7;\nsphere { 0, 1 pigment { rgb 1 }\n", "failed"},
        {"no povray at all", "/nonexistent/povray", kSphere, "not installed"},
        {"a povray that writes nothing", "/bin/true", kSphere, "wrote no picture"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ScopedEnv> env;
        if (c.program) env = std::make_unique<ScopedEnv>("VORKA_POVRAY", c.program);
        std::vector<QImage> pics;
        std::string error;
        EXPECT_FALSE(renderPov({{c.scene, 32, 24, {}, false}}, &pics, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PovRender, NumbersAreShortFixedAndLocaleFree) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"}, {1.5, "1.5"}, {-0.25, "-0.25"}, {2.0 / 3, "0.6667"}, {-1e-7, "0"}, {12, "12"}};
    for (const auto& [v, s] : cases) EXPECT_EQ(povNumber(v), s) << v;
    EXPECT_EQ(povVector(1, -2, 0.5), "<1, -2, 0.5>");
}

// A flat wall of stones trimmed to its left half, seen square on: stones (lit, every one with
// its own shade) fill the left half up to the trim and nothing at all is laid right of it.
TEST(HandLaidWall, AFlatWallTrimmedToAShapeLaysStonesOnlyInsideIt) {
    StoneWallLayout flat{"", "<0, 0, 0.22>", "-1.6", "1.6", "0.3 + 0.2 * rand(R)", "0.4", "-2.2 - 0.3 * rand(R)", "2.2",
                         "texture { pigment { rgb Tone * 0.5 } }", "", "",
                         "object { box { <-3, -3, -1>, <0, 3, 1> } pigment { rgb 0.5 } }"};
    const std::string text = handLaidWall(flat);
    EXPECT_EQ(text.find("WallR"), std::string::npos) << "a flat wall has no curve";
    const std::string scene = std::string(R"(#version 3.7;
global_settings { assumed_gamma 1.0 }
camera { orthographic location <0, 0, -5> right x * 4 up y * 3 look_at 0 }
light_source { <0, 0, -10> rgb 1 }
#declare R = seed(5);
)") + text;
    std::vector<QImage> pics;
    std::string error;
    ASSERT_TRUE(renderPov({{scene, 80, 60, {}, false}}, &pics, &error)) << error;
    const QImage& img = pics[0];
    int lit = 0;
    std::vector<int> shades;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const int red = qRed(img.pixel(x, y));
            if (x >= 41) {
                ASSERT_EQ(img.pixel(x, y) & 0xffffff, 0u) << "stone right of the trim at " << x << "," << y;
            }
            if (x < 39 && red > 10) ++lit, shades.push_back(red);
        }
    EXPECT_GT(lit, 39 * 60 / 2) << "the left half is laid with stone";
    std::sort(shades.begin(), shades.end());
    EXPECT_GT(shades[shades.size() * 9 / 10] - shades[shades.size() / 10], 15) << "the stones differ in shade";
}

TEST(PitScene, TheSerpentIsOneBodyOfItsSpineWithItsHeadAtTheSpinesEnd) {
    SerpentPose pose;
    for (int i = 0; i < 12; ++i) {
        pose.x.push_back(0.5), pose.y.push_back(-1.9 + i * 0.3), pose.z.push_back(1.5), pose.radius.push_back(0.2);
        pose.dx.push_back(0), pose.dy.push_back(0), pose.dz.push_back(0);
    }
    pose.jaw = 1, pose.fire = 1;
    const std::string text = pitSerpent(pose);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("clipped_by { plane { -y, -LavaY"), 1u);  // one body, cut at the lava
    EXPECT_EQ(count("  sphere { <0.5, "), 12u);  // one component per spine point
    EXPECT_EQ(count("object { SerpentHead(1, 1)"), 1u);
    EXPECT_NE(text.find("translate <0.5, 1.4, 1.5>"), std::string::npos);  // the head on the spine's end
    EXPECT_NE(text.find("torus"), std::string::npos);                     // where it leaves the lava
    const std::string set = pitHeader(true) + pitSet();
    for (const char* want : {"camera", "light_source", "LavaPig", "Brazier(BrL)", "Brazier(BrR)", "superellipsoid"})
        EXPECT_NE(set.find(want), std::string::npos) << want;
}

// Where the hammer's head is in a frame of the smith, in the picture's plane.
std::pair<double, double> hammerHead(int frame) {
    const SmithPose p = smithPose(frame);
    const double a = p.hammerAngle * 3.141592653589793 / 180;
    return {p.hammerHand.x + 0.44 * std::cos(a), p.hammerHand.y + 0.44 * std::sin(a)};
}
double headStep(int from, int to) {
    const auto [ax, ay] = hammerHead(from);
    const auto [bx, by] = hammerHead(to);
    return std::hypot(bx - ax, by - ay);
}

TEST(ForgeScene, TheLoopsJoinAndTheBlowsHaveWeight) {
    // The idle loop's last cell (23) shows its first, and the blows start where the loop ends.
    EXPECT_EQ(forgeSmith(smithPose(23)), forgeSmith(smithPose(0)));
    EXPECT_LT(headStep(22, 24), 0.02);
    // The blows end where the loop takes over again at frame 8.
    EXPECT_LT(headStep(44, 8), 0.03);
    // Each blow hangs at the top and falls fast: the head travels far less over the top than in
    // the fall, and lands on the bar (where it rests in the loop) at the blow.
    for (const auto& [top, fall, blow] : {std::tuple{28, 30, 31}, std::tuple{34, 36, 37}}) {
        EXPECT_LT(headStep(top, top + 1) * 4, headStep(fall, fall + 1)) << "blow at " << blow;
        EXPECT_LT(headStep(blow, 0), 1e-6) << "blow at " << blow;
        EXPECT_GT(headStep(blow + 1, blow), 0.05) << "the rebound after " << blow;
        EXPECT_GT(smithPose(blow).sparks, 0.9);
    }
    // Between the blows no sparks are born and the fire's own loop joins too.
    EXPECT_EQ(smithPose(27).sparks, 0.0);
    EXPECT_EQ(forgeFire(0.0), forgeFire(1.0));
}

}  // namespace
}  // namespace assetgen
