/*
 * Lets a caller go on after a request, even one that never gets its answer: the wait also ends
 * when nothing is in progress any more.
 */
#include "game/island/RequestFollowUp.h"

#include "game/data/net/ApiDataManager.h"
#include "game/data/net/HTTP.h"

bool RequestFollowUp::IsRequestLayerIdle() {
    ApiDataManager* adm = ApiDataManager::Instance();
    // A manager that does not exist counts as idle.
    return !HTTP::IsAnyPacketBusy() && !(adm && adm->IsBusy());
}

// The flag is shared, so the answer can set it while this routine sleeps; next receives false if
// the layer went idle without an answer.
engine::Routine RequestFollowUp::Then(std::shared_ptr<bool> answered, BoolParameterDel next, float poll) {
    while (!*answered && !IsRequestLayerIdle()) co_await engine::WaitForSeconds(poll);
    if (next) next(*answered);
}
