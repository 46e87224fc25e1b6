// The renderer's font caches live until exit inside system libraries; full stack
// unwinding lets the leak suppressions of those libraries match them, as for the
// snapshot tool. Set in the program because a discovered test keeps only the first
// entry of its environment; ASAN_OPTIONS from the environment still adds to it. Every
// group of the program that shows windows lists this file; the program compiles it once.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
