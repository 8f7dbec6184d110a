#pragma once
// Whether the program can start threads. The browser build runs on the page's one thread (a page
// gets threads only when served cross-origin isolated), so work meant to run side by side runs
// in turn there.
#include <future>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif

// The launch policy of std::async for work that may run side by side.
constexpr std::launch SIDE_BY_SIDE = HAS_THREADS ? std::launch::async : std::launch::deferred;
