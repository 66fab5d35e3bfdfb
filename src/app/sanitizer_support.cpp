#ifdef __SANITIZE_ADDRESS__

/// Keeps the graphics and sound drivers loaded to the end. Once one is unloaded, all that its globals point to looks
/// like a leak, and one without a name that could be suppressed.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

#endif
