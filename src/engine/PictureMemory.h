#pragma once
// How the process's allocator treats the game's pictures. Pictures are painted on short-lived
// worker threads (the mode cards, the themes, icons in bands), and left to itself the allocator
// gives each new thread a heap of its own, up to eight per core; each keeps what was freed in it,
// so the resident memory grows by a megabyte or more per heap while the live memory stays flat.
namespace PictureMemory {

// Every thread allocates from the one heap. Once per process (it is also done before main);
// later calls do nothing. Where the allocator has no such setting, nothing changes.
void KeepResidentLow();

}  // namespace PictureMemory
