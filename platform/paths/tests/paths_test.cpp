#include "platform/paths/paths.h"

#include <gtest/gtest.h>
