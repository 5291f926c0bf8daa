// Export macro of the platform modules: they are shared libraries, so that the
// process-wide state they keep (the clock, the random generator, the notifier)
// exists once even when both a library and its program link them.
#pragma once
#define PLATFORM_API __attribute__((visibility("default")))
