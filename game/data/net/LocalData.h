#pragma once
// Device-local flags and counters in the key-value store.
#include <string>

class LocalData {
public:
    static inline const std::string key = "cat_localData_";
    static inline const std::string ALL_TUTORIAL = "allTutorial";

    // A user account exists on this device ("userId" is not empty).
    static bool IsUserCreated();
    static bool IsDoAllTutorial();
    static void SetIsDoAllTutorial(bool value);
};
