// The sibling scenes' voices, shots and thunder: the waves whose character comes from a shared
// model (a throat, a firearm, a lightning stroke) rather than from one scene's props.
#pragma once

#include <cstdint>

#include "toolkit/Writers.h"

namespace assetgen {

// The yard's dead groaning in turns: a six-second loop.
Wave yardMoans();
// One of the dead moaning: `variant` 0, 1, 2 give three throats and lines.
Wave deadMoan(int variant);
// One of the dead hurt: a ragged cry that leaps up and falls away (`variant` 0 or 1).
Wave deadPain(int variant);
// The ogre: a grunt leaping into a startled bark, and a roar of pain.
Wave ogreSurprise();
Wave ogrePain();
// A man screaming as the vault comes down on him.
Wave manScream();

// A revolver shot in the open: a crack, the blast's body and its echo off far walls. `heavy` is
// the bigger calibre.
Wave revolverShot(bool heavy);
// A lightning stroke close by: the crack, then thunder rolling away with several returns.
Wave thunderRoll();

}  // namespace assetgen
