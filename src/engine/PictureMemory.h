#pragma once
// How the process's allocator treats the game's pictures. A picture is a large block (a text run,
// a resized card, a whole screen of backdrop) and pictures come and go all the time; left to
// itself the allocator serves them from its shared heap once a large block has been freed, and the
// holes they leave between smaller, longer-lived blocks are never given back, so the resident
// memory creeps up while the live memory stays flat.
namespace PictureMemory {

// Large blocks get pages of their own, given back to the system when freed. Once per process;
// later calls do nothing. Where the allocator has no such setting, nothing changes.
void GiveLargeBlocksBack();

}  // namespace PictureMemory
