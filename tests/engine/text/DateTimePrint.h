#pragma once
// Readable DateTime values in test failure messages.
#include <ostream>

#include "engine/text/DateTime.h"

namespace engine::text {

inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second << "."
        << t.microsecond;
}

}  // namespace engine::text
