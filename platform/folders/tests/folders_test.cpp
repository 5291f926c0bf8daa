#include "platform/folders/folders.h"

#include <gtest/gtest.h>
