#pragma once
// The verdict on one server answer. The title scene reads the last one to explain why
// the game came back to it.
enum class RESPONSE_STATE : int {
    NONE = 0,
    NO_RESPONSE = 1,
    INVALID_JSON = 2,
    MAINTENENCE = 3,
    VERSION_UPDATE = 4,
    FORCE_TO_TITLE = 5,
    FAIL_AND_RETRYABLE = 6,
    FAIL_AND_RETRY_PROHIBITED = 7,
    NORMAL = 8,
    NEGLECT_FOR_DUPLICATE = 9,
    INVALID_UUID = 10,
    FORCE_DELETE_RECEIPT = 11,
};

const char* ToString(RESPONSE_STATE state);
