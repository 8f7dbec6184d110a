#pragma once
// C++20 coroutine types under one name, wherever the standard library keeps them: most have
// <coroutine>; clang 14's libc++ (the browser build's) has them only as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
