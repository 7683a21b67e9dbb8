#pragma once
// The action timings a character's states read when they start: ranges in seconds (speeds
// in navigation units per second), each drawn anew every time a state begins.
class BaseActionData {
public:
    class DataValue {
    public:
        DataValue() = default;
        DataValue(float min, float max) : Min(min), Max(max) {}
        float Min = 1;
        float Max = 1;
        // A uniform draw in Min..Max, both ends included, from the game's seeded source.
        float Get() const;
    };

    virtual ~BaseActionData() = default;

    int CharaID = 0;
    DataValue Idle_time;
    DataValue Move_speed;
    float Angular_speed = 1900;  // degrees per second of turning
};
