// RapidJSON as the formats use it, included through this header alone so
// that every use shares one configuration: a broken expectation inside the
// library is a malformed file, never an abort.
#pragma once

#include "formats/format_error.h"

#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : throw ::formats::FormatError("the ipuz file is malformed"))
#endif
#include <rapidjson/document.h>
#include <rapidjson/writer.h>
