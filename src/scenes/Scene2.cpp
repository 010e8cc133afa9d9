/*
 * Steps a looped figure and ties its sounds to that same step. SetUp must have loaded the sheet
 * before BeforeStrip or Tick uses it, since both draw from it.
 */
#include "scenes/Scene2.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Slap = "zombslap";
constexpr const char* Chicken = "chicken";
constexpr const char* Background = "zombmoan";
constexpr Rect ZombieAt{185, 165, 72, 118};
}  // namespace

void Scene2::SetUp(Kit& kit) {
    kit.Pause(200);
    ZombieFrame = ZombieTick = ChickenTimer = 0;
    kit.SetDesignSize(512, 384);
    zombie_ = kit.LoadSheet(kit.V1Dir(), "/zombies.bmp");
    kit.OpenSound(Slap, 2);
    kit.OpenSound(Chicken, 1);
    kit.StartBackground(Background);
}

void Scene2::BeforeStrip(Kit& kit, display::Surface& background) {
    // The rising picture already shows the zombie where the scene will animate it.
    kit.Paste(background, ZombieAt.x, ZombieAt.y, Page(zombie_), {0, 0, ZombieAt.w, ZombieAt.h});
}

void Scene2::Tick(Kit& kit) {
    if (!StepDivider(ZombieTick, 2)) return;
    ZombieFrame = NextInLoop(ZombieFrame, 23);
    kit.DrawCell(Page(zombie_), ZombieFrame % 8, ZombieFrame / 8, 72, 118, ZombieAt);

    // With effects off the step ends here, so the chicken's countdown stands still too.
    if (!kit.SoundEffects()) return;
    if (ZombieFrame == 6 || ZombieFrame == 20) kit.PlayOnce(Slap);
    ChickenTimer = static_cast<int16_t>(ChickenTimer - 1);
    // The random draw comes first and so happens on every step, even while the timer blocks the
    // cry. After a cry the timer needs 50 steps to fall to 0, so cries are at least that far
    // apart.
    if (kit.Rand(1, 20) == 1 && ChickenTimer <= 0) {
        kit.PlayOnce(Chicken);
        ChickenTimer = 50;
    }
}

void Scene2::Release(Kit& kit) {
    zombie_.reset();
    kit.ReleaseSound(Slap);
    kit.ReleaseSound(Chicken);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
