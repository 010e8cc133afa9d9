/*
 * Plays a long picture sequence with sounds tied to its steps. SequenceStep counts from 1 to 61
 * and picks the sounds, while AnimPage, AnimColumn and AnimRow walk separately through pages of
 * four cells. Each jump in the step count must therefore set the cell position to match, or sound
 * and picture part. With one stretch played twice, a full loop takes 68 steps.
 */
#include "scenes/Scene7.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {

constexpr const char* OgreSurprise = "ogresupr";
constexpr const char* Moans[3] = {"zmoan", "moan2", "moan3"};  // the first is never played
constexpr const char* Fall = "fall";
constexpr const char* ZombieHit = "zombhit";
constexpr const char* Pains[2] = {"z_pain", "z_pain1"};
constexpr const char* Crunch = "o_crunch";
constexpr const char* OgrePain = "o_pain";
constexpr const char* Slap = "zombslap";
constexpr const char* Background = "sc7back";

}  // namespace

void Scene7::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SequenceTick = 1;
    SequenceStep = AnimPage = AnimColumn = AnimRow = 0;
    RepeatDone = false;
    // Events are delivered between the pages, before any sound is opened: the volume keys only
    // restart a background sound that is open.
    kit.LoadPages(kit.Pages().main, 0, kit.V1Dir(), "/sc7_", 10, 25, true, ".bmp");
    cover_ = kit.LoadSheet(kit.V1Dir(), "/sc7_26.bmp");
    kit.OpenSound(OgreSurprise, 2);
    for (const char* m : Moans) kit.OpenSound(m, 3);
    kit.OpenSound(Fall, 1);
    kit.OpenSound(ZombieHit, 1);
    for (const char* p : Pains) kit.OpenSound(p, 1);
    kit.OpenSound(Crunch, 1);
    kit.OpenSound(OgrePain, 1);
    kit.OpenSound(Slap, 2);
    kit.StartBackground(Background);
}

void Scene7::Moan(Kit& kit) {
    // The first number is thrown away; the second gives index 1 or 2.
    kit.Rand(1, 2);  // the slot is looked at first, then picked
    kit.PlayOnce(Moans[kit.Rand(1, 2)]);
}

void Scene7::Pain(Kit& kit) {
    kit.Rand(0, 1);
    kit.PlayOnce(Pains[kit.Rand(0, 1)]);
}

// Runs after the jumps in Tick, so it sees the corrected step: 62 has already become 1 and starts
// the loop's opening sounds again.
void Scene7::PlayStepSounds(Kit& kit) {
    switch (SequenceStep) {
    case 1:
        kit.PlayOnce(Slap);
        kit.PlayOnce(OgreSurprise);
        break;
    case 2:
    case 9:
    case 18:
    case 37:
    case 40:
    case 56: Moan(kit); break;
    case 4:
    case 11:
    case 19:
        Pain(kit);
        kit.PlayOnce(Crunch);
        break;
    case 6:
    case 60: kit.PlayOnce(Slap); break;
    case 8:
    case 22: kit.PlayOnce(Fall); break;
    case 17:
    case 54: kit.PlayOnce(OgreSurprise); break;
    case 51: kit.PlayOnce(ZombieHit); break;
    case 52: kit.PlayOnce(OgrePain); break;
    default: break;
    }
}

void Scene7::Tick(Kit& kit) {
    if (!StepDivider(SequenceTick, 2)) return;
    SequenceStep = static_cast<int16_t>(SequenceStep + 1);
    // Step 61 shows the second cell of page 15; the rest of that page is not used.
    if (SequenceStep == 62) {
        AnimColumn = AnimRow = AnimPage = 0;
        SequenceStep = 1;
    }
    // Steps 37-39 show three cells of page 9, so without this jump step 40 would show its fourth
    // and all later pictures would lag one step behind their sounds.
    if (SequenceStep == 40) {
        // The last cell of page 9 is skipped.
        AnimColumn = AnimRow = 0;
        AnimPage = static_cast<int16_t>(AnimPage + 1);
    }
    if (SequenceStep == 36) {
        // Steps 29-35 play twice in every loop.
        if (!RepeatDone) {
            RepeatDone = true;
            // Step 29 belongs to the first cell of page 7, as the 28 steps before it fill pages
            // 0-6.
            SequenceStep = 29;
            AnimColumn = AnimRow = 0;
            AnimPage = 7;
        } else {
            // On the second arrival step 36 goes ahead with the last cell of page 8. Clearing the
            // flag lets the next loop repeat the stretch again.
            RepeatDone = false;
        }
    }
    // The loop's voices follow the sound switch alone, not the effects switch.
    if (kit.SoundEnabled()) PlayStepSounds(kit);

    kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(AnimPage))), AnimColumn, AnimRow, 319, 238,
                 {105, 103, 319, 238});
    // Must follow the main picture, which is repainted on every step and lies under this corner.
    kit.DrawRect(Page(cover_), {0, 0, 49, 84}, {376, 103, 49, 84});

    // The position is moved on after the draw, so it always names the next cell. The order is left
    // to right, then the lower row; returning to column 0, row 0 means the page is used up.
    if (AnimColumn == 0) {
        AnimColumn = 1;
    } else {
        AnimColumn = 0;
        AnimRow = static_cast<int16_t>(AnimRow == 0 ? 1 : 0);
    }
    if (AnimColumn == 0 && AnimRow == 0) AnimPage = static_cast<int16_t>(AnimPage + 1);
}

void Scene7::Release(Kit& kit) {
    // Files 10-25 were loaded into slots 0-15, so the slots are counted from 0 here.
    ReleaseSlots(kit.Pages().main.data(), 0, 15);
    cover_.reset();
    for (const char* s : {OgreSurprise, Fall, ZombieHit, Crunch, OgrePain, Slap}) kit.ReleaseSound(s);
    for (const char* m : Moans) kit.ReleaseSound(m);
    for (const char* p : Pains) kit.ReleaseSound(p);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
