// Connects the subsystems of one process: what the start sequence and the main loop call, and
// what the saver window's keys and timer do.
#pragma once

#include "shell/Main.h"

namespace vorka::shell {

class Saver;

ModeHooks Wire(Saver& saver);

}  // namespace vorka::shell
