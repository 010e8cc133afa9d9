// A scene of the sibling's directory on the fake, tick by tick: what each tick draws (source,
// rectangles, keyed or plain), which sounds it plays, and random draws queued one by one.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/DisplayEngine.h"
#include "scenes/Scene.h"
#include "scenes/SceneKit.h"
#include "sound/Sound.h"
#include "support/SaverFixture.h"
#include "support/V1SceneFiles.h"

namespace vorka::testing {

struct Drawn {
    std::string source;
    platform::Rect src, dst;
    bool keyed = false;
    bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << d.source << " (" << d.src.x << "," << d.src.y << "," << d.src.w << "," << d.src.h << ") -> ("
              << d.dst.x << "," << d.dst.y << "," << d.dst.w << "," << d.dst.h << ")" << (d.keyed ? " keyed" : "");
}

class V1SceneTest : public SaverFixture {
protected:
    scenes::Kit kit{saver};

    void SetUp() override {
        AddV1SceneFiles(fake, "/v1/");
        saver.settings.V1Dir = "/v1/";
        saver.settings.SoundEnabled = 1;
        sound::InitSound(saver, 0);
        Screen(512, 384);
    }
    void Screen(int w, int h) {
        saver.run.ScreenWidth = static_cast<int16_t>(w);
        saver.run.ScreenHeight = static_cast<int16_t>(h);
        saver.display().backBuffer() = display::Surface("back buffer", w, h);
    }
    void Sounds(bool effects, bool background, bool thunder = true) {
        saver.settings.SoundEffects = effects;
        saver.settings.BackgroundNoise = background;
        saver.settings.Thunder = thunder;
    }
    // The next random draws, in order: each u gives RandInteger(lo, hi) = round(lo + u (hi - lo)).
    void Draws(std::initializer_list<float> us) { fake.queueRandom(us); }
    void Draws(float u, int count) {
        for (int i = 0; i < count; ++i) fake.queueRandom({u});
    }
    // The blits onto the back buffer of one tick.
    std::vector<Drawn> Tick(scenes::Scene& scene) {
        fake.clearBlits();
        scene.Tick(kit);
        return Blits();
    }
    std::vector<Drawn> Blits() const {
        std::vector<Drawn> drawn;
        for (const platform::BlitRecord& b : fake.blits)
            if (b.op == platform::BlitRecord::Op::Blt && b.destination == "back buffer")
                drawn.push_back({b.source, b.src, b.dst, (b.flags & display::bltflags::KeySrc) != 0});
        return drawn;
    }
    // The base names of the waves played once (flags 0) and looping (flags 1) since `from`.
    std::vector<std::string> Played(size_t from = 0, int flags = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < fake.soundCalls.size(); ++i) {
            const auto& c = fake.soundCalls[i];
            if (c.op != "play" || c.value != flags) continue;
            const std::string base = c.file.substr(c.file.rfind('/') + 1);
            out.push_back(base.substr(0, base.size() - 4));
        }
        return out;
    }
};

}  // namespace vorka::testing
