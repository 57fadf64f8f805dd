/* Preloaded into the sanitized test runs (scripts/test): modules stay
 * mapped until the process ends, so the leak check at exit still sees the
 * globals of libraries that were closed (Mesa's driver, which the GL
 * library loads and closes again) and can name the library of every
 * allocation it reports. Without it, what such a library still held shows
 * up as leaks from an unknown module. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
