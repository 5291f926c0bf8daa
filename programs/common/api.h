// Export macro of the program modules: only what it marks leaves the library.
#pragma once
#define KALVO_MODULES_API __attribute__((visibility("default")))
