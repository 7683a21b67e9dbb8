#pragma once
// The debug message overlay: named values shown while the overlay is active. Without an
// active overlay a value is dropped.
#include <map>
#include <string>

class ShowMessage {
public:
    static void Add(const std::string& name, const std::string& message) {
        if (IsActive) values_[name] = message;
    }
    static const std::map<std::string, std::string>& Values() { return values_; }
    static inline bool IsActive = false;

private:
    static inline std::map<std::string, std::string> values_;
};
