#pragma once
// The coroutine types under one name. The browser build's standard library
// (libc++ 13) still keeps them in <experimental/coroutine>; the compiler
// finds either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
