// Every text, string and integer-array routine of brambix, for callers that use several.
#pragma once

#include "common/text/conversions.h"
#include "common/text/int_arrays.h"
#include "common/text/line_breaks.h"
#include "common/text/piece_wildcard.h"
#include "common/text/string_object.h"
#include "common/text/strings.h"
#include "common/text/words.h"
