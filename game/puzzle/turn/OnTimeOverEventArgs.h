#pragma once
// The time limit has reached 0 s.
class OnTimeOverEventArgs {};
