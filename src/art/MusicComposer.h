#pragma once
// The game's background music, written by code: a slow, warm piece in F major that changes
// its texture section by section (pad and bass alone, then a broken-chord piano, then a
// vibraphone tune that wanders the pentatonic scale and rests between its phrases) and runs
// close to three minutes before it comes round again, so it never nags over a long session.
#include "art/MusicScore.h"

namespace MusicComposer {

MusicScore Compose();

}  // namespace MusicComposer
