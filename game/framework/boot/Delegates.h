/*
 * Gives short names to std::function signatures; an empty one throws when called, so AutoTimer and
 * Countdown test theirs first.
 */
#pragma once
// Callback types shared across the game.
#include <functional>
#include <string>

using NoParameterDel = std::function<void()>;
using BoolParameterDel = std::function<void(bool)>;
using FloatParameterDel = std::function<void(float)>;
using Int2ParameterDel = std::function<void(int, int)>;
using StringParameterDel = std::function<void(const std::string&)>;
using ReturnBoolDel = std::function<bool()>;
using CDUpdateDel = std::function<void(float percentage)>;
// T is taken by value; name a const reference as T to spare a copy.
template <class T>
using ParameterDel = std::function<void(T)>;
template <class T1, class T2>
using ParametersDel = std::function<void(T1, T2)>;
template <class T>
using ConditionDel = std::function<bool(const T&)>;
