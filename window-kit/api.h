// Export macro of the window kit: only what it marks leaves the library.
#pragma once
#define WINDOW_KIT_API __attribute__((visibility("default")))
