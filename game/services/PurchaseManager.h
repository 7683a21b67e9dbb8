#pragma once
// The purchase flow's manager; exists from the first scene on (the store plugin sends
// its answers to its object, "PurchasManager").
#include "engine/core/Component.h"

class PurchaseManager : public engine::Behaviour {
public:
    static PurchaseManager* instance();
};
