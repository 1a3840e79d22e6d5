// Local date and time packed into 32 bits as DOS did it: the date in the high word, two-second steps in
// the low one. Of two valid values the later is the greater.
#pragma once

#include "platform/Times.h"

#include <optional>

using TDosDateTime = std::uint32_t;

// A time before 1980 or after 2099 gives the nearest that can be told.
TDosDateTime ToDosDateTime(TFileTime time);
TDosDateTime DosNow();

// Brings each field into its range; the day is not checked against the length of its month.
TDosDateTime FixDosDateTime(TDosDateTime packed);

// The fixed value's reading; nothing for a day that its month does not have.
std::optional<TLocalTime> ReadDosDateTime(TDosDateTime packed);
TFileTime DosToFileTime(TDosDateTime packed);
