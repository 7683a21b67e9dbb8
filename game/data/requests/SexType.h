#pragma once
// The hero's sex; the number is the "sex" sent to the server and kept in UserInfo.sex.
enum class SexType : int { None = 0, boy = 1, girl = 2 };
