// CoroutineSupport: the standard coroutine names, also where the C++ library still ships them
// as an experimental header (libc++ 13 of the browser build has only
// <experimental/coroutine>); the compiler finds them in std either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
