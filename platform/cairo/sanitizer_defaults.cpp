// Defaults the sanitizer runtimes read at start-up; the environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still add to them.
extern "C" {

const char* __lsan_default_options() { return "suppressions=" OWL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
