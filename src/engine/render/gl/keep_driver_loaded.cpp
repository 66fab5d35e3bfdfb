// The graphics driver keeps tables for good in its own globals. Once it is unloaded with its context, nothing points to
// them, and the leak checker would report them without a name. So checked builds unload no library.

#ifdef __SANITIZE_ADDRESS__
extern "C" __attribute__((visibility("default"))) int dlclose(void*) noexcept {
    return 0;
}
#endif
