#pragma once
// The ways an account moves between devices; sent as "type" (the member names appear in
// the players' texts, see TypeTransferWayName).
#include <string>

enum class TypeTransferWay : int { Mail = 0, Facebook = 1, Twitter = 2 };

inline std::string TypeTransferWayName(TypeTransferWay way) {
    switch (way) {
        case TypeTransferWay::Mail: return "Mail";
        case TypeTransferWay::Facebook: return "Facebook";
        case TypeTransferWay::Twitter: return "Twitter";
    }
    return std::to_string(static_cast<int>(way));
}
