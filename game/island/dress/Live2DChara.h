#pragma once
// A marker on character objects; it has no behaviour.
#include "engine/core/Component.h"

class Live2DChara : public engine::Behaviour {};
