#pragma once
// The end of a run. Once what the player made is written (the saves go to disk as they happen;
// preferences and the log are flushed here), the rest of the process's memory goes with it:
// taking apart every object and picture, and joining painters that were told to stop, only
// keeps a closed game on the screen longer.
namespace ProcessExit {

// Writes the preferences still due and the standard streams, then ends the process with `code`
// without running destructors or exit handlers. A sanitized build takes the ordinary way out
// instead (returns), so its leak check still sees the whole teardown.
void WithoutTeardown(int code);
// Whether WithoutTeardown ends the process in this build.
bool SkipsTeardown();

}  // namespace ProcessExit
